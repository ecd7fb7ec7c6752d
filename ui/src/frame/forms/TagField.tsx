import { X } from "lucide-react";
import { useId, useState, type ReactNode } from "react";
import { cn } from "../cn";
import { FieldLabel } from "./FieldLabel";
import { afterCommit, afterTyping, toggledTag, withoutLast, withoutTag } from "./tagRules";

export interface TagFieldProps {
  label?: string;
  "aria-label"?: string;
  icon?: ReactNode;
  /** A short note at the right of the label. */
  aside?: ReactNode;
  tags: readonly string[];
  onChange: (tags: string[]) => void;
  /** Shown only while there is no tag. */
  placeholder?: string;
  /** Chips under the field that add or remove their tag. */
  suggestions?: readonly string[];
  className?: string;
}

/** Chips with a remove button, then a text field: a comma, Enter or leaving the field adds what was typed. */
export function TagField({ label, icon, aside, tags, onChange, placeholder = "Escribe y presiona enter...", suggestions, className, ...aria }: TagFieldProps) {
  const id = useId();
  const [text, setText] = useState("");

  const apply = (edit: { tags: string[]; text: string }) => {
    if (edit.tags.length !== tags.length || edit.tags.some((tag, i) => tag !== tags[i])) onChange(edit.tags);
    setText(edit.text);
  };

  return (
    <div className={className}>
      {(label !== undefined || aside !== undefined) && (
        <div className="flex items-baseline justify-between gap-3">
          {label !== undefined && (
            <FieldLabel htmlFor={id} icon={icon}>
              {label}
            </FieldLabel>
          )}
          {aside !== undefined && <span className="mb-2 text-[10px] font-semibold uppercase tracking-widest text-white/30">{aside}</span>}
        </div>
      )}
      <div className="flex min-h-[52px] flex-wrap items-center gap-2 rounded-xl border border-white/10 bg-black/30 px-3 py-2 transition focus-within:border-brand">
        {tags.map((tag, index) => (
          <span key={`${tag}-${index}`} className="flex items-center gap-1 rounded-lg bg-brand/15 py-1 pl-3 pr-1 text-xs font-semibold text-white/90">
            {tag}
            <button
              type="button"
              aria-label={`Quitar ${tag}`}
              onClick={() => onChange(withoutTag(tags, tag))}
              className="rounded p-0.5 text-white/50 hover:bg-white/10 hover:text-white"
            >
              <X size={12} aria-hidden />
            </button>
          </span>
        ))}
        <input
          id={id}
          aria-label={aria["aria-label"]}
          value={text}
          placeholder={tags.length === 0 ? placeholder : ""}
          onChange={(event) => apply(afterTyping(tags, event.target.value))}
          onKeyDown={(event) => {
            if (event.key === "Enter") {
              event.preventDefault();
              apply(afterCommit(tags, text));
            } else if (event.key === "Backspace" && text === "" && tags.length > 0) {
              onChange(withoutLast(tags));
            }
          }}
          onBlur={() => apply(afterCommit(tags, text))}
          className="min-w-[8rem] flex-1 bg-transparent py-1 text-sm text-white outline-none placeholder:text-white/30"
        />
      </div>
      {suggestions !== undefined && suggestions.length > 0 && (
        <div className="mt-2 flex flex-wrap gap-2">
          {suggestions.map((suggestion) => (
            <button
              key={suggestion}
              type="button"
              aria-pressed={tags.includes(suggestion)}
              onClick={() => onChange(toggledTag(tags, suggestion))}
              className={cn(
                "rounded-lg border px-2.5 py-1 text-[11px] font-semibold transition",
                tags.includes(suggestion) ? "border-brand bg-brand/20 text-white" : "border-white/10 text-white/50 hover:text-white",
              )}
            >
              {suggestion}
            </button>
          ))}
        </div>
      )}
    </div>
  );
}
