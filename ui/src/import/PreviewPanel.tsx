// The preview: the novel's title (a new novel), the rule that cuts the chapters, what was simplified, and
// the chapters to be made, each renamable, joinable with the next and divisible.
import { Info, Merge, Scissors } from "lucide-react";
import { useState } from "react";
import { cn } from "@/frame/cn";
import { COMPACT_FIELD_CLASS, LABEL_CLASS } from "@/frame/forms/fieldStyles";
import type { FolderTitles } from "./manuskript/project";
import { ruleKey, ruleLabel, simplificationNotes, totalsLine, wordsLabel } from "./previewRules";
import { chapterWords, firstWords, type SplitRule } from "./splitRules";
import type { ImportFlow, ImportInto, Preview } from "./useImport";
import { WindowedRows } from "./WindowedRows";

const ROW_HEIGHT = 68;

interface PreviewPanelProps {
  preview: Preview;
  into: ImportInto;
  flow: ImportFlow;
  listHeight: number;
}

export function PreviewPanel({ preview, into, flow, listHeight }: PreviewPanelProps) {
  const { doc, chapters } = preview;
  const [splitting, setSplitting] = useState<number | null>(null);
  const [separator, setSeparator] = useState(preview.rule.kind === "separator" ? preview.rule.mark : "***");
  const words = chapters.reduce((sum, chapter) => sum + chapterWords(doc.blocks, chapter), 0);
  const notes = [
    ...simplificationNotes(doc.simplified),
    ...(preview.description !== null ? ["El párrafo antes del primer capítulo será la descripción de la novela."] : []),
  ];
  const chooseRule = (key: string) => {
    const rule = preview.rules.find((candidate) => ruleKey(candidate) === key);
    if (rule !== undefined) flow.setRule(rule.kind === "separator" ? { kind: "separator", mark: separator } : rule);
    setSplitting(null);
  };

  return (
    <div className="space-y-4">
      <div className="grid gap-4 sm:grid-cols-2">
        {into.kind === "new" ? (
          <label className="block">
            <span className={LABEL_CLASS}>Título de la novela</span>
            <input className={COMPACT_FIELD_CLASS} value={preview.title} onChange={(event) => flow.setTitle(event.target.value)} />
          </label>
        ) : (
          <p className="self-end text-sm text-white/60">Los capítulos se añadirán, en orden, al final de la novela abierta.</p>
        )}
        {preview.project === null ? (
          <div>
            <label className="block">
              <span className={LABEL_CLASS}>Dividir en capítulos</span>
              <select className={COMPACT_FIELD_CLASS} value={ruleKey(preview.rule)} onChange={(event) => chooseRule(event.target.value)}>
                {preview.rules.map((rule) => (
                  <option key={ruleKey(rule)} value={ruleKey(rule)}>
                    {ruleLabel(rule)}
                  </option>
                ))}
              </select>
            </label>
            {preview.rule.kind === "separator" && (
              <label className="mt-2 flex items-center gap-2 text-sm text-white/60">
                Separador
                <input
                  className={cn(COMPACT_FIELD_CLASS, "w-28")}
                  value={separator}
                  onChange={(event) => {
                    setSeparator(event.target.value);
                    flow.setRule({ kind: "separator", mark: event.target.value });
                  }}
                />
              </label>
            )}
          </div>
        ) : (
          <label className="block">
            <span className={LABEL_CLASS}>Títulos de las carpetas</span>
            <select className={COMPACT_FIELD_CLASS} value={preview.folders} onChange={(event) => flow.setFolders(event.target.value as FolderTitles)}>
              <option value="inTitles">En el título de cada capítulo</option>
              <option value="asHeadings">Como títulos de escena</option>
            </select>
          </label>
        )}
      </div>

      {preview.project !== null && (
        <p className="text-sm text-white/60">
          También se importarán {preview.project.characters.length} personajes, {preview.project.world.length} entradas del mundo y {preview.project.plots.length} tramas.
        </p>
      )}

      {notes.length > 0 && (
        <ul className="space-y-1 rounded-2xl border border-amber-400/20 bg-amber-400/5 px-4 py-3 text-sm text-amber-100/90" aria-label="Simplificaciones">
          {notes.map((note) => (
            <li key={note} className="flex items-center gap-2">
              <Info size={14} aria-hidden className="shrink-0 text-amber-300" />
              {note}
            </li>
          ))}
        </ul>
      )}

      <p className="text-sm font-semibold text-white/70" data-testid="import-totals">
        {totalsLine(chapters.length, words)}
      </p>

      {splitting !== null && chapters[splitting] !== undefined ? (
        <SplitPicker preview={preview} index={splitting} height={listHeight} onCancel={() => setSplitting(null)} onSplit={(at) => {
          flow.split(splitting, at);
          setSplitting(null);
        }} />
      ) : (
        <WindowedRows
          label="Capítulos a crear"
          data-testid="import-chapters"
          count={chapters.length}
          rowHeight={ROW_HEIGHT}
          height={listHeight}
          renderRow={(index) => {
            const chapter = chapters[index];
            if (chapter === undefined) return null;
            return (
              <div className="flex h-full items-center gap-3 border-b border-white/5 px-3">
                <span className="w-8 shrink-0 text-right text-xs font-bold text-white/40">{index + 1}</span>
                <div className="min-w-0 flex-1">
                  <input
                    aria-label={`Título del capítulo ${index + 1}`}
                    className="w-full rounded-lg border border-transparent bg-transparent px-2 py-1 text-sm font-semibold text-white outline-none hover:border-white/10 focus:border-brand"
                    value={chapter.title}
                    onChange={(event) => flow.rename(index, event.target.value)}
                  />
                  <p className="truncate px-2 text-xs text-white/45">
                    {firstWords(doc.blocks, chapter)} · {wordsLabel(chapterWords(doc.blocks, chapter))}
                  </p>
                </div>
                <button
                  type="button"
                  title="Dividir en dos"
                  aria-label={`Dividir el capítulo ${index + 1}`}
                  disabled={chapter.end - chapter.start < 2}
                  onClick={() => setSplitting(index)}
                  className="rounded-lg p-2 text-white/50 hover:bg-white/10 hover:text-white disabled:opacity-30"
                >
                  <Scissors size={16} aria-hidden />
                </button>
                <button
                  type="button"
                  title="Unir con el siguiente"
                  aria-label={`Unir el capítulo ${index + 1} con el siguiente`}
                  disabled={index === chapters.length - 1}
                  onClick={() => flow.merge(index)}
                  className="rounded-lg p-2 text-white/50 hover:bg-white/10 hover:text-white disabled:opacity-30"
                >
                  <Merge size={16} aria-hidden />
                </button>
              </div>
            );
          }}
        />
      )}
    </div>
  );
}

