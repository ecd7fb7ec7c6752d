// @vitest-environment jsdom
import { act, cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, describe, expect, it, vi } from "vitest";
import { useModals, type ModalsApi } from "../modals/ModalProvider";
import { withFrame } from "../testing/frameTestKit";
import { NovelDialog } from "./NovelDialog";

afterEach(cleanup);

/** Renders the frame's providers and hands back the modal manager. */
function renderModals(): ModalsApi {
  let api: ModalsApi | null = null;
  function Grab() {
    api = useModals();
    return null;
  }
  render(withFrame(<Grab />));
  if (api === null) throw new Error("no modal manager");
  return api;
}

const dialog = () => screen.queryByRole("dialog");
const closeWays = {
  cancel: () => userEvent.click(screen.getByRole("button", { name: "Cancelar" })),
  "close button": () => userEvent.click(screen.getByRole("button", { name: "Cerrar" })),
  backdrop: () => userEvent.click(screen.getByTestId("dialog-backdrop")),
};

describe("confirmation dialog", () => {
  it("shows the danger look and the default texts when no kind is given", async () => {
    const modals = renderModals();
    act(() => modals.openConfirmation({ title: "¿Borrar capítulo?", message: "No se puede deshacer.", onConfirm: vi.fn() }));
    expect(await screen.findByText("Confirmación Requerida")).toBeTruthy();
    expect(screen.getByText("No se puede deshacer.")).toBeTruthy();
    expect(dialog()?.querySelector("[data-kind]")?.getAttribute("data-kind")).toBe("danger");
    expect(screen.getByRole("button", { name: "Confirmar" })).toBeTruthy();
    expect(screen.getByRole("button", { name: "Cancelar" })).toBeTruthy();
  });

  it("runs onConfirm once and then closes", async () => {
    const modals = renderModals();
    const onConfirm = vi.fn(() => expect(dialog()).not.toBeNull());
    act(() => modals.openConfirmation({ title: "T", message: "M", confirmText: "Eliminar", onConfirm }));
    await userEvent.click(await screen.findByRole("button", { name: "Eliminar" }));
    expect(onConfirm).toHaveBeenCalledTimes(1);
    await waitFor(() => expect(dialog()).toBeNull());
  });

  it.each(Object.keys(closeWays) as (keyof typeof closeWays)[])("closes by %s without running anything", async (way) => {
    const modals = renderModals();
    const onConfirm = vi.fn();
    act(() => modals.openConfirmation({ title: "T", message: "M", onConfirm }));
    await screen.findByRole("dialog");
    await closeWays[way]();
    await waitFor(() => expect(dialog()).toBeNull());
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it("takes new options as a whole at each opening", async () => {
    const modals = renderModals();
    act(() => modals.openConfirmation({ title: "A", message: "M", confirmText: "Archivar", type: "info", onConfirm: vi.fn() }));
    expect(dialog()?.querySelector("[data-kind]")?.getAttribute("data-kind")).toBe("info");
    await closeWays.cancel();
    act(() => modals.openConfirmation({ title: "B", message: "M", type: "warning", onConfirm: vi.fn() }));
    expect(await screen.findByRole("button", { name: "Confirmar" })).toBeTruthy();
    expect(dialog()?.querySelector("[data-kind]")?.getAttribute("data-kind")).toBe("warning");
  });
});

describe("prompt dialog", () => {
  it("starts with the default value and focuses the field", async () => {
    const modals = renderModals();
    act(() => modals.openPrompt({ title: "Renombrar", defaultValue: "Capítulo 1", placeholder: "Nombre", onConfirm: vi.fn() }));
    const field = await screen.findByPlaceholderText("Nombre");
    expect((field as HTMLInputElement).value).toBe("Capítulo 1");
    await waitFor(() => expect(document.activeElement).toBe(field));
  });

  it.each([
    { typed: "Nuevo nombre", passed: "Nuevo nombre" },
    { typed: "", passed: "" },
  ])("Enter confirms with $passed and closes", async ({ typed, passed }) => {
    const modals = renderModals();
    const onConfirm = vi.fn();
    act(() => modals.openPrompt({ title: "Renombrar", defaultValue: "Viejo", placeholder: "Nombre", onConfirm }));
    const field = await screen.findByPlaceholderText("Nombre");
    await userEvent.clear(field);
    await userEvent.type(field, `${typed}{Enter}`);
    expect(onConfirm).toHaveBeenCalledWith(passed);
    await waitFor(() => expect(dialog()).toBeNull());
  });

  it("Escape closes without confirming", async () => {
    const modals = renderModals();
    const onConfirm = vi.fn();
    act(() => modals.openPrompt({ title: "Renombrar", placeholder: "Nombre", onConfirm }));
    await userEvent.type(await screen.findByPlaceholderText("Nombre"), "abc{Escape}");
    await waitFor(() => expect(dialog()).toBeNull());
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it.each(Object.keys(closeWays) as (keyof typeof closeWays)[])("closes by %s without confirming", async (way) => {
    const modals = renderModals();
    const onConfirm = vi.fn();
    act(() => modals.openPrompt({ title: "Renombrar", onConfirm }));
    await screen.findByRole("dialog");
    await closeWays[way]();
    await waitFor(() => expect(dialog()).toBeNull());
    expect(onConfirm).not.toHaveBeenCalled();
  });

  it("offers the eight connection colours and keeps the choice from one opening to the next", async () => {
    const modals = renderModals();
    const onConfirmWithColor = vi.fn();
    const onConfirm = vi.fn();
    const open = () =>
      act(() =>
        modals.openPrompt({ title: "Conexión", showColorOptions: true, placeholder: "Etiqueta", onConfirm, onConfirmWithColor }),
      );
    open();
    expect(await screen.findByText("Color de la conexión")).toBeTruthy();
    const swatches = screen.getAllByRole("radio");
    expect(swatches.map((s) => s.getAttribute("aria-label"))).toEqual([
      "#ec4899", "#3b82f6", "#10b981", "#f59e0b", "#8b5cf6", "#ef4444", "#06b6d4", "#ffffff",
    ]);
    expect(screen.getByRole("radio", { checked: true }).getAttribute("aria-label")).toBe("#ec4899");
    await userEvent.click(screen.getByRole("radio", { name: "#10b981" }));
    await userEvent.type(screen.getByPlaceholderText("Etiqueta"), "aliados{Enter}");
    expect(onConfirmWithColor).toHaveBeenCalledWith("aliados", "#10b981");
    expect(onConfirm).not.toHaveBeenCalled();
    await waitFor(() => expect(dialog()).toBeNull());
    open();
    expect((await screen.findByRole("radio", { checked: true })).getAttribute("aria-label")).toBe("#10b981");
  });
});

describe("daily goal dialog", () => {
  async function openGoal(current = 1000) {
    const modals = renderModals();
    const onSave = vi.fn();
    act(() => modals.openDailyGoalModal(current, onSave));
    expect(await screen.findByText("Meta Diaria")).toBeTruthy();
    const field = screen.getByRole("textbox", { name: "Meta diaria de palabras" }) as HTMLInputElement;
    return { onSave, field };
  }

  it("shows its texts and the current goal", async () => {
    const { field } = await openGoal(750);
    expect(field.value).toBe("750");
    for (const text of ["Desafía tu pluma", "Mantén viva tu racha y alcanza la gloria literaria."]) {
      expect(screen.getByText(text)).toBeTruthy();
    }
    expect(screen.getByText(/¿Cuántas palabras planeas conquistar hoy\?/)).toBeTruthy();
    expect(screen.getAllByRole("button", { name: /palabras$/ }).map((b) => b.textContent)).toEqual([
      "250 palabras", "500 palabras", "1000 palabras", "2000 palabras",
    ]);
  });

  it.each([
    { typed: "1500abc", saved: 1500 },
    { typed: "0", saved: null },
    { typed: "", saved: null },
  ])("with $typed saves $saved", async ({ typed, saved }) => {
    const { onSave, field } = await openGoal();
    await userEvent.clear(field);
    if (typed !== "") await userEvent.type(field, typed);
    await userEvent.click(screen.getByRole("button", { name: "Establecer Meta" }));
    if (saved === null) {
      expect(onSave).not.toHaveBeenCalled();
      expect(dialog()).not.toBeNull();
    } else {
      expect(onSave).toHaveBeenCalledWith(saved);
      await waitFor(() => expect(dialog()).toBeNull());
    }
  });

  it("highlights the preset the field holds and fills the field from a preset; Enter saves", async () => {
    const { onSave, field } = await openGoal();
    await userEvent.clear(field);
    await userEvent.type(field, "250");
    expect(screen.getByRole("button", { name: "250 palabras" }).getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByRole("button", { name: "500 palabras" }).getAttribute("aria-pressed")).toBe("false");
    await userEvent.click(screen.getByRole("button", { name: "2000 palabras" }));
    expect(field.value).toBe("2000");
    await userEvent.type(field, "{Enter}");
    expect(onSave).toHaveBeenCalledWith(2000);
  });

  it.each(Object.keys(closeWays) as (keyof typeof closeWays)[])("closes by %s without saving", async (way) => {
    const { onSave } = await openGoal();
    await closeWays[way]();
    await waitFor(() => expect(dialog()).toBeNull());
    expect(onSave).not.toHaveBeenCalled();
  });
});

describe("novel dialog", () => {
  function renderNovelDialog(props: Partial<Parameters<typeof NovelDialog>[0]> = {}) {
    const onSave = vi.fn();
    const onClose = vi.fn();
    render(<NovelDialog isOpen onClose={onClose} onSave={onSave} sagaNames={["Crónicas de Ámbar"]} {...props} />);
    return { onSave, onClose };
  }

  it("does not save without a title and marks the field", async () => {
    const { onSave, onClose } = renderNovelDialog();
    expect(screen.getByRole("heading", { name: "Crear Nueva Novela" })).toBeTruthy();
    await userEvent.click(screen.getByRole("button", { name: "Crear Proyecto Literario" }));
    expect(onSave).not.toHaveBeenCalled();
    expect(onClose).not.toHaveBeenCalled();
    expect(screen.getByLabelText("Título de la Obra").getAttribute("aria-invalid")).toBe("true");
  });

  it("saves every field with tags as a list and the saga chosen from the list, then closes", async () => {
    const { onSave, onClose } = renderNovelDialog();
    await userEvent.type(screen.getByLabelText("Título de la Obra"), "El Despertar");
    await userEvent.type(screen.getByLabelText("Sinopsis / Descripción"), "Una historia.");
    await userEvent.click(screen.getByRole("button", { name: "Fantasía" }));
    await userEvent.click(screen.getByRole("button", { name: "Drama" }));
    await userEvent.click(screen.getByRole("button", { name: "Drama" }));
    await userEvent.click(screen.getByRole("button", { name: "Terror" }));
    await userEvent.type(screen.getByLabelText("Tags (separados por coma)"), " magia,, dragones ,épica");
    expect(screen.queryByRole("listbox")).toBeNull();
    await userEvent.click(screen.getByRole("switch", { name: "¿Es parte de una saga?" }));
    await userEvent.click(screen.getByLabelText("Nombre de la saga"));
    await userEvent.click(within(screen.getByRole("listbox")).getByRole("button", { name: "Crónicas de Ámbar" }));
    expect(screen.queryByRole("listbox")).toBeNull();
    await userEvent.click(screen.getByRole("button", { name: "Crear Proyecto Literario" }));
    expect(onSave).toHaveBeenCalledWith({
      title: "El Despertar",
      description: "Una historia.",
      image: "",
      categories: ["Fantasía", "Terror"],
      tags: ["magia", "dragones", "épica"],
      isSaga: true,
      sagaName: "Crónicas de Ámbar",
      saga: "Crónicas de Ámbar",
    });
    expect(onClose).toHaveBeenCalled();
  });

  it("saves an empty saga name when the switch is on, and opens no list without saga names", async () => {
    const { onSave } = renderNovelDialog({ sagaNames: [] });
    await userEvent.click(screen.getByRole("switch", { name: "¿Es parte de una saga?" }));
    await userEvent.click(screen.getByLabelText("Nombre de la saga"));
    expect(screen.queryByRole("listbox")).toBeNull();
    await userEvent.type(screen.getByLabelText("Título de la Obra"), "Solo{Enter}");
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ title: "Solo", saga: "", tags: [] }));
  });

  it("opens the saga list from its chevron", async () => {
    renderNovelDialog();
    await userEvent.click(screen.getByRole("switch", { name: "¿Es parte de una saga?" }));
    await userEvent.click(screen.getByRole("button", { name: "Sagas existentes" }));
    expect(screen.getByRole("listbox")).toBeTruthy();
  });

  it("reads a chosen picture file into the cover and removes it again", async () => {
    const { onSave } = renderNovelDialog();
    const png = new File([new Uint8Array([137, 80, 78, 71])], "portada.png", { type: "image/png" });
    await userEvent.upload(screen.getByTestId("cover-file"), png);
    await waitFor(() =>
      expect((screen.getByLabelText("URL de Portada") as HTMLInputElement).value).toBe("data:image/png;base64,iVBORw=="),
    );
    await userEvent.click(screen.getByRole("button", { name: "Quitar portada" }));
    expect((screen.getByLabelText("URL de Portada") as HTMLInputElement).value).toBe("");
    await userEvent.type(screen.getByLabelText("URL de Portada"), "https://example.org/c.jpg");
    await userEvent.type(screen.getByLabelText("Título de la Obra"), "Con portada{Enter}");
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ image: "https://example.org/c.jpg" }));
  });

  it("edits a novel: fills the form from it and saves as changes", async () => {
    const { onSave } = renderNovelDialog({
      initialData: { title: "Viejo", description: "D", image: "", categories: ["Misterio"], tags: ["a", "b"], saga: "S" },
    });
    expect(screen.getByRole("heading", { name: "Editar Novela" })).toBeTruthy();
    expect((screen.getByLabelText("Tags (separados por coma)") as HTMLInputElement).value).toBe("a, b");
    expect(screen.getByRole("button", { name: "Misterio" }).getAttribute("aria-pressed")).toBe("true");
    expect(screen.getByRole("switch").getAttribute("aria-checked")).toBe("true");
    await userEvent.click(screen.getByRole("button", { name: "Guardar Cambios" }));
    expect(onSave).toHaveBeenCalledWith(expect.objectContaining({ title: "Viejo", tags: ["a", "b"], saga: "S" }));
  });
});

