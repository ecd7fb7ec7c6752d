// The workspace's cast: the novel's characters (home or shared into it), the saga library's offer (every
// other character) and all novels; the short create form, the sheet's save, deleting and linking.
import { useCallback, useEffect, useState } from "react";
import type { CharacterRecord, NovelRow } from "@/characters";
import type { Character } from "@/data/records";
import {
  deleteCharacter, getCharactersOfBooks, getCharactersOutside, saveCharacter, shareCharacterInto, storeCharacter,
} from "@/data/stores/characters";
import { getNovels } from "@/data/stores/novels";

export interface NewCharacterForm {
  name: string;
  role: string;
  description: string;
}

export interface WorkspaceCast {
  cast: Character[];
  candidates: Character[];
  novels: NovelRow[];
  create: (form: NewCharacterForm) => Promise<void>;
  /** Stores what the sheet hands over (its home novel and shared novels too). */
  saveFromSheet: (record: CharacterRecord, storedNovelId: number | null) => Promise<void>;
  remove: (character: Character) => Promise<void>;
  link: (character: Character) => Promise<void>;
  reload: () => Promise<void>;
}

export function useWorkspaceCast(novelId: number): WorkspaceCast {
  const [cast, setCast] = useState<Character[]>([]);
  const [candidates, setCandidates] = useState<Character[]>([]);
  const [novels, setNovels] = useState<NovelRow[]>([]);

  const reloadCast = useCallback(async () => {
    try {
      setCast(await getCharactersOfBooks([novelId]));
    } catch (error) {
      console.error("Error loading cast:", error);
    }
  }, [novelId]);

  const reloadLibrary = useCallback(async () => {
    try {
      const [others, all] = await Promise.all([getCharactersOutside(novelId), getNovels()]);
      setCandidates(others);
      setNovels(all.map((novel) => ({ ...novel, id: Number(novel.id), title: String(novel.title ?? "") })));
    } catch (error) {
      console.error("Error loading saga library:", error);
    }
  }, [novelId]);

  const reload = useCallback(async () => {
    await Promise.all([reloadCast(), reloadLibrary()]);
  }, [reloadCast, reloadLibrary]);

  useEffect(() => {
    void reload();
  }, [reload]);

  const create = useCallback(
    async (form: NewCharacterForm) => {
      await saveCharacter(novelId, { name: form.name, role: form.role, description: form.description, image: "" });
      await reloadCast();
    },
    [novelId, reloadCast],
  );

  const saveFromSheet = useCallback(
    async (record: CharacterRecord, storedNovelId: number | null) => {
      await storeCharacter(storedNovelId, {
        id: record.id,
        novel_id: record.novel_id ?? storedNovelId,
        name: record.name,
        role: record.role,
        biography: record.biography,
        metadata: record.metadata,
        secondary_novels: record.secondary_novels || "[]",
      });
      await reload();
    },
    [reload],
  );

  const remove = useCallback(
    async (character: Character) => {
      await deleteCharacter(character.novel_id ?? novelId, character.id);
      await reload();
    },
    [novelId, reload],
  );

  const link = useCallback(
    async (character: Character) => {
      await shareCharacterInto(character, novelId);
      await reload();
    },
    [novelId, reload],
  );

  return { cast, candidates, novels, create, saveFromSheet, remove, link, reload };
}
