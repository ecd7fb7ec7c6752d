// The chapter's AI aids: the auto-summary of the details tab and the style tools of the AI tab. Their state
// lives with the editor, so a call keeps running (and its answer waits) while the writer looks at another tab.
import { useRef, useState } from "react";
import { AI_PROMPTS, analyzeText, sanitizeAnswerHtml, stripAnswerFence } from "@/ai";
import type { Character } from "@/data/records";
import type { ToastKind } from "../lexicon/useLexicon";
import type { OpenChapter, UpdateChapterMetadata } from "../openChapter";
import {
  AI_AID_TEXTS, canAnalyseStyle, canSummarise, failureMessage, sceneCharacters, STYLE_TOOLS, toolPrompt,
  type StyleTool, type StyleToolId,
} from "./aiAidsRules";

export type StyleToolsState =
  | { state: "list" }
  | { state: "running"; tool: StyleTool }
  | { state: "answer"; tool: StyleTool; answer: string };

export interface ChapterAiInput {
  chapter: OpenChapter;
  cast: readonly Character[];
  lexiconWords: readonly string[];
  toast: (message: string, kind?: ToastKind) => void;
  updateChapterMetadata: UpdateChapterMetadata;
  /** Replaces the editor's whole document as an ordinary edit (saved, counted, undoable). */
  replaceDocument: (html: string) => void;
}

export interface ChapterAi {
  summarising: boolean;
  summarise: () => void;
  tools: StyleToolsState;
  runTool: (id: StyleToolId) => void;
  closeAnswer: () => void;
  /** "Aplicar al Editor": the shown correction, sanitised, becomes the chapter's text. */
  applyCorrection: () => void;
}

export function useChapterAi(input: ChapterAiInput, analyze: typeof analyzeText = analyzeText): ChapterAi {
  const [summarising, setSummarising] = useState(false);
  const [tools, setTools] = useState<StyleToolsState>({ state: "list" });
  const latest = useRef(input);
  latest.current = input;
  const busy = useRef({ summary: false, tool: false });

  const summarise = () => {
    const { chapter, toast, updateChapterMetadata } = latest.current;
    const html = chapter.content ?? "";
    if (busy.current.summary) return;
    if (!canSummarise(html)) {
      toast(AI_AID_TEXTS.summaryTooShort, "error");
      return;
    }
    busy.current.summary = true;
    setSummarising(true);
    void (async () => {
      try {
        const answer = (await analyze(html, AI_PROMPTS.CHAPTER_SUMMARY)).trim();
        if (answer === "") throw new Error(AI_AID_TEXTS.summaryEmpty);
        updateChapterMetadata("summary", answer);
        toast(AI_AID_TEXTS.summaryDone, "success");
      } catch (error) {
        console.error("Auto-Summary Error:", error);
        latest.current.toast(failureMessage(error, AI_AID_TEXTS.summaryFailed), "error");
      } finally {
        busy.current.summary = false;
        setSummarising(false);
      }
    })();
  };

  const runTool = (id: StyleToolId) => {
    const { chapter, cast, lexiconWords, toast } = latest.current;
    const tool = STYLE_TOOLS.find((entry) => entry.id === id);
    const html = chapter.content ?? "";
    if (tool === undefined || busy.current.tool) return;
    if (!canAnalyseStyle(html)) {
      toast(AI_AID_TEXTS.styleTooShort, "error");
      return;
    }
    const prompt = toolPrompt(id, {
      scene: sceneCharacters(cast, chapter.characters),
      objective: chapter.objective,
      lexiconWords,
    });
    busy.current.tool = true;
    setTools({ state: "running", tool });
    void (async () => {
      try {
        const answer = stripAnswerFence(await analyze(html, prompt));
        setTools({ state: "answer", tool, answer });
      } catch (error) {
        console.error("AI Analysis Error:", error);
        latest.current.toast(failureMessage(error, AI_AID_TEXTS.styleFailed), "error");
        setTools({ state: "list" });
      } finally {
        busy.current.tool = false;
      }
    })();
  };

  const applyCorrection = () => {
    if (tools.state !== "answer" || tools.tool.id !== "spellcheck") return;
    latest.current.replaceDocument(sanitizeAnswerHtml(tools.answer));
    latest.current.toast(AI_AID_TEXTS.correctionApplied, "success");
    setTools({ state: "list" });
  };

  return { summarising, summarise, tools, runTool, closeAnswer: () => setTools({ state: "list" }), applyCorrection };
}
