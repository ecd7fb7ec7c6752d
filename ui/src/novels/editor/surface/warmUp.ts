// The first chapter opened in a page took about 100 ms longer than the next ones in the real window: the
// script engine compiles the editor's code the first time it runs. An editor made and thrown away while the
// chapter list is idle does that work before the writer's click.
import { Editor } from "@tiptap/core";
import { chapterHtml } from "../chapterHtml";
import { countWords } from "../wordCount";
import { chapterExtensions } from "./chapterExtensions";
import { whenIdle } from "./whenIdle";

const SAMPLE = "<h2>Uno</h2><p>Había una <em>vez</em> un <strong>reino</strong>.</p><blockquote><p>—Nada.</p></blockquote><ul><li><p>Sí</p></li></ul>";

let warmed = false;

/** Once per page, when the page is idle; gives a cancel for a page that goes away first. */
export function warmUpChapterEditor(): () => void {
  if (warmed) return () => undefined;
  return whenIdle(() => {
    if (warmed) return true;
    warmed = true;
    const editor = new Editor({ injectCSS: false, extensions: chapterExtensions(["reino"]), content: SAMPLE });
    try {
      editor.commands.insertContentAt(editor.state.doc.content.size - 1, " Fin.");
      countWords(editor.state.doc);
      chapterHtml(editor.state.doc);
    } finally {
      editor.destroy();
    }
    return true;
  });
}

/**
 * A chapter editor exists: the code is compiled, and throwing an editor away now would reset shared state the
 * open one uses (the link recogniser's tables).
 */
export function chapterEditorMade(): void {
  warmed = true;
}

/** For tests: lets the next call warm up again. */
export function resetWarmUpForTests(): void {
  warmed = false;
}
