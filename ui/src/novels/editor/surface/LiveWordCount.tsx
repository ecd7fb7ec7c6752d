// The bottom bar's live count. Counting is incremental (see wordCount.ts) and the display follows at most
// once per frame, so long chapters type as lightly as short ones.
import type { Editor } from "@tiptap/core";
import { useEffect, useState } from "react";
import { countWords } from "../wordCount";

export function LiveWordCount({ editor }: { editor: Editor }) {
  const [count, setCount] = useState(() => countWords(editor.state.doc));

  useEffect(() => {
    let frame: number | null = null;
    const refresh = () => {
      if (frame !== null) return;
      frame = requestAnimationFrame(() => {
        frame = null;
        if (!editor.isDestroyed) setCount(countWords(editor.state.doc));
      });
    };
    setCount(countWords(editor.state.doc));
    editor.on("update", refresh);
    return () => {
      editor.off("update", refresh);
      if (frame !== null) cancelAnimationFrame(frame);
    };
  }, [editor]);

  return (
    <span data-testid="word-count">
      <strong className="font-semibold text-white/80">{count}</strong> Palabras
    </span>
  );
}
