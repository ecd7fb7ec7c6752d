// The chapter editor: a full-window view for writing one chapter. See index.ts for how it is mounted.
import type { Editor } from "@tiptap/core";
import { EditorContent } from "@tiptap/react";
import { Zap } from "lucide-react";
import { AnimatePresence, motion } from "motion/react";
import { useCallback, useEffect, useRef, useState, type MouseEvent } from "react";
import type { Chapter, Novel } from "@/data/records";
import { cn } from "@/frame/cn";
import { useModals } from "@/frame/modals/ModalProvider";
import { setFullscreen } from "@/host/services";
import { AiTab } from "./ai/AiTab";
import { useChapterAi } from "./ai/useChapterAi";
import { chapterHtml } from "./chapterHtml";
import type { ChapterText } from "./chapterSaver";
import { LexiconTab } from "./lexicon/LexiconTab";
import { useLexicon, type ToastKind } from "./lexicon/useLexicon";
import { DetailsTab } from "./panel/DetailsTab";
import { SidePanel } from "./panel/SidePanel";
import { selectedText } from "./surface/inserts";
import { LiveWordCount } from "./surface/LiveWordCount";
import { NotebookPanel } from "./surface/NotebookPanel";
import { QuickReferencePanel } from "./surface/QuickReferencePanel";
import { Toolbar, type SurfacePanel } from "./surface/Toolbar";
import { revealFirstMatch } from "./surface/revealMatch";
import { useChapterDocument } from "./surface/useChapterDocument";
import { useNotebook } from "./surface/useNotebook";
import "./surface/editorBase.css";
import "./surface/surface.css";
import { EditorLoading, EditorNotice, Shell } from "./EditorShell";
import { TopBar } from "./TopBar";
import { useChapterSession, type ChapterSession } from "./useChapterSession";
import { useNovelCast } from "./useNovelCast";
import { VersionHistoryPanel } from "./versions/VersionHistoryPanel";
import { openOnAi, toggleSettings, toggleSurfacePanel, useSidePanel } from "./viewState";
import { countWords } from "./wordCount";
import { logFailure } from "@/frame/failures";

export interface ChapterEditorProps {
  novel: Pick<Novel, "id" | "title" | "language">;
  chapterId: number;
  onClose: () => void;
  onChapterSaved?: (chapter: Chapter) => void;
  showWorkspaceToast?: (message: string, kind?: ToastKind) => void;
  /** Words searched for: their first match in the text is selected and shown when the chapter opens. */
  reveal?: string;
}

export const DEFAULT_LANGUAGE = "es-MX";

function readText(editor: Editor): ChapterText {
  return { html: chapterHtml(editor.state.doc), wordCount: countWords(editor.state.doc) };
}

function leaveFullscreen(message: string | null): void {
  setFullscreen(false).catch((error: unknown) => {
    if (message !== null) console.error(message, error);
  });
}

export function ChapterEditor(props: ChapterEditorProps) {
  const { showToast } = useModals();
  const session = useChapterSession(Number(props.novel.id), Number(props.chapterId), {
    onChapterSaved: props.onChapterSaved,
    showToast,
  });

  if (session.state === "loading") return <EditorLoading />;
  if (session.state === "missing") return <EditorNotice message="Capítulo no encontrado" onBack={props.onClose} />;
  return <LoadedEditor {...props} session={session} />;
}

type Ready = Extract<ChapterSession, { state: "ready" }>;

