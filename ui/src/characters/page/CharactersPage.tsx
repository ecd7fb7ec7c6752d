// "Elenco de Personajes" at /personajes: every character of the library, searched and filtered, opened
// in the character sheet, created and deleted.
import { BookOpen, Plus, Search } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { cn } from "@/frame/cn";
import { COMPACT_FIELD_CLASS } from "@/frame/forms/fieldStyles";
import { WindowedGrid } from "@/frame/lists/WindowedGrid";
import { Loading } from "@/frame/states/Loading";
import { AddCharacterTile, CharacterCard, cardEnterDelay } from "../shared/CharacterCard";
import { LazyCharacterSheet as CharacterSheet } from "../sheet/LazyCharacterSheet";
import { useSheetOpening } from "../sheet/useSheetOpening";
import { filterCharacters, newCharacterRecord } from "./charactersPageRules";
import { useCharactersPage, type PageCharacter } from "./useCharactersPage";

const COLUMNS = [
  [1280, 4],
  [1024, 3],
  [640, 2],
] as const;

type Cell = { character: PageCharacter } | { add: true };

export function CharactersPage() {
  const page = useCharactersPage();
  const [search, setSearch] = useState("");
  const [novelFilter, setNovelFilter] = useState("");
  const sheet = useSheetOpening();

  const shown = useMemo(() => filterCharacters(page.characters ?? [], search, novelFilter), [page.characters, search, novelFilter]);
  const cells = useMemo<Cell[]>(() => [...shown.map((character) => ({ character })), { add: true }], [shown]);

  const openNew = () => sheet.open(newCharacterRecord(novelFilter, page.novels));

  // /personajes?id=<id> (a search result) opens that character's sheet once the list holds it.
  const [askedId] = useState(() => Number(new URLSearchParams(window.location.search).get("id")) || null);
  const askedDone = useRef(false);
  useEffect(() => {
    if (askedId === null || askedDone.current || page.characters === null) return;
    askedDone.current = true;
    const asked = page.characters.find((character) => Number(character.id) === askedId);
    if (asked !== undefined) sheet.open(asked);
  }, [askedId, page.characters, sheet.open]);

  return (
    <div className="mx-auto max-w-7xl space-y-8">
      <header className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h1 className="text-4xl font-bold text-white">Elenco de Personajes</h1>
          <p className="mt-2 text-white/50">Gestiona las almas que dan vida a tus historias.</p>
        </div>
        <button type="button" onClick={openNew} className="flex items-center gap-2 rounded-xl bg-brand px-5 py-3 text-sm font-bold text-white shadow-lg hover:brightness-110">
          <Plus size={18} aria-hidden />
          Nuevo Personaje
        </button>
      </header>

      <div className="glass-panel flex flex-wrap gap-4 rounded-2xl p-4">
        <div className="relative min-w-[16rem] flex-1">
          <Search size={16} aria-hidden className="absolute left-3 top-1/2 -translate-y-1/2 text-white/30" />
          <input
            aria-label="Buscar personajes"
            placeholder="Buscar por nombre, rol o novela..."
            value={search}
            onChange={(event) => setSearch(event.target.value)}
            className={cn(COMPACT_FIELD_CLASS, "py-2.5 pl-10")}
          />
        </div>
        <select
          aria-label="Filtrar por novela"
          value={novelFilter}
          onChange={(event) => setNovelFilter(event.target.value)}
          className={cn(COMPACT_FIELD_CLASS, "w-56 cursor-pointer [&>option]:bg-surface")}
        >
          <option value="">Todas las novelas</option>
          {page.novels.map((novel) => (
            <option key={novel.id} value={String(novel.id)}>
              {novel.title}
            </option>
          ))}
        </select>
      </div>

      {page.characters === null ? (
        <Loading />
      ) : (
        <WindowedGrid
          data-testid="character-grid"
          items={cells}
          entryCount={shown.length}
          breakpoints={COLUMNS}
          estimatedRowHeight={300}
          itemKey={(cell) => ("character" in cell ? cell.character.id : "add")}
          renderItem={(cell, { position, firstPaint }) =>
            "character" in cell ? (
              <CharacterCard
                name={cell.character.name}
                image={cell.character.image}
                role={cell.character.role ? cell.character.role.toUpperCase() : "Sin rol definido"}
                enterDelay={cardEnterDelay(position, firstPaint)}
                onOpen={() => sheet.open(cell.character)}
                onDelete={() => page.askDelete(cell.character)}
                pencil
              >
                <p className="flex items-center gap-2 text-xs text-white/50">
                  <BookOpen size={13} aria-hidden />
                  <span className="truncate">{cell.character.novel_title}</span>
                </p>
                <p className="line-clamp-3 flex-1 text-sm italic text-white/60">
                  {cell.character.description ? `"${cell.character.description}"` : "Este personaje aún no tiene una descripción detallada en sus crónicas..."}
                </p>
                <div>
                  <div className="flex justify-between text-[10px] font-bold uppercase tracking-widest text-white/30">
                    <span>Desarrollo</span>
                  </div>
                  <div className="mt-1 h-1 overflow-hidden rounded-full bg-white/10">
                    <div className="h-full w-[60%] bg-brand" />
                  </div>
                </div>
              </CharacterCard>
            ) : (
              <AddCharacterTile label="Añadir Personaje" onClick={openNew} />
            )
          }
        />
      )}

      <CharacterSheet
        isOpen={sheet.isOpen}
        character={sheet.character}
        onClose={() => {
          sheet.close();
          // The map and the inventory write at once: read again so the next opening starts from the store.
          void page.reload();
        }}
        onSave={async (record) => {
          const stored = await page.save(record, novelFilter, sheet.storedNovelId);
          if (stored !== null) sheet.showStored(stored);
        }}
        allNovels={page.novels}
        allCharacters={page.characters ?? []}
        {...page.world}
      />
    </div>
  );
}