describe("keyboard in dialogs", () => {
  /** An opener button that opens the dialog through the modal manager, as a page would. */
  function renderOpener(open: (modals: ModalsApi) => void) {
    function Opener() {
      const modals = useModals();
      return (
        <button type="button" onClick={() => open(modals)}>
          Abrir
        </button>
      );
    }
    render(withFrame(<Opener />));
    return screen.getByRole("button", { name: "Abrir" });
  }

  const onConfirm = vi.fn();
  const cases: Array<[string, (modals: ModalsApi) => void, () => HTMLElement]> = [
    ["novel dialog", (modals) => modals.openCreateNovelModal(), () => screen.getByLabelText("Título de la Obra")],
    ["confirmation", (modals) => modals.openConfirmation({ title: "¿Borrar?", message: "M", onConfirm }), () => screen.getByRole("button", { name: "Cancelar" })],
    ["prompt", (modals) => modals.openPrompt({ title: "Nombre", placeholder: "Nombre", onConfirm }), () => screen.getByPlaceholderText("Nombre")],
  ];

  it.each(cases)("%s: takes the focus, keeps Tab inside, closes on Escape and gives the focus back", async (_, open, first) => {
    onConfirm.mockClear();
    const opener = renderOpener(open);
    await userEvent.click(opener);
    const card = await screen.findByRole("dialog");
    await waitFor(() => expect(document.activeElement).toBe(first()));

    const stops = card.querySelectorAll("button, input, textarea, select").length;
    for (let step = 0; step < stops + 2; step++) {
      await userEvent.tab();
      expect(card.contains(document.activeElement), `Tab ${step + 1}`).toBe(true);
    }
    for (let step = 0; step < stops + 2; step++) {
      await userEvent.tab({ shift: true });
      expect(card.contains(document.activeElement), `Shift+Tab ${step + 1}`).toBe(true);
    }

    await userEvent.keyboard("{Escape}");
    await waitFor(() => expect(dialog()).toBeNull());
    expect(onConfirm).not.toHaveBeenCalled();
    expect(document.activeElement).toBe(opener);
  });
});
