// The rich-text editor of one chapter. Its content is set once, from the stored HTML; later changes of the
// lexicon or the language refresh the marks and the attributes without touching the text.
import type { Editor } from "@tiptap/core";
import { useEditor } from "@tiptap/react";
import { tokenize } from "linkifyjs";
import { useEffect, useMemo, useRef } from "react";
import { prepareChapterHtml } from "../chapterHtml";
import { showLexiconWords } from "../lexicon/lexiconMarks";
import { chapterExtensions } from "./chapterExtensions";
import { chapterEditorMade } from "./warmUp";
import { whenIdle } from "./whenIdle";

export interface ChapterDocumentOptions {
  initialHtml: string;
  language: string;
  lexiconWords: readonly string[];
  /** Every change of the document; kept light, the save takes the text later. */
  onChange: (editor: Editor) => void;
}

function textAttributes(language: string): Record<string, string> {
  return { class: "chapter-text", lang: language, spellcheck: "true" };
}

export function useChapterDocument({ initialHtml, language, lexiconWords, onChange }: ChapterDocumentOptions): Editor | null {
  const onChangeRef = useRef(onChange);
  onChangeRef.current = onChange;
  const firstWords = useRef(lexiconWords);

  // Stable options: the editor compares them on every render and re-applies any that differ.
  const extensions = useMemo(() => chapterExtensions(firstWords.current), []);
  const editorProps = useMemo(() => ({ attributes: textAttributes(language) }), [language]);

  const editor = useEditor({
    // Its base styles come from editorBase.css: the page's policy refuses a <style> made at run time.
    injectCSS: false,
    extensions,
    content: initialHtml,
    editorProps,
    immediatelyRender: true,
    shouldRerenderOnTransaction: false,
    onUpdate: ({ editor: changed }) => onChangeRef.current(changed),
  });

  // Work the typing path must not pay for, done while the page is idle: the HTML of the blocks the next
  // save writes (all of them once a chapter is opened or replaced, then the block being typed in), and
  // the link recogniser's tables, which each new editor resets and which were otherwise built on the first
  // space typed.
  useEffect(() => {
    if (editor === null) return;
    chapterEditorMade();
    let pending: (() => void) | null = null;
    const prepare = () => {
      pending ??= whenIdle((timeLeft) => {
        const done = editor.isDestroyed || prepareChapterHtml(editor.state.doc, timeLeft);
        if (done) pending = null;
        return done;
      });
    };
    const stopLinks = whenIdle(() => {
      tokenize("");
      return true;
    });
    prepare();
    editor.on("update", prepare);
    return () => {
      editor.off("update", prepare);
      pending?.();
      stopLinks();
    };
  }, [editor]);

  useEffect(() => {
    if (editor === null || editor.isDestroyed) return;
    if (lexiconWords === firstWords.current) return;
    firstWords.current = lexiconWords;
    showLexiconWords(editor.view, lexiconWords);
  }, [editor, lexiconWords]);

  return editor;
}
