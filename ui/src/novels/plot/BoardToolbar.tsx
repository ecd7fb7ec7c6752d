import { BookOpen, Plus, Route, StickyNote, UserPlus } from "lucide-react";
import type { ReactNode } from "react";
import { sameId } from "@/data/ids";
import type { Chapter, Character } from "@/data/records";
import { SearchPicker } from "./SearchPicker";

interface BoardToolbarProps {
  chapters: readonly Chapter[];
  cast: readonly Character[];
  chosenChapterId: number | null;
  onChooseChapter: (id: number | null) => void;
  pathCharacterId: number | null;
  onChoosePath: (id: number | null) => void;
  onAddToken: (character: Character) => void;
  onAddNote: () => void;
  /** The diagnosis button, first of the buttons on the right. */
  diagnosis?: ReactNode;
  /** Shown under the buttons on the right (the mini-map). */
  corner?: ReactNode;
}

const BUTTON =
  "flex items-center gap-2 rounded-xl border border-white/10 bg-black/40 px-3 py-2 text-xs font-bold text-white/80 backdrop-blur transition hover:bg-white/10 hover:text-white disabled:opacity-50";

/** The bar at the top: title and the two pickers on the left; diagnosis, token and note on the right. */
export function BoardToolbar(props: BoardToolbarProps) {
  const { chapters, cast, chosenChapterId, onChooseChapter, pathCharacterId, onChoosePath, onAddToken, onAddNote, diagnosis, corner } = props;
  const chosenChapter = chosenChapterId === null ? undefined : chapters.find((chapter) => sameId(chapter.id, chosenChapterId));
  const pathCharacter = pathCharacterId === null ? undefined : cast.find((character) => sameId(character.id, pathCharacterId));
  return (
    // The two groups share the top edge and wrap on a narrow window; the canvas stays reachable between them.
    <div className="pointer-events-none absolute inset-x-4 top-4 z-10 flex flex-wrap items-start justify-between gap-2">
      <div className="pointer-events-auto flex flex-wrap items-center gap-2">
        <span className="flex items-center gap-2 rounded-xl border border-white/10 bg-black/40 px-3 py-2 text-xs font-bold uppercase tracking-wider text-white/80 backdrop-blur">
          <StickyNote size={14} aria-hidden className="text-brand" />
          Planeación de novela
        </span>
        <SearchPicker
          label={chosenChapter ? (chosenChapter.title ?? "") : "Todos los Capítulos"}
          icon={<BookOpen size={14} aria-hidden />}
          listLabel="Capítulos"
          entries={chapters}
          nameOf={(chapter) => chapter.title ?? ""}
          keyOf={(chapter) => chapter.id}
          searchPlaceholder="Buscar capítulo..."
          emptyText="No se encontraron capítulos"
          allEntry={{ label: "Todos los Capítulos", onChoose: () => onChooseChapter(null) }}
          onChoose={(chapter) => onChooseChapter(chapter.id)}
        />
        <SearchPicker
          label={pathCharacter ? pathCharacter.name : "Caminos de Personaje"}
          icon={<Route size={14} aria-hidden />}
          listLabel="Caminos de Personaje"
          entries={cast}
          nameOf={(character) => character.name}
          keyOf={(character) => character.id}
          searchPlaceholder="Buscar personaje..."
          emptyText="No se encontraron personajes"
          allEntry={{ label: "Todos los Caminos", onChoose: () => onChoosePath(null) }}
          onChoose={(character) => onChoosePath(character.id)}
          className={pathCharacter ? "border-brand/60 text-white" : undefined}
        />
      </div>
      <div className="ml-auto flex flex-col items-end gap-3">
        <div className="pointer-events-auto flex items-center gap-2">
          {diagnosis}
          <SearchPicker
            label=" Personaje"
            icon={<UserPlus size={14} aria-hidden />}
            listLabel="Personajes"
            entries={cast}
            nameOf={(character) => character.name}
            keyOf={(character) => character.id}
            searchPlaceholder="Buscar personaje..."
            emptyText="No se encontraron personajes"
            onChoose={onAddToken}
            align="right"
          />
          <button type="button" onClick={onAddNote} className={BUTTON}>
            <Plus size={14} aria-hidden /> Nota
          </button>
        </div>
        {corner !== undefined && <div className="pointer-events-auto">{corner}</div>}
      </div>
    </div>
  );
}

export const TOOLBAR_BUTTON = BUTTON;
