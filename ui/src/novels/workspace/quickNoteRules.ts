// Quick notes of the workspace: tints, order and what a save writes. Plain functions.
import type { Note } from "@/data/records";
import { storedTimeMs } from "../shared/storedTime";

export type NoteTint = "yellow" | "blue" | "green" | "purple" | "red";

export const NOTE_TINTS: readonly { tint: NoteTint; label: string }[] = [
  { tint: "yellow", label: "Amarillo" },
  { tint: "blue", label: "Azul" },
  { tint: "green", label: "Verde" },
  { tint: "purple", label: "Morado" },
  { tint: "red", label: "Rojo" },
];

export const DEFAULT_TINT: NoteTint = "yellow";

/** A stored tint, or the default one when the note has none (or one this page does not know). */
export function tintOf(note: Pick<Note, "color">): NoteTint {
  return NOTE_TINTS.some(({ tint }) => tint === note.color) ? (note.color as NoteTint) : DEFAULT_TINT;
}

// A type alias, not an interface, so that it passes as a record with extra fields.
export type NoteForm = {
  title: string;
  content: string;
  color: NoteTint;
};

export const EMPTY_NOTE_FORM: NoteForm = { title: "", content: "", color: DEFAULT_TINT };

export function formOf(note: Pick<Note, "title" | "content" | "color">): NoteForm {
  return { title: note.title ?? "", content: note.content ?? "", color: tintOf(note) };
}

const isBlank = (form: NoteForm) => form.title === "" && form.content === "";

/** What a new note stores; null (nothing stored) when both title and text are empty. */
export function newNoteFields(form: NoteForm): NoteForm | null {
  if (isBlank(form)) return null;
  return { ...form, title: form.title === "" ? "Sin título" : form.title };
}

/** What an edit merges into the note; an emptied title stays empty. */
export function editedNoteFields(form: NoteForm): NoteForm | null {
  return isBlank(form) ? null : { ...form };
}

/** Most recently changed first; notes changed at the same moment keep their order. */
export function byLastChange<T extends Pick<Note, "updated_at">>(notes: readonly T[]): T[] {
  const ms = (note: T) => storedTimeMs(note.updated_at) ?? Number.NEGATIVE_INFINITY;
  return [...notes].sort((a, b) => (ms(a) === ms(b) ? 0 : ms(b) > ms(a) ? 1 : -1));
}