interface SplitPickerProps {
  preview: Preview;
  index: number;
  height: number;
  onSplit: (at: number) => void;
  onCancel: () => void;
}

/** The chapter's paragraphs after its first; a click starts the new chapter there. */
function SplitPicker({ preview, index, height, onSplit, onCancel }: SplitPickerProps) {
  const chapter = preview.chapters[index];
  if (chapter === undefined) return null;
  const first = chapter.start + 1;
  const count = chapter.end - first;
  return (
    <div className="space-y-2">
      <div className="flex items-center justify-between gap-3">
        <p className="text-sm text-white/70">Elige el párrafo con el que empieza el nuevo capítulo:</p>
        <button type="button" onClick={onCancel} className="rounded-lg px-3 py-1 text-sm text-white/60 hover:bg-white/10 hover:text-white">
          Volver a la lista
        </button>
      </div>
      <WindowedRows
        label={`Párrafos de «${chapter.title}»`}
        count={count}
        rowHeight={44}
        height={height}
        renderRow={(offset) => {
          const block = preview.doc.blocks[first + offset];
          return (
            <button type="button" onClick={() => onSplit(first + offset)} className="flex h-full w-full items-center gap-3 border-b border-white/5 px-3 text-left text-sm text-white/70 hover:bg-white/5 hover:text-white">
              <Scissors size={14} aria-hidden className="shrink-0 text-white/40" />
              <span className="truncate">{block?.text.trim() || "(línea de separación)"}</span>
            </button>
          );
        }}
      />
    </div>
  );
}
