// The workspace's "Personajes" tab: "Elenco de la Obra", the short create form and the saga library.
import { Library, Plus, UserPlus } from "lucide-react";
import { useState } from "react";
import { AddCharacterTile, CharacterCard, CharacterSheet, cardEnterDelay, useSheetOpening } from "@/characters";
import { CharacterPortrait } from "@/data/pictures/CharacterPortrait";
import { sameId } from "@/data/ids";
import type { Character } from "@/data/records";
import { DialogShell } from "@/frame/dialogs/DialogShell";
import { TextArea } from "@/frame/forms/TextArea";
import { TextField } from "@/frame/forms/TextField";
import { WindowedGrid } from "@/frame/lists/WindowedGrid";
import { useModals } from "@/frame/modals/ModalProvider";
import { logFailure } from "@/frame/failures";
import { useWorkspaceCast, type NewCharacterForm } from "./useWorkspaceCast";

const COLUMNS = [
  [1280, 4],
  [1024, 3],
  [640, 2],
] as const;

const EMPTY_FORM: NewCharacterForm = { name: "", role: "", description: "" };
const DELETE_CONFIRMATION = {
  title: "Eliminar Personaje",
  message: "¿Estás seguro de que quieres eliminar este personaje? Perderás su biografía y detalles.",
  confirmText: "Eliminar Personaje",
};

type Cell = { character: Character } | { add: true };

