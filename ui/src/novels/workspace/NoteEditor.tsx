import { Check, X } from "lucide-react";
import { useEffect, useRef } from "react";
import { cn } from "@/frame/cn";
import { NOTE_TINTS, type NoteForm } from "./quickNoteRules";
import { TINT_LOOK } from "./noteTints";

interface NoteEditorProps {
  form: NoteForm;
  onChange: (form: NoteForm) => void;
  onSave: () => void;
  onCancel: () => void;
}

/** The card's form for a new or an edited quick note. */
export function NoteEditor({ form, onChange, onSave, onCancel }: NoteEditorProps) {
  const titleField = useRef<HTMLInputElement>(null);
  useEffect(() => titleField.current?.focus(), []);
  const look = TINT_LOOK[form.color];
  return (
    <div data-testid="note-editor" className={cn("flex flex-col gap-3 rounded-2xl border p-5 shadow-xl", look.card)}>
      <input
        ref={titleField}
        type="text"
        aria-label="Título de la nota"
        value={form.title}
        placeholder="Título de la nota..."
        onChange={(event) => onChange({ ...form, title: event.target.value })}
        className="bg-transparent text-lg font-bold text-white outline-none placeholder:text-white/30"
      />
      <textarea
        aria-label="Texto de la nota"
        rows={5}
        value={form.content}
        placeholder="Escribe tu idea aquí..."
        onChange={(event) => onChange({ ...form, content: event.target.value })}
        className="resize-none bg-transparent text-sm text-white/80 outline-none placeholder:text-white/30"
      />
      <div className="flex items-center justify-between">
        <div className="flex gap-2">
          {NOTE_TINTS.map(({ tint, label }) => (
            <button
              key={tint}
              type="button"
              title={label}
              aria-label={label}
              aria-pressed={form.color === tint}
              onClick={() => onChange({ ...form, color: tint })}
              className={cn("h-5 w-5 rounded-full transition", TINT_LOOK[tint].dot, form.color === tint && "ring-2 ring-white ring-offset-2 ring-offset-black/40")}
            />
          ))}
        </div>
        <div className="flex gap-2">
          <button type="button" title="Cancelar" aria-label="Cancelar" onClick={onCancel} className="rounded-lg p-2 text-white/50 hover:bg-white/10 hover:text-white">
            <X size={16} aria-hidden />
          </button>
          <button type="button" title="Guardar" aria-label="Guardar" onClick={onSave} className="rounded-lg bg-brand p-2 text-white hover:brightness-110">
            <Check size={16} aria-hidden />
          </button>
        </div>
      </div>
    </div>
  );
}