function LoadedEditor({ novel, onClose, showWorkspaceToast, reveal, session }: ChapterEditorProps & { session: Ready }) {
  const { chapter, saver, updateChapterMetadata } = session;
  const { showToast } = useModals();
  const toast = useCallback(
    (message: string, kind?: ToastKind) => (showWorkspaceToast ? showWorkspaceToast(message, kind) : showToast(message, kind ?? "success")),
    [showWorkspaceToast, showToast],
  );
  const lexicon = useLexicon(Number(novel.id), toast);
  const cast = useNovelCast(Number(novel.id));
  const notebook = useNotebook(chapter.id);
  const [initialHtml] = useState(() => chapter.content ?? "");
  const [panel, setPanel] = useState<SurfacePanel | null>(null);
  const [focusMode, setFocusMode] = useState(false);
  const [zen, setZen] = useState(false);
  const [side, setSide] = useSidePanel(novel.id);

  const editor = useChapterDocument({
    initialHtml,
    language: novel.language || DEFAULT_LANGUAGE,
    lexiconWords: lexicon.words,
    onChange: (changed) => saver.changed(() => readText(changed)),
  });

  const ai = useChapterAi({
    chapter,
    cast,
    lexiconWords: lexicon.words,
    toast,
    updateChapterMetadata,
    replaceDocument: (html) => editor?.commands.setContent(html, { emitUpdate: true }),
  });

  const revealed = useRef(false);
  useEffect(() => {
    if (editor === null || reveal === undefined || revealed.current) return;
    revealed.current = true;
    revealFirstMatch(editor, reveal);
  }, [editor, reveal]);

  // The pending save outlives the editor: it keeps the text shown at closing and runs on time.
  useEffect(() => () => saver.detach(), [saver]);

  const enterZen = () => {
    setFullscreen(true).catch(logFailure("OS Fullscreen not supported"));
    setZen(true);
  };
  const leaveZen = () => {
    leaveFullscreen("OS Fullscreen revert not supported");
    setZen(false);
  };
  const back = () => {
    leaveFullscreen(null);
    onClose();
  };

  const focusText = (event: MouseEvent<HTMLDivElement>) => {
    if (editor === null || (event.target as HTMLElement).closest(".ProseMirror, input, textarea, button, a")) return;
    event.preventDefault();
    editor.commands.focus("end");
  };

  const addSelectionToLexicon = () => {
    if (editor === null) return;
    const text = selectedText(editor);
    if (text !== "") void lexicon.add(text);
  };

  const title = chapter.title ?? "";
  const closePanel = () => setPanel(null);

  return (
    <Shell>
      <div className="flex min-w-0 flex-1 flex-col">
        <AnimatePresence initial={false}>
          {zen ? null : (
            <motion.header
              key="top-bar"
              initial={{ y: -64, opacity: 0 }}
              animate={{ y: 0, opacity: 1 }}
              exit={{ y: -64, opacity: 0 }}
              transition={{ duration: 0.25 }}
            >
              <TopBar
                novelTitle={novel.title}
                chapterTitle={title}
                openTab={side.open ? side.tab : null}
                onBack={back}
                onZen={enterZen}
                onAi={() => setSide(openOnAi())}
                onSettings={() => setSide(toggleSettings(side))}
                onFinish={onClose}
              />
            </motion.header>
          )}
        </AnimatePresence>

        <div className="flex min-h-0 flex-1 items-start px-4 pt-4">
          <section
            aria-label="Superficie de escritura"
            className={cn("glass-panel writing-surface relative flex w-full flex-col overflow-hidden rounded-2xl", focusMode && "focus-mode")}
            style={{ height: zen ? "calc(100vh - 100px)" : "calc(100vh - 180px)" }}
          >
            {editor === null ? null : (
              <Toolbar
                editor={editor}
                panel={panel}
                focusMode={focusMode}
                onTogglePanel={(pressed) => setPanel(toggleSurfacePanel(panel, pressed))}
                onToggleFocusMode={() => setFocusMode((on) => !on)}
                onAddSelectionToLexicon={addSelectionToLexicon}
                className={cn(focusMode && "absolute inset-x-0 top-0 z-10 bg-background/95 opacity-0 transition-opacity hover:opacity-100 focus-within:opacity-100")}
              />
            )}
            <div className="flex min-h-0 flex-1">
              <div className="min-w-0 flex-1 cursor-text overflow-y-auto" onMouseDown={focusText}>
                <div className={cn("mx-auto max-w-3xl px-10 pt-10", focusMode && "max-w-2xl px-24 pt-[25vh]")}>
                  {focusMode ? null : <p className="mb-2 text-xs font-bold uppercase tracking-[0.2em] text-brand">Capítulo Actual</p>}
                  <input
                    aria-label="Título del capítulo"
                    value={title}
                    placeholder="Sin título..."
                    onChange={(event) => updateChapterMetadata("title", event.target.value)}
                    className={cn(
                      "w-full bg-transparent font-display text-4xl font-bold text-white outline-none placeholder:text-white/20",
                      focusMode && "text-center text-5xl opacity-50 transition-opacity hover:opacity-100 focus:opacity-100",
                    )}
                  />
                  {focusMode ? null : <div className="my-6 h-px w-24 bg-white/15" />}
                  <div className={cn(focusMode && "mt-10")}>{editor === null ? null : <EditorContent editor={editor} />}</div>
                </div>
              </div>
              <AnimatePresence>
                {panel === "notebook" ? <NotebookPanel key="notebook" notebook={notebook} onClose={closePanel} /> : null}
                {panel === "versions" ? (
                  <VersionHistoryPanel
                    key="versions"
                    chapterId={chapter.id}
                    currentHtml={() => (editor === null ? "" : chapterHtml(editor.state.doc))}
                    replaceHtml={(html) => editor?.commands.setContent(html, { emitUpdate: true })}
                    onClose={closePanel}
                  />
                ) : null}
                {panel === "reference" ? <QuickReferencePanel key="reference" cast={cast} onClose={closePanel} /> : null}
              </AnimatePresence>
            </div>
            <footer
              className={cn(
                "flex items-center justify-end border-t border-white/10 px-5 py-2 text-xs text-white/50",
                focusMode && "absolute inset-x-0 bottom-0 bg-background/95 opacity-0 transition-opacity hover:opacity-100",
              )}
            >
              {editor === null ? null : <LiveWordCount editor={editor} />}
            </footer>
          </section>
        </div>
      </div>

      <AnimatePresence initial={false}>
        {side.open && !zen ? (
          <motion.aside
            key="side-panel"
            aria-label="Panel del capítulo"
            initial={{ width: 0, opacity: 0 }}
            animate={{ width: 320, opacity: 1 }}
            exit={{ width: 0, opacity: 0 }}
            transition={{ type: "spring", stiffness: 260, damping: 30 }}
            className="shrink-0 overflow-hidden border-l border-white/10 bg-surface/40"
          >
            <SidePanel
              tab={side.tab}
              onTab={(tab) => setSide({ open: true, tab })}
              details={
                <DetailsTab
                  chapter={chapter}
                  cast={cast}
                  updateChapterMetadata={updateChapterMetadata}
                  autoSummary={{ busy: ai.summarising, run: ai.summarise }}
                />
              }
              ai={<AiTab ai={ai} />}
              lexicon={<LexiconTab lexicon={lexicon} />}
            />
          </motion.aside>
        ) : null}
      </AnimatePresence>

      {/* Bottom right: at the top it would cover the tool bar's "Guardado" badge. */}
      {zen ? (
        <button
          type="button"
          title="Salir del Modo Zen"
          aria-label="Salir del Modo Zen"
          onClick={leaveZen}
          className="fixed bottom-4 right-4 z-[70] flex h-11 w-11 items-center justify-center rounded-full bg-brand/20 text-brand shadow-lg backdrop-blur transition hover:bg-brand/30"
        >
          <Zap size={18} />
        </button>
      ) : null}
    </Shell>
  );
}
