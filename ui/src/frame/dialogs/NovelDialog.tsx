import { BookOpen, ChevronDown, ImagePlus, X } from "lucide-react";
import { useEffect, useRef, useState, type DragEvent, type KeyboardEvent } from "react";
import { cn } from "../cn";
import {
  EMPTY_NOVEL_FORM,
  NOVEL_CATEGORIES,
  novelDialogResult,
  novelFormFrom,
  toggleCategory,
  type NovelDialogInitial,
  type NovelDialogResult,
  type NovelForm,
} from "./dialogRules";
import { CloseButton, DialogFooter, DialogShell } from "./DialogShell";
import { CoverPreview } from "./CoverPreview";
import { FIELD_CLASS, LABEL_CLASS } from "../forms/fieldStyles";

export interface NovelDialogProps {
  isOpen: boolean;
  onClose: () => void;
  /** Called with the form; the dialog closes at once without waiting for it. */
  onSave: (novel: NovelDialogResult) => void;
  /** Existing saga names offered under the saga field. */
  sagaNames: readonly string[];
  /** The novel being edited; without it the dialog creates. */
  initialData?: NovelDialogInitial | null;
}

const FIELD = FIELD_CLASS;
const LABEL = LABEL_CLASS;

function readAsDataUrl(file: File): Promise<string> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(String(reader.result));
    reader.onerror = () => reject(reader.error ?? new Error("file could not be read"));
    reader.readAsDataURL(file);
  });
}

