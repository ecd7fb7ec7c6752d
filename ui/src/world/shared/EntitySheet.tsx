// The full-window sheet of every encyclopedia kind, on the frame's sheet shell: the working copy, the
// header (symbol, name, the kind's details, "IA", save), the kind's tabs, the shared "Notas" tab, the
// analysis panel and the picture crop step. A kind only declares its parts (see types.ts).
import { NotebookPen, Sparkles } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, type CSSProperties } from "react";
import { analyzeText } from "@/ai";
import { LocalImage } from "@/data/pictures/LocalImage";
import type { PromptOptions } from "@/frame/dialogs/PromptDialog";
import { useModals } from "@/frame/modals/ModalProvider";
import { CropDialog } from "@/frame/sheet/CropDialog";
import { readFileAsDataUrl } from "@/frame/sheet/cropPicture";
import { FullWindowSheet, type SheetTab } from "@/frame/sheet/FullWindowSheet";
import type { Books } from "@/frame/sheet/linkedBooks";
import { useWorkingCopy } from "@/frame/sheet/useWorkingCopy";
import { AiAnalysisPanel } from "./AiAnalysisPanel";
import { parseAnswer, readAnalysis, type Analysis } from "./aiRules";
import { NotesTab } from "./NotesTab";
import { buildWorking, handedOver, isBlank, projectLine, type Obj, type Working } from "./sheetRules";
import type { CategoryProps, EntityRow, SheetPartProps, WorldKind } from "./types";
import { logFailure } from "@/frame/failures";

export const NOTES_TAB = "notes";

export interface EntitySheetProps<Row extends EntityRow, Meta extends Obj> {
  kind: WorldKind<Row, Meta>;
  /** The record the sheet is opened on; its identity rebuilds the working copy. */
  row: Row | null;
  open: boolean;
  tab: string;
  onTabChange: (tab: string) => void;
  /** Hides the sheet; nothing is saved. */
  onClose: () => void;
  /** Stores the handed-over record; the opener closes the sheet on success. */
  onSave: (record: Row) => Promise<void>;
  category: CategoryProps;
  listRows: readonly Row[];
}

