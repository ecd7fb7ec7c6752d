// Driving the chapter editor in the page: open a chapter from the workspace, type, wait for saves.
import type { Page } from "playwright-core";

/** Opens the novel's workspace and the chapter with that title in the editor. */
export async function openChapter(page: Page, baseUrl: string, novelId: number, chapterTitle: string): Promise<void> {
  await page.goto(`${baseUrl}/novelas/editor?id=${novelId}`);
  const card = page.getByTestId("chapter-card").filter({ has: page.getByRole("heading", { name: chapterTitle, exact: true }) });
  await card.click();
  await page.getByLabel("Título del capítulo").waitFor();
  await page.locator(".ProseMirror").waitFor();
}

/** Puts the caret at the end of the text and types there. */
export async function typeAtEnd(page: Page, text: string): Promise<void> {
  const surface = page.locator(".ProseMirror");
  await surface.click();
  await page.keyboard.press("Control+End");
  await page.keyboard.type(text);
}

/** Types paragraphs, pressing Enter between them. */
export async function typeParagraphs(page: Page, paragraphs: string[]): Promise<void> {
  await typeAtEnd(page, paragraphs[0] ?? "");
  for (const paragraph of paragraphs.slice(1)) {
    await page.keyboard.press("Enter");
    await page.keyboard.type(paragraph);
  }
}

export function editorHtml(page: Page): Promise<string> {
  return page.locator(".ProseMirror").evaluate((element) => (element as HTMLElement & { editor: { getHTML(): string } }).editor.getHTML());
}

/** Selects the first occurrence of the text inside the editor. */
export async function selectText(page: Page, text: string): Promise<void> {
  await page.locator(".ProseMirror").evaluate((element, wanted) => {
    const editor = (element as HTMLElement & { editor: { state: { doc: { descendants(f: (n: { isText: boolean; text?: string }, pos: number) => void): void } }; commands: { setTextSelection(r: { from: number; to: number }): void; focus(): void } } }).editor;
    let found: { from: number; to: number } | null = null;
    editor.state.doc.descendants((node, pos) => {
      const at = node.isText ? (node.text ?? "").indexOf(wanted) : -1;
      if (found === null && at >= 0) found = { from: pos + at, to: pos + at + wanted.length };
    });
    if (found === null) throw new Error(`no "${wanted}" in the text`);
    editor.commands.focus();
    editor.commands.setTextSelection(found);
  }, text);
}
