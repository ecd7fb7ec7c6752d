// @vitest-environment jsdom
import { cleanup, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { useState } from "react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { withFrame } from "../frame/testing/frameTestKit";
import { ExportDialog } from "./ExportDialog";
import type { ExportRequest } from "./request";
import type { ExportableNovel, ExportChoices } from "./runExport";

afterEach(cleanup);

const NOVEL: ExportableNovel = { id: 3, title: "La Sombra", description: null, image: "/docs/Inkwarden/novels/3/cover_1.png" };
const CHAPTERS = [{ title: "Uno", content: "<p>a</p>", order_index: 1 }];

type Write = (request: ExportRequest, choices: ExportChoices) => Promise<boolean>;

function renderDialog(options: { novel?: typeof NOVEL | null; write?: Write; loadChapters?: () => Promise<typeof CHAPTERS> } = {}) {
  const write = vi.fn<Write>(options.write ?? (async () => true));
  const loadChapters = vi.fn(options.loadChapters ?? (async () => CHAPTERS));
  const onClose = vi.fn();
  function Host() {
    const [open, setOpen] = useState(true);
    return (
      <>
        <button type="button" onClick={() => setOpen(true)}>abrir</button>
        <ExportDialog
          isOpen={open}
          onClose={() => {
            onClose();
            setOpen(false);
          }}
          novel={options.novel === undefined ? NOVEL : options.novel}
          loadChapters={loadChapters}
          write={write}
        />
      </>
    );
  }
  render(withFrame(<Host />));
  return { write, loadChapters, onClose };
}

const format = (name: RegExp) => userEvent.click(screen.getByRole("button", { name }));
const switchNamed = (name: string) => screen.queryByRole("switch", { name });
const start = () => userEvent.click(screen.getByRole("button", { name: "Comenzar Exportación" }));

describe("export dialog", () => {
  it("shows nothing without a novel", () => {
    renderDialog({ novel: null });
    expect(screen.queryByRole("dialog")).toBeNull();
  });

  it.each([
    [/^PDF/, true, true, true],
    [/^Word/, true, true, true],
    [/^E-Book/, true, false, false],
    [/^Texto/, false, false, false],
    [/^Markdown/, false, false, false],
  ])("format %s: cover %s, page toggles %s, page formats %s", async (name, cover, toggles, formats) => {
    renderDialog();
    await format(name);
    expect(switchNamed("Incluir Portada del Proyecto") !== null).toBe(cover);
    expect(switchNamed("Salto de página por capítulo") !== null).toBe(toggles);
    expect(switchNamed("Incluir numeración de páginas") !== null).toBe(toggles);
    expect(screen.queryByText("Dimensiones de Impresión") !== null).toBe(formats);
  });

  it("without a cover the cover toggle shows off, explains why and does not change", async () => {
    renderDialog({ novel: { ...NOVEL, image: null } });
    const toggle = switchNamed("Incluir Portada del Proyecto")!;
    expect(toggle.getAttribute("aria-checked")).toBe("false");
    expect(screen.getByText("No se ha definido una portada en la configuración.")).toBeTruthy();
    await userEvent.click(toggle);
    expect(toggle.getAttribute("aria-checked")).toBe("false");
  });

  it("the page format line follows the choice", async () => {
    renderDialog();
    expect(screen.getByText("Formato estándar para documentos compartibles.")).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: 'Formato Novela (6" x 9")' }));
    expect(screen.getByText("Ajusta márgenes y tipografía para impresión directa.")).toBeTruthy();
  });

  it("hands the choices to the writer, toasts its message and closes", async () => {
    const { write, loadChapters, onClose } = renderDialog();
    await format(/^Word/);
    await userEvent.click(switchNamed("Salto de página por capítulo")!);
    await userEvent.click(switchNamed("Incluir Portada del Proyecto")!);
    await userEvent.click(screen.getByRole("button", { name: 'Formato Novela (6" x 9")' }));
    await start();
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    expect(loadChapters).toHaveBeenCalledWith(3);
    const [request, choices] = write.mock.calls[0]!;
    expect(request.chapters).toEqual(CHAPTERS);
    expect(request.novel).toMatchObject({ id: 3, title: "La Sombra", includeCover: false });
    expect(choices).toEqual({ format: "docx", pageFormat: "novel", includeCover: false, pageBreak: false, pageNumbers: true });
    expect(await screen.findByText("¡Documento Word listo y descargado!")).toBeTruthy();
  });

  it("a writer that answers false closes the dialog without a message", async () => {
    const { onClose } = renderDialog({ write: async () => false });
    await format(/^E-Book/);
    await start();
    await waitFor(() => expect(onClose).toHaveBeenCalledTimes(1));
    expect(screen.queryByText("¡EPUB creado con éxito!")).toBeNull();
  });

  it("a failure is logged, leaves the dialog open and ends the busy state", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    let fail: (e: Error) => void = () => {};
    const { onClose } = renderDialog({ write: () => new Promise((_, reject) => (fail = reject)) });
    await start();
    const busy = await screen.findByRole("button", { name: "Generando archivo..." });
    expect((busy as HTMLButtonElement).disabled).toBe(true);
    fail(new Error("sin papel"));
    expect(await screen.findByRole("button", { name: "Comenzar Exportación" })).toBeTruthy();
    expect(onClose).not.toHaveBeenCalled();
    expect(error).toHaveBeenCalledWith("Export failed", expect.any(Error));
  });

  it("keeps the choices when opened again", async () => {
    renderDialog();
    await format(/^Markdown/);
    await start();
    await waitFor(() => expect(screen.queryByRole("dialog")).toBeNull());
    await userEvent.click(screen.getByRole("button", { name: "abrir" }));
    expect((await screen.findByRole("button", { name: /^Markdown/ })).getAttribute("aria-pressed")).toBe("true");
  });
});