export function EntitySheet<Row extends EntityRow, Meta extends Obj>({
  kind,
  row,
  open,
  tab,
  onTabChange,
  onClose,
  onSave,
  category,
  listRows,
}: EntitySheetProps<Row, Meta>) {
  const { sheet } = kind;
  const { showToast, openPrompt } = useModals();
  const source = row ?? kind.newRow;
  const build = useCallback((record: Partial<Row>) => buildWorking(record as Row, sheet.readMetadata, sheet.metadataLog), [sheet]);
  const working = useWorkingCopy<Partial<Row>, Working<Row, Meta>>(source, open, build);
  const { row: current, meta, books } = working.value;
  const [analysis, setAnalysis] = useState<Analysis | null>(null);
  const [analyzing, setAnalyzing] = useState(false);
  const [saving, setSaving] = useState(false);
  const [cropSource, setCropSource] = useState<string | null>(null);
  const fileInput = useRef<HTMLInputElement>(null);
  // Answers and pictures that arrive after the sheet was opened on another record are dropped.
  const opening = useRef(0);

  useEffect(() => {
    if (!open) return;
    opening.current += 1;
    setAnalysis(null);
    setAnalyzing(false);
    setSaving(false);
  }, [open, row]);

  const accent = sheet.accent(meta, category);
  const tabs = useMemo<SheetTab<string>[]>(
    () => [...sheet.tabs, { id: NOTES_TAB, label: sheet.notes.label, icon: NotebookPen }],
    [sheet],
  );
  const activeTab = tabs.some((candidate) => candidate.id === tab) ? tab : (tabs[0]?.id ?? NOTES_TAB);

  const setRow = useCallback((change: (value: Row) => Row) => working.update((w) => ({ ...w, row: change(w.row) })), [working]);
  const setMeta = useCallback((change: (value: Meta) => Meta) => working.update((w) => ({ ...w, meta: change(w.meta) })), [working]);
  const setStoredMeta = useCallback(
    (change: (value: Meta) => Meta) => working.updateStored((w) => ({ ...w, meta: change(w.meta) })),
    [working],
  );
  const setBooks = useCallback((next: Books) => working.update((w) => ({ ...w, books: next, row: { ...w.row, novel_id: next.home === null ? null : Number(next.home) } })), [working]);
  const prompt = useCallback((options: PromptOptions) => openPrompt({ ...options, accent }), [openPrompt, accent]);
  const choosePicture = useCallback(() => fileInput.current?.click(), []);

  const parts: SheetPartProps<Row, Meta> = {
    row: current,
    meta,
    books,
    setRow,
    setMeta,
    setStoredMeta,
    setBooks,
    category,
    listRows,
    accent,
    prompt,
    choosePicture,
  };

  const analyze = async () => {
    const token = opening.current;
    setAnalyzing(true);
    try {
      const answer = await analyzeText("", sheet.ai.instructions(current, meta, books));
      const read = readAnalysis(parseAnswer(answer), sheet.ai.textKeys, sheet.ai.missingText ?? null);
      if (token !== opening.current) return;
      setAnalysis(read);
      showToast(sheet.ai.success, "success");
    } catch (error) {
      console.error("AI analysis failed:", error);
      if (token === opening.current) showToast(sheet.ai.failure, "error");
    } finally {
      if (token === opening.current) setAnalyzing(false);
    }
  };

  const save = async () => {
    if (isBlank(current.name)) {
      showToast(sheet.nameMissing, "error");
      return;
    }
    setSaving(true);
    try {
      await onSave(handedOver(working.value as Working<Row & Obj, Obj>) as Row);
    } finally {
      setSaving(false);
    }
  };

  const pictureChosen = async (file: File | undefined) => {
    if (file === undefined) return;
    try {
      setCropSource(await readFileAsDataUrl(file));
    } catch (error) {
      console.error("Error reading picture:", error);
    }
  };

  const cropped = (dataUrl: string) => {
    const step = sheet.picture;
    setCropSource(null);
    if (step === undefined) return;
    const token = opening.current;
    step.store(dataUrl, current).then(
      (image) => {
        if (token === opening.current) setRow((value) => ({ ...value, image }));
      },
      logFailure("Error storing picture:"),
    );
  };

  const Symbol = sheet.symbol;
  const { HeaderSymbol, HeaderDetails, Tabs } = sheet;

  return (
    <div style={{ "--brand": accent } as CSSProperties}>
      <FullWindowSheet
        open={open}
        label={sheet.label}
        picture={
          typeof current.image === "string" && current.image !== "" ? (
            <LocalImage src={current.image} alt="" className="h-full w-full object-cover" />
          ) : (
            <span className="flex h-full w-full items-center justify-center text-brand">
              <Symbol size={22} aria-hidden />
            </span>
          )
        }
        sectionLabel={sheet.sectionLabel}
        project={projectLine(sheet.projectLabel, category.allNovels, books.home, sheet.projectMissing)}
        subtitle={sheet.subtitle(books)}
        tabs={tabs}
        activeTab={activeTab}
        onTabChange={onTabChange}
        onClose={onClose}
        isDirty={working.isDirty}
        header={
          <div className="flex flex-wrap items-center gap-4">
            {HeaderSymbol ? (
              <HeaderSymbol {...parts} />
            ) : (
              <span className="flex h-12 w-12 shrink-0 items-center justify-center rounded-2xl bg-brand/15 text-brand">
                <Symbol size={24} aria-hidden />
              </span>
            )}
            <div className="min-w-[12rem] flex-1">
              <input
                aria-label="Nombre"
                value={current.name ?? ""}
                placeholder={sheet.namePlaceholder}
                onChange={(event) => {
                  const name = event.target.value;
                  setRow((value) => ({ ...value, name }));
                }}
                className="w-full bg-transparent font-display text-3xl font-bold text-white outline-none placeholder:text-white/20"
              />
              <HeaderDetails {...parts} />
            </div>
            <div className="flex items-center gap-3">
              <button
                type="button"
                onClick={() => void analyze()}
                disabled={analyzing}
                className="flex items-center gap-2 rounded-xl border border-brand/40 bg-brand/10 px-4 py-2.5 text-xs font-bold uppercase tracking-wider text-brand transition hover:bg-brand/20 disabled:opacity-50"
              >
                <Sparkles size={14} aria-hidden />
                {analyzing ? "Analizando..." : "IA"}
              </button>
              <button
                type="button"
                onClick={() => void save()}
                disabled={saving}
                className="rounded-xl bg-brand px-5 py-2.5 text-xs font-bold uppercase tracking-wider text-white shadow-lg transition hover:brightness-110 disabled:opacity-60"
              >
                {sheet.saveLabel}
              </button>
            </div>
          </div>
        }
      >
        <div className="mx-auto max-w-5xl">
          {activeTab === tabs[0]?.id && analysis !== null && (
            <AiAnalysisPanel
              analysis={analysis}
              title={sheet.ai.title}
              risksHeading={sheet.ai.risksHeading}
              suggestionsHeading={sheet.ai.suggestionsHeading}
              onClose={() => setAnalysis(null)}
            />
          )}
          {activeTab === NOTES_TAB ? (
            <NotesTab
              heading={sheet.notes.heading}
              placeholder={sheet.notes.placeholder}
              value={meta.notes}
              onChange={(notes) => setMeta((value) => ({ ...value, notes }))}
            />
          ) : (
            <Tabs tab={activeTab} {...parts} />
          )}
        </div>
      </FullWindowSheet>
      {sheet.picture !== undefined && (
        <>
          <input
            ref={fileInput}
            type="file"
            accept="image/*"
            data-testid="picture-input"
            className="hidden"
            onChange={(event) => {
              void pictureChosen(event.target.files?.[0]);
              event.target.value = "";
            }}
          />
          <CropDialog
            picture={cropSource}
            title={sheet.picture.title}
            aspect={sheet.picture.aspect}
            confirmText="Confirmar"
            onCancel={() => setCropSource(null)}
            onCropped={(cut) => cropped(cut.dataUrl)}
            onFailure={(error) => {
              console.error("Error cropping picture:", error);
              setCropSource(null);
            }}
          />
        </>
      )}
    </div>
  );
}
