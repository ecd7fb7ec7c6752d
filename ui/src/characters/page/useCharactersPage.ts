// The characters page's data: novels by title, every character with its novel, the world lists; and the
// save and delete of what the sheet hands over.
import { useCallback, useEffect, useState } from "react";
import type { Character } from "@/data/records";
import { deleteCharacter, getCharactersWithNovels, storeCharacter } from "@/data/stores/characters";
import { getNovelTitles } from "@/data/stores/novels";
import { useModals } from "@/frame/modals/ModalProvider";
import { deleteCharacterConfirmation } from "../cast/castRules";
import { loadWorldLists, NO_WORLD_LISTS, type WorldLists } from "../shared/worldLists";
import type { CharacterRecord } from "../sheet/sheetRules";
import type { NovelRow } from "../sheet/sheetTypes";
import { NAME_AND_NOVEL_NEEDED, recordToStore, SAVED, type ListedCharacter } from "./charactersPageRules";
import { logFailure } from "@/frame/failures";

export type PageCharacter = Character & ListedCharacter & { novel_title: string };

export interface CharactersPageData {
  /** Null until the first load has finished. */
  characters: PageCharacter[] | null;
  novels: NovelRow[];
  world: WorldLists;
  reload: () => Promise<void>;
  /** Stores the record; gives the stored character, or null when nothing was stored. */
  save: (record: CharacterRecord, novelFilter: string, storedNovelId: number | null) => Promise<Character | null>;
  askDelete: (character: PageCharacter) => void;
}

export function useCharactersPage(): CharactersPageData {
  const { openConfirmation, showToast } = useModals();
  const [characters, setCharacters] = useState<PageCharacter[] | null>(null);
  const [novels, setNovels] = useState<NovelRow[]>([]);
  const [world, setWorld] = useState<WorldLists>(NO_WORLD_LISTS);

  // A failed load keeps what the page showed. The world lists only feed the sheet: they follow the list.
  const reload = useCallback(async () => {
    try {
      const [novelRows, characterRows] = await Promise.all([getNovelTitles(), getCharactersWithNovels()]);
      setNovels(novelRows);
      setCharacters(characterRows as PageCharacter[]);
      setWorld(await loadWorldLists());
    } catch (error) {
      console.error("Error loading characters:", error);
    }
  }, []);

  useEffect(() => {
    void reload();
  }, [reload]);

  const save = useCallback(
    async (record: CharacterRecord, novelFilter: string, storedNovelId: number | null) => {
      const toStore = recordToStore(record, novelFilter);
      if (toStore === null) {
        openConfirmation({ title: "Faltan datos", message: NAME_AND_NOVEL_NEEDED, type: "warning", confirmText: "Entendido", cancelText: "Cerrar", onConfirm: () => {} });
        return null;
      }
      try {
        const stored = await storeCharacter(storedNovelId, toStore);
        await reload();
        showToast(SAVED, "success");
        return stored;
      } catch (error) {
        console.error("Error saving character:", error);
        return null;
      }
    },
    [openConfirmation, reload, showToast],
  );

  const askDelete = useCallback(
    (character: PageCharacter) =>
      openConfirmation({
        ...deleteCharacterConfirmation(character.name, "page"),
        type: "danger",
        onConfirm: () => {
          deleteCharacter(character.novel_id ?? 0, character.id).then(reload, logFailure("Error deleting character:"));
        },
      }),
    [openConfirmation, reload],
  );

  return { characters, novels, world, reload, save, askDelete };
}
