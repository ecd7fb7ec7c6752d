// The editor's code (the rich-text engine, its panels and styles) is about half of the workspace's
// scripts. The chapter list draws without it; the code loads once the list is idle, so the first click
// on a chapter does not wait for it either.
import { lazy, Suspense } from "react";
import { logFailure } from "@/frame/failures";
import type { ChapterEditorProps } from "./ChapterEditor";
import { EditorLoading } from "./EditorShell";
import { whenIdle } from "./surface/whenIdle";

const loadEditorCode = () => import("./editorCode");

const Editor = lazy(() => loadEditorCode().then((code) => ({ default: code.ChapterEditor })));

export function ChapterEditor(props: ChapterEditorProps) {
  return (
    <Suspense fallback={<EditorLoading />}>
      <Editor {...props} />
    </Suspense>
  );
}

/** Loads the editor's code and compiles it with a throw-away editor, when the page is idle; gives a cancel. */
export function warmUpChapterEditor(): () => void {
  let cancelled = false;
  let cancelWarmUp = () => undefined as void;
  const cancelIdle = whenIdle(() => {
    loadEditorCode().then((code) => {
      if (!cancelled) cancelWarmUp = code.warmUpChapterEditor();
    }, logFailure("Error loading the chapter editor:"));
    return true;
  });
  return () => {
    cancelled = true;
    cancelIdle();
    cancelWarmUp();
  };
}
