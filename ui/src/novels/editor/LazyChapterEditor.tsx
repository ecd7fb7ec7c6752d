// The editor's code (the rich-text engine, its panels and styles) is about half of the workspace's
// scripts. The chapter list draws without it; the code loads once the list is drawn, so the first click
// on a chapter does not wait for it either.
import { useEffect, useState } from "react";
import { logFailure } from "@/frame/failures";
import type { ChapterEditorProps } from "./ChapterEditor";
import { EditorLoading, EditorNotice } from "./EditorShell";

type EditorCode = typeof import("./editorCode");

const logLoadFailure = logFailure("Error loading the chapter editor:");

let loaded: EditorCode | null = null;
let loading: Promise<EditorCode> | null = null;

function loadEditorCode(): Promise<EditorCode> {
  loading ??= import("./editorCode").then(
    (code) => (loaded = code),
    (error: unknown) => {
      loading = null; // the next opening tries again
      throw error;
    },
  );
  return loading;
}

type CodeState = { state: "loading" } | { state: "ready"; code: EditorCode } | { state: "failed" };

/** A chapter was opened: a warm-up still to come would only hold up its editor. */
let editorWanted = false;

// Not a suspending lazy component: a fallback, once shown, holds the editor back for a while after its
// code has arrived.
export function ChapterEditor(props: ChapterEditorProps) {
  const [code, setCode] = useState<CodeState>(() => (loaded !== null ? { state: "ready", code: loaded } : { state: "loading" }));
  const waiting = code.state === "loading";
  useEffect(() => {
    editorWanted = true;
    if (!waiting) return;
    let gone = false;
    loadEditorCode().then(
      (arrived) => !gone && setCode({ state: "ready", code: arrived }),
      (error: unknown) => {
        logLoadFailure(error);
        if (!gone) setCode({ state: "failed" });
      },
    );
    return () => {
      gone = true;
    };
  }, [waiting]);

  if (code.state === "loading") return <EditorLoading />;
  if (code.state === "failed") return <EditorNotice message="No se pudo abrir el editor" onBack={props.onClose} />;
  const Editor = code.code.ChapterEditor;
  return <Editor {...props} />;
}

/**
 * Loads the editor's code now, then compiles it with a throw-away editor when the page is idle, unless a
 * chapter was opened meanwhile. The cancel stops the warm-up only: the code, once asked for, stays loaded.
 */
export function warmUpChapterEditor(): () => void {
  let cancelled = false;
  let cancelWarmUp = () => undefined as void;
  loadEditorCode().then((code) => {
    if (!cancelled && !editorWanted) cancelWarmUp = code.warmUpChapterEditor();
  }, logLoadFailure);
  return () => {
    cancelled = true;
    cancelWarmUp();
  };
}
