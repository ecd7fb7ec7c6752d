// "Elenco del Mundo": the characters of a set of linked novels (home novel or shared into one), searched,
// created, opened in the sheet and deleted. Saves store the home novel and the shared novels as well.
import { ArrowLeft, BookOpen, Plus, Search, Users } from "lucide-react";
import { useCallback, useEffect, useMemo, useState } from "react";
import { sameId } from "@/data/ids";
import type { Character } from "@/data/records";
import { deleteCharacter, getCharactersOfBooks, storeCharacter } from "@/data/stores/characters";
import { cn } from "@/frame/cn";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";
import { WindowedGrid } from "@/frame/lists/WindowedGrid";
import { useModals } from "@/frame/modals/ModalProvider";
import { CharacterCard, cardEnterDelay } from "../shared/CharacterCard";
import type { WorldLists } from "../shared/worldLists";
import { LazyCharacterSheet as CharacterSheet } from "../sheet/LazyCharacterSheet";
import type { CharacterDraft, CharacterRecord } from "../sheet/sheetRules";
import type { NovelRow } from "../sheet/sheetTypes";
import { byName, deleteCharacterConfirmation, isShared, linkedNovelIds } from "./castRules";
import { logFailure } from "@/frame/failures";

export interface WorldCastListProps extends Partial<WorldLists> {
  /** The default novel: new characters and characters without novel are stored in it. */
  novelId: number | null;
  /** The linked novels; the default novel alone when empty. */
  activeNovelIds?: readonly number[];
  onBack: () => void;
  allNovels: readonly NovelRow[];
}

const COLUMNS = [
  [1280, 4],
  [1024, 3],
  [640, 2],
] as const;

const NO_IDS: readonly number[] = [];

/** The columns this list stores from the sheet's record. */
function castRecord(record: CharacterRecord, novelId: number | null) {
  const isNew = record.id === undefined || record.id === null;
  const fields = {
    novel_id: record.novel_id ?? novelId,
    name: record.name,
    role: isNew && !record.role ? "Secundario" : record.role,
    description: record.description ?? "",
    image: record.image ?? "",
    biography: record.biography ?? "",
    metadata: record.metadata || "{}",
    secondary_novels: record.secondary_novels || "[]",
  };
  return isNew ? fields : { ...fields, id: record.id };
}

export function WorldCastList({ novelId, activeNovelIds = NO_IDS, onBack, allNovels, ...world }: WorldCastListProps) {
  const { openConfirmation, showToast } = useModals();
  const [cast, setCast] = useState<Character[]>([]);
  const [search, setSearch] = useState("");
  const [sheet, setSheet] = useState<{ character: CharacterDraft; storedNovelId: number | null }>({ character: {}, storedNovelId: null });
  const [open, setOpen] = useState(false);
  const linkedKey = linkedNovelIds(novelId, activeNovelIds).join(",");

  const reload = useCallback(async () => {
    const ids = linkedKey === "" ? [] : linkedKey.split(",").map(Number);
    try {
      setCast(byName(await getCharactersOfBooks(ids)));
    } catch (error) {
      console.error("Failed to load characters", error);
    }
  }, [linkedKey]);

  useEffect(() => {
    void reload();
  }, [reload]);

  const shown = useMemo(() => cast.filter((character) => String(character.name ?? "").toLowerCase().includes(search.toLowerCase())), [cast, search]);
  const titleOf = (id: unknown) => allNovels.find((novel) => sameId(novel.id, id))?.title ?? "";

  const openOn = (character: CharacterDraft) => {
    setSheet({ character, storedNovelId: character.id === undefined ? null : (character.novel_id ?? null) });
    setOpen(true);
  };

  const save = async (record: CharacterRecord) => {
    try {
      const stored = await storeCharacter(sheet.storedNovelId, castRecord(record, novelId));
      await reload();
      setSheet({ character: stored, storedNovelId: stored.novel_id ?? null });
      showToast("Personaje guardado correctamente", "success");
    } catch (error) {
      console.error("Error saving character", error);
      showToast("Error al guardar el personaje", "error");
    }
  };

  const askDelete = (character: Character) =>
    openConfirmation({
      ...deleteCharacterConfirmation(character.name, "cast"),
      type: "danger",
      onConfirm: () => {
        deleteCharacter(character.novel_id ?? novelId ?? 0, character.id).then(
          async () => {
            await reload();
            showToast("Personaje eliminado correctamente", "success");
          },
          logFailure("Error deleting character"),
        );
      },
    });

  return (
    <div className="space-y-6">
      <header className="flex flex-wrap items-center justify-between gap-4">
        <div className="flex items-center gap-4">
          <button type="button" aria-label="Volver" onClick={onBack} className="rounded-xl p-2 text-white/50 hover:bg-white/5 hover:text-white">
            <ArrowLeft size={20} aria-hidden />
          </button>
          <div>
            <h2 className="text-2xl font-bold text-white">Elenco del Mundo</h2>
            <p className="text-sm text-white/50">Protagonistas y habitantes de tus proyectos seleccionados.</p>
          </div>
        </div>
        <button
          type="button"
          onClick={() => openOn({ novel_id: novelId, role: "Protagonista" })}
          className="flex items-center gap-2 rounded-xl bg-brand px-4 py-2.5 text-sm font-bold text-white shadow-lg hover:brightness-110"
        >
          <Plus size={16} aria-hidden />
          Nuevo Personaje
        </button>
      </header>
      <div className="relative">
        <Search size={16} aria-hidden className="absolute left-3 top-1/2 -translate-y-1/2 text-white/30" />
        <input aria-label="Buscar personaje" placeholder="Buscar personaje..." value={search} onChange={(event) => setSearch(event.target.value)} className={cn(COMPACT_FIELD_CLASS, "py-2.5 pl-10")} />
      </div>
      {shown.length === 0 ? (
        <div className="flex flex-col items-center gap-3 py-16 text-white/40">
          <Users size={40} aria-hidden />
          <p>No hay personajes registrados aún.</p>
        </div>
      ) : (
        <WindowedGrid
          data-testid="cast-grid"
          items={shown}
          breakpoints={COLUMNS}
          estimatedRowHeight={200}
          itemKey={(character) => character.id}
          renderItem={(character, { position, firstPaint }) => (
            <CharacterCard
              name={character.name}
              image={character.image}
              role={character.role ? character.role.toUpperCase() : "Sin rol"}
              enterDelay={cardEnterDelay(position, firstPaint)}
              onOpen={() => openOn(character)}
              onDelete={() => askDelete(character)}
            >
              <p className="flex items-center gap-2 text-xs text-white/50">
                <BookOpen size={13} aria-hidden />
                <span className="truncate">{titleOf(character.novel_id)}</span>
              </p>
              <p className="mt-auto text-[10px] font-bold uppercase tracking-widest text-white/40">{isShared(character) ? "Sincronizado" : "Local"}</p>
            </CharacterCard>
          )}
        />
      )}
      <CharacterSheet
        isOpen={open}
        character={sheet.character}
        onClose={() => {
          setOpen(false);
          void reload();
        }}
        onSave={save}
        allNovels={allNovels}
        allCharacters={cast}
        {...world}
      />
    </div>
  );
}
