// @vitest-environment jsdom
// The dialog on the fallback store (jsdom has no worker: the page reads the file itself): a file through
// the preview into a new novel, and a refused file that leaves the store as it was.
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fallbackStorage } from "@/data/fallback/storage";
import { getChapters } from "@/data/stores/chapters";
import { getNovels } from "@/data/stores/novels";
import { withFrame } from "@/frame/testing/frameTestKit";
import { chapterFormat } from "@/novels/shared/chapterFormat";
import { ImportDialog } from "./ImportDialog";

// Reading and converting in jsdom is slow; the page does it in a worker.
const SLOW = { timeout: 20_000 };
const storeText = () => JSON.stringify(Array.from({ length: localStorage.length }, (_, i) => localStorage.key(i) ?? "").sort().map((key) => [key, localStorage.getItem(key)]));

function open(onImported = vi.fn()) {
  render(withFrame(<ImportDialog isOpen onClose={() => undefined} format={chapterFormat()} into={{ kind: "new" }} allowManuskript onImported={onImported} />));
  return onImported;
}

describe("the import dialog", () => {
  beforeEach(() => fallbackStorage().clear());
  afterEach(cleanup);

  it("takes a file through the preview into a new novel", async () => {
    const onImported = open();
    const text = "# La marea\n\nUna novela breve.\n\n## Uno\n\nPrimera *noche*.\n\n## Dos\n\nSegunda noche.";
    await userEvent.upload(screen.getByTestId("import-file"), new File([text], "marea.md", { type: "text/markdown" }));
    await waitFor(() => expect(screen.getByTestId("import-totals").textContent).toBe("2 capítulos · 4 palabras"), SLOW);
    expect(screen.getByText("El párrafo antes del primer capítulo será la descripción de la novela.")).toBeTruthy();
    await userEvent.clear(screen.getByLabelText("Título del capítulo 2"));
    await userEvent.type(screen.getByLabelText("Título del capítulo 2"), "Final");
    await userEvent.click(screen.getByRole("button", { name: "Importar 2 capítulos" }));
    await waitFor(() => expect(onImported).toHaveBeenCalled(), SLOW);
    const [novel] = await getNovels();
    expect(novel).toMatchObject({ title: "La marea", description: "Una novela breve." });
    expect((await getChapters(novel?.id ?? 0)).map((c) => [c.title, c.content, c.word_count, c.order_index])).toEqual([
      ["Uno", "<p>Primera <em>noche</em>.</p>", 2, 1],
      ["Final", "<p>Segunda noche.</p>", 2, 2],
    ]);
  });

  it.each([
    ["cuento.doc", "application/msword", "\u00d0\u00cf\u0011\u00e0 antiguo", /\.doc de Word antiguos/],
    ["libro.epub", "application/epub+zip", "no es un zip", /EPUB válido/],
    ["dibujo.png", "image/png", "PNG", /no se puede importar/],
  ])("refuses %s with its reason and stores nothing", async (name, type, content, message) => {
    const before = storeText();
    const onImported = open();
    const bytes = Uint8Array.from(content, (c) => c.charCodeAt(0));
    await userEvent.upload(screen.getByTestId("import-file"), new File([bytes], name, { type }), { applyAccept: false });
    await waitFor(() => expect(screen.getByRole("alert").textContent).toMatch(message), SLOW);
    expect(screen.getByText("No se ha guardado nada.")).toBeTruthy();
    expect(storeText()).toBe(before);
    expect(await getNovels()).toEqual([]);
    expect(onImported).not.toHaveBeenCalled();
  });
});