export function NovelDialog({ isOpen, onClose, onSave, sagaNames, initialData }: NovelDialogProps) {
  const [form, setForm] = useState<NovelForm>(EMPTY_NOVEL_FORM);
  const [titleMissing, setTitleMissing] = useState(false);
  const [sagaListOpen, setSagaListOpen] = useState(false);
  const fileInput = useRef<HTMLInputElement>(null);
  const editing = Boolean(initialData);

  useEffect(() => {
    if (!isOpen) return;
    setForm(novelFormFrom(initialData));
    setTitleMissing(false);
    setSagaListOpen(false);
  }, [isOpen, initialData]);

  const update = (changes: Partial<NovelForm>) => setForm((current) => ({ ...current, ...changes }));

  const save = () => {
    const result = novelDialogResult(form);
    if (result === null) {
      setTitleMissing(true);
      return;
    }
    onSave(result);
    setForm(novelFormFrom(null));
    onClose();
  };

  const saveOnEnter = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === "Enter") {
      event.preventDefault();
      save();
    }
  };

  const takeFile = async (file: File | undefined) => {
    if (!file || !file.type.startsWith("image/")) return;
    try {
      update({ image: await readAsDataUrl(file) });
    } catch (error) {
      console.error("Failed to read cover file:", error);
    }
  };

  const onDrop = (event: DragEvent<HTMLDivElement>) => {
    event.preventDefault();
    void takeFile(event.dataTransfer.files[0]);
  };

  const showSagaList = sagaListOpen && sagaNames.length > 0;

  return (
    <DialogShell open={isOpen} onClose={onClose} label={editing ? "Editar Novela" : "Crear Nueva Novela"} width="max-w-3xl">
      <div className="sticky top-0 z-20 flex items-center gap-4 border-b border-white/5 bg-surface p-6">
        <span className="flex h-12 w-12 shrink-0 items-center justify-center rounded-2xl bg-brand/15 text-brand">
          <BookOpen size={22} aria-hidden />
        </span>
        <h2 className="flex-1 text-2xl font-bold text-white">{editing ? "Editar Novela" : "Crear Nueva Novela"}</h2>
        <CloseButton onClick={onClose} />
      </div>

      <div className="space-y-6 p-6">
        <div>
          <label htmlFor="novel-title" className={LABEL}>
            Título de la Obra
          </label>
          <input
            id="novel-title"
            type="text"
            required
            aria-invalid={titleMissing}
            value={form.title}
            placeholder="Ej: El Despertar de la Magia"
            onChange={(event) => {
              update({ title: event.target.value });
              setTitleMissing(false);
            }}
            onKeyDown={saveOnEnter}
            className={cn(FIELD, "text-lg font-semibold", titleMissing && "border-red-500 focus:border-red-500")}
          />
        </div>

        <div className="flex gap-6">
          <div
            role="button"
            tabIndex={0}
            aria-label="Portada"
            onClick={() => fileInput.current?.click()}
            onKeyDown={(event) => {
              if (event.key === "Enter" || event.key === " ") fileInput.current?.click();
            }}
            onDragOver={(event) => event.preventDefault()}
            onDrop={onDrop}
            className="group relative flex aspect-[2/3] w-36 shrink-0 cursor-pointer flex-col items-center justify-center overflow-hidden rounded-2xl border-2 border-dashed border-white/15 bg-black/20 text-white/40 transition hover:border-brand hover:text-brand"
          >
            {form.image ? (
              <>
                <CoverPreview value={form.image} />
                <button
                  type="button"
                  title="Quitar portada"
                  aria-label="Quitar portada"
                  onClick={(event) => {
                    event.stopPropagation();
                    update({ image: "" });
                  }}
                  className="absolute right-2 top-2 rounded-full bg-black/70 p-1.5 text-white hover:bg-red-500"
                >
                  <X size={14} aria-hidden />
                </button>
              </>
            ) : (
              <>
                <ImagePlus size={28} aria-hidden />
                <span className="mt-2 text-xs font-semibold uppercase tracking-wider">Portada</span>
              </>
            )}
            <input
              ref={fileInput}
              type="file"
              accept="image/*"
              className="hidden"
              data-testid="cover-file"
              onClick={(event) => event.stopPropagation()}
              onChange={(event) => {
                void takeFile(event.target.files?.[0]);
                event.target.value = "";
              }}
            />
          </div>
          <div className="flex-1 space-y-2">
            <label htmlFor="novel-image" className={LABEL}>
              URL de Portada
            </label>
            <input
              id="novel-image"
              type="text"
              value={form.image}
              placeholder="https://images.unsplash.com/photo-..."
              onChange={(event) => update({ image: event.target.value })}
              onKeyDown={saveOnEnter}
              className={FIELD}
            />
            <p className="text-xs text-white/40">Tip: Usa imágenes de Unsplash o sube un archivo local.</p>
          </div>
        </div>

        <div>
          <label htmlFor="novel-description" className={LABEL}>
            Sinopsis / Descripción
          </label>
          <textarea
            id="novel-description"
            rows={4}
            value={form.description}
            placeholder="Escribe un breve resumen de tu historia..."
            onChange={(event) => update({ description: event.target.value })}
            className={cn(FIELD, "resize-none")}
          />
        </div>

        <div>
          <span className={LABEL}>Categorías</span>
          <div className="flex flex-wrap gap-2">
            {NOVEL_CATEGORIES.map((name) => {
              const chosen = form.categories.includes(name);
              return (
                <button
                  key={name}
                  type="button"
                  aria-pressed={chosen}
                  onClick={() => update({ categories: toggleCategory(form.categories, name) })}
                  className={cn(
                    "rounded-full border px-4 py-1.5 text-xs font-semibold transition",
                    chosen
                      ? "border-brand bg-brand text-white"
                      : "border-white/10 bg-white/5 text-white/60 hover:bg-white/10 hover:text-white",
                  )}
                >
                  {name}
                </button>
              );
            })}
          </div>
        </div>

        <div className="space-y-3">
          <div className="flex items-center justify-between gap-4">
            <span className="text-sm font-semibold text-white/80">¿Es parte de una saga?</span>
            <button
              type="button"
              role="switch"
              aria-checked={form.isSaga}
              aria-label="¿Es parte de una saga?"
              onClick={() => update({ isSaga: !form.isSaga })}
              className={cn("relative h-6 w-11 rounded-full transition", form.isSaga ? "bg-brand" : "bg-white/15")}
            >
              <span
                className={cn(
                  "absolute top-0.5 h-5 w-5 rounded-full bg-white shadow transition-all",
                  form.isSaga ? "left-[22px]" : "left-0.5",
                )}
              />
            </button>
          </div>
          {form.isSaga && (
            <div className="relative">
              <div className="relative">
                <input
                  type="text"
                  aria-label="Nombre de la saga"
                  value={form.sagaName}
                  placeholder="Nombre de la saga..."
                  onChange={(event) => update({ sagaName: event.target.value })}
                  onFocus={() => setSagaListOpen(true)}
                  onBlur={() => setSagaListOpen(false)}
                  onKeyDown={saveOnEnter}
                  className={cn(FIELD, "pr-10")}
                />
                <button
                  type="button"
                  aria-label="Sagas existentes"
                  onMouseDown={(event) => event.preventDefault()}
                  onClick={() => setSagaListOpen((open) => !open)}
                  className="absolute right-2 top-1/2 -translate-y-1/2 rounded-lg p-1.5 text-white/40 hover:text-white"
                >
                  <ChevronDown size={16} aria-hidden />
                </button>
              </div>
              {showSagaList && (
                <ul
                  role="listbox"
                  aria-label="Sagas existentes"
                  className="absolute z-10 mt-2 max-h-48 w-full overflow-y-auto rounded-xl border border-white/10 bg-surface py-1 shadow-2xl"
                >
                  {sagaNames.map((name) => (
                    <li key={name} role="option" aria-selected={name === form.sagaName}>
                      <button
                        type="button"
                        onMouseDown={(event) => event.preventDefault()}
                        onClick={() => {
                          update({ sagaName: name });
                          setSagaListOpen(false);
                        }}
                        className="w-full px-4 py-2 text-left text-sm text-white/80 hover:bg-brand/20 hover:text-white"
                      >
                        {name}
                      </button>
                    </li>
                  ))}
                </ul>
              )}
              <p className="mt-2 text-xs text-white/40">Escribe una nueva o selecciona de la lista si ya existe.</p>
            </div>
          )}
        </div>

        <div>
          <label htmlFor="novel-tags" className={LABEL}>
            Tags (separados por coma)
          </label>
          <input
            id="novel-tags"
            type="text"
            value={form.tags}
            placeholder="Futurista, Cyberpunk, Acción..."
            onChange={(event) => update({ tags: event.target.value })}
            onKeyDown={saveOnEnter}
            className={FIELD}
          />
        </div>
      </div>

      <DialogFooter
        sticky
        onCancel={onClose}
        onConfirm={save}
        confirmText={editing ? "Guardar Cambios" : "Crear Proyecto Literario"}
      />
    </DialogShell>
  );
}