export function WorkspaceCast({ novel }: { novel: { id: number; title: string } }) {
  const { openConfirmation } = useModals();
  const data = useWorkspaceCast(novel.id);
  const [formOpen, setFormOpen] = useState(false);
  const [form, setForm] = useState(EMPTY_FORM);
  const [libraryOpen, setLibraryOpen] = useState(false);
  const sheet = useSheetOpening();

  const closeForm = () => {
    setFormOpen(false);
    setForm(EMPTY_FORM);
  };
  const titleOf = (id: unknown) => data.novels.find((entry) => sameId(entry.id, id))?.title ?? "Desconocido";
  const cells: Cell[] = [...data.cast.map((character) => ({ character })), { add: true }];

  return (
    <div className="space-y-6">
      <div className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h2 className="text-2xl font-bold text-white">Elenco de la Obra</h2>
          <p className="mt-1 text-sm text-white/50">Gestiona los personajes que habitan en {novel.title}.</p>
        </div>
        <div className="flex gap-3">
          <button type="button" onClick={() => setLibraryOpen(true)} className="flex items-center gap-2 rounded-xl border border-white/10 bg-white/5 px-4 py-2.5 text-sm font-semibold text-white/80 hover:bg-white/10 hover:text-white">
            <Library size={16} aria-hidden />
            Biblioteca de Saga
          </button>
          <button type="button" onClick={() => setFormOpen(true)} className="flex items-center gap-2 rounded-xl bg-brand px-4 py-2.5 text-sm font-bold text-white shadow-lg hover:brightness-110">
            <Plus size={16} aria-hidden />
            Nuevo Personaje
          </button>
        </div>
      </div>

      <WindowedGrid
        data-testid="workspace-cast"
        items={cells}
        entryCount={data.cast.length}
        breakpoints={COLUMNS}
        estimatedRowHeight={260}
        itemKey={(cell) => ("character" in cell ? cell.character.id : "add")}
        renderItem={(cell, { position, firstPaint }) =>
          "character" in cell ? (
            <CharacterCard
              name={cell.character.name}
              image={cell.character.image}
              role={cell.character.role || "Sin rol definido"}
              enterDelay={cardEnterDelay(position, firstPaint)}
              onOpen={() => {
                sheet.open(cell.character);
              }}
              onDelete={() =>
                openConfirmation({ ...DELETE_CONFIRMATION, type: "danger", onConfirm: () => void data.remove(cell.character).catch(logFailure("Error deleting character:")) })
              }
            >
              <p className="line-clamp-3 text-sm italic text-white/60">
                {cell.character.description ? `"${cell.character.description}"` : "Este personaje aún no tiene una descripción detallada en sus crónicas..."}
              </p>
            </CharacterCard>
          ) : (
            <AddCharacterTile label="Inmortalizar Personaje" onClick={() => setFormOpen(true)} />
          )
        }
      />

      <DialogShell open={formOpen} onClose={closeForm} label="Nuevo Personaje">
        <div className="space-y-5 p-6">
          <div>
            <h2 className="text-2xl font-bold text-white">Nuevo Personaje</h2>
            <p className="mt-1 text-sm text-white/50">Añadiendo a {novel.title}</p>
          </div>
          <TextField label="Nombre Completo" placeholder="Ej. Elara Vance" value={form.name} onChange={(name) => setForm({ ...form, name })} />
          <TextField label="Rol / Arquetipo" placeholder="Ej. Protagonista" value={form.role} onChange={(role) => setForm({ ...form, role })} />
          <TextArea label="Descripción / Notas" rows={4} placeholder="Describe su personalidad, motivaciones o apariencia física..." value={form.description} onChange={(description) => setForm({ ...form, description })} />
          <div className="flex gap-3">
            <button
              type="button"
              disabled={form.name === ""}
              onClick={() => {
                const submitted = form;
                closeForm();
                void data.create(submitted).catch(logFailure("Error creating character:"));
              }}
              className="flex-1 rounded-xl bg-brand px-5 py-3 text-sm font-bold text-white disabled:opacity-40"
            >
              Crear Personaje
            </button>
            <button type="button" onClick={closeForm} className="rounded-xl px-5 py-3 text-sm font-semibold text-white/60 hover:bg-white/5 hover:text-white">
              Cancelar
            </button>
          </div>
        </div>
      </DialogShell>

      <DialogShell open={libraryOpen} onClose={() => setLibraryOpen(false)} label="Archivo de la Saga" width="max-w-3xl">
        <div className="flex items-start justify-between gap-4 p-6">
          <div>
            <h2 className="text-2xl font-bold text-white">Archivo de la Saga</h2>
            <p className="mt-1 text-sm text-white/50">Importa tus personajes desde otros proyectos para mantener la coherencia narrativa.</p>
          </div>
          <button type="button" aria-label="Cerrar" onClick={() => setLibraryOpen(false)} className="rounded-xl p-2 text-white/50 hover:bg-white/10 hover:text-white">
            <Library size={18} aria-hidden />
          </button>
        </div>
        <div className="grid max-h-[60vh] gap-4 overflow-y-auto px-6 pb-6 md:grid-cols-2">
          {data.candidates.length === 0 ? (
            <div className="col-span-full py-10 text-center">
              <p className="font-bold text-white/70">No hay personajes en otros proyectos</p>
              <p className="mt-1 text-sm text-white/40">Comienza creando personajes en otros libros para verlos aquí.</p>
            </div>
          ) : (
            data.candidates.map((character) => (
              <div key={character.id} data-testid="saga-candidate" className="flex flex-col gap-3 rounded-2xl border border-white/5 bg-black/20 p-4">
                <div className="flex items-center gap-3">
                  <CharacterPortrait src={character.image} name={character.name} className="h-12 w-12 shrink-0 rounded-xl bg-black/30" />
                  <div className="min-w-0">
                    <p className="truncate font-bold text-white">{character.name}</p>
                    <p className="truncate text-[10px] font-bold tracking-widest text-white/40">PROCEDENCIA: {titleOf(character.novel_id)}</p>
                  </div>
                </div>
                <p className="line-clamp-2 text-sm italic text-white/50">{character.description ? `"${character.description}"` : "Sin descripción disponible..."}</p>
                <button
                  type="button"
                  onClick={() => {
                    void data
                      .link(character)
                      .then(() => setLibraryOpen(false))
                      .catch(logFailure("Error linking character:"));
                  }}
                  className="mt-auto flex items-center justify-center gap-2 rounded-xl bg-brand/80 px-4 py-2 text-sm font-bold text-white hover:bg-brand"
                >
                  <UserPlus size={14} aria-hidden />
                  Vincular a este Libro
                </button>
              </div>
            ))
          )}
        </div>
      </DialogShell>

      <CharacterSheet
        isOpen={sheet.isOpen}
        character={sheet.character}
        onClose={() => {
          sheet.close();
          void data.reload();
        }}
        onSave={async (record) => {
          await data.saveFromSheet(record, sheet.storedNovelId);
          sheet.close();
        }}
        allNovels={data.novels}
        allCharacters={[...data.candidates, ...data.cast]}
      />
    </div>
  );
}

