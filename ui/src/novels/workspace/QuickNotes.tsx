import { Pencil, Plus, StickyNote, Trash2 } from "lucide-react";
import { useCallback, useEffect, useState } from "react";
import type { Note } from "@/data/records";
import { deleteQuickNote, getQuickNotes, saveQuickNote, updateQuickNote } from "@/data/stores/notes";
import { cn } from "@/frame/cn";
import { shortDate } from "../shared/storedTime";
import { NoteEditor } from "./NoteEditor";
import { TINT_LOOK } from "./noteTints";
import { byLastChange, editedNoteFields, EMPTY_NOTE_FORM, formOf, newNoteFields, tintOf, type NoteForm } from "./quickNoteRules";

type Editing = { kind: "new" } | { kind: "edit"; id: number } | null;

/** The "Notas" tab: quick notes of this novel, kept in the browser's store also when there is a database. */
export function QuickNotes({ novel }: { novel: { id: number; title: string } }) {
  const [notes, setNotes] = useState<Note[]>([]);
  const [editing, setEditing] = useState<Editing>(null);
  const [form, setForm] = useState<NoteForm>(EMPTY_NOTE_FORM);

  const reload = useCallback(async () => setNotes(byLastChange(await getQuickNotes(novel.id))), [novel.id]);
  useEffect(() => {
    void reload();
  }, [reload]);

  const startNew = () => {
    setForm(EMPTY_NOTE_FORM);
    setEditing({ kind: "new" });
  };
  const startEdit = (note: Note) => {
    setForm(formOf(note));
    setEditing({ kind: "edit", id: note.id });
  };
  const cancel = () => {
    setEditing(null);
    setForm(EMPTY_NOTE_FORM);
  };

  const save = async () => {
    if (editing?.kind === "new") {
      const fields = newNoteFields(form);
      if (fields === null) return;
      const stored = await saveQuickNote(novel.id, fields);
      setNotes((shown) => [stored, ...shown]);
    } else if (editing?.kind === "edit") {
      const fields = editedNoteFields(form);
      if (fields === null) return;
      await updateQuickNote(novel.id, editing.id, fields);
      await reload();
    }
    cancel();
  };

  const remove = async (note: Note) => {
    if (!window.confirm("¿Estás seguro de eliminar esta nota?")) return;
    await deleteQuickNote(novel.id, note.id);
    setNotes((shown) => shown.filter((other) => other.id !== note.id));
  };

  const editor = <NoteEditor form={form} onChange={setForm} onSave={() => void save()} onCancel={cancel} />;

  return (
    <div className="space-y-6">
      <div className="flex flex-wrap items-end justify-between gap-4">
        <div>
          <h2 className="text-2xl font-bold text-white">Notas Rápidas</h2>
          <p className="mt-1 text-sm text-white/50">{`Ideas sueltas, recordatorios y apuntes para ${novel.title}.`}</p>
        </div>
        <button
          type="button"
          onClick={startNew}
          className="flex items-center gap-2 rounded-xl bg-brand px-4 py-2.5 text-sm font-bold text-white shadow-lg transition hover:brightness-110"
        >
          <Plus size={16} aria-hidden />
          Nueva Nota
        </button>
      </div>
      <div className="grid grid-cols-1 gap-4 sm:grid-cols-2 lg:grid-cols-3 xl:grid-cols-4">
        {editing?.kind === "new" && editor}
        {notes.length === 0 && editing === null && <FirstNoteTile onClick={startNew} />}
        {notes.map((note) =>
          editing?.kind === "edit" && editing.id === note.id ? (
            <div key={note.id}>{editor}</div>
          ) : (
            <NoteCard key={note.id} note={note} onEdit={() => startEdit(note)} onDelete={() => void remove(note)} />
          ),
        )}
      </div>
    </div>
  );
}

function NoteCard({ note, onEdit, onDelete }: { note: Note; onEdit: () => void; onDelete: () => void }) {
  const look = TINT_LOOK[tintOf(note)];
  return (
    <article data-testid="quick-note" className={cn("group relative flex flex-col gap-3 rounded-2xl border p-5", look.card)}>
      <div className="flex items-center gap-3">
        <span className={cn("flex h-9 w-9 shrink-0 items-center justify-center rounded-xl", look.tile)}>
          <StickyNote size={16} aria-hidden />
        </span>
        <h3 className="min-w-0 flex-1 truncate font-sans text-base font-bold text-white">{note.title}</h3>
        <div className="flex gap-1 opacity-0 transition group-hover:opacity-100 focus-within:opacity-100">
          <button type="button" title="Editar" aria-label="Editar nota" onClick={onEdit} className="rounded-lg p-1.5 text-white/50 hover:bg-white/10 hover:text-white">
            <Pencil size={14} aria-hidden />
          </button>
          <button type="button" title="Eliminar" aria-label="Eliminar nota" onClick={onDelete} className="rounded-lg p-1.5 text-white/50 hover:bg-red-500/20 hover:text-red-300">
            <Trash2 size={14} aria-hidden />
          </button>
        </div>
      </div>
      <p className="line-clamp-4 whitespace-pre-line text-sm text-white/70">{note.content}</p>
      <p className="mt-auto text-xs text-white/30">{shortDate(note.updated_at)}</p>
    </article>
  );
}

function FirstNoteTile({ onClick }: { onClick: () => void }) {
  return (
    <button
      type="button"
      onClick={onClick}
      className="col-span-full flex flex-col items-center gap-2 rounded-2xl border-2 border-dashed border-white/10 p-12 text-center transition hover:border-brand/60 hover:bg-brand/5"
    >
      <StickyNote size={28} aria-hidden className="text-white/30" />
      <span className="text-lg font-bold text-white/80">Tus pensamientos, organizados</span>
      <span className="text-sm text-brand">Crear primera nota</span>
    </button>
  );
}
