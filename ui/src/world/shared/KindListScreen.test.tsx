// @vitest-environment jsdom
// The shared list screen and sheet, declared for locations, on the fallback store (no host in the test).
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fallbackStorage } from "@/data/fallback/storage";
import type { Novel } from "@/data/records";
import { getAllLocations, getLocations, saveLocation } from "@/data/stores/locations";
import { saveNovel } from "@/data/stores/novels";
import { withFrame } from "@/frame/testing/frameTestKit";
import { LocationsScreen } from "../kinds/locations";
import { EMPTY_LISTS, type CategoryProps } from "./types";

const analyzeText = vi.hoisted(() => vi.fn<(text: string, instructions: string) => Promise<string>>());
vi.mock("@/ai", async (importOriginal) => ({ ...(await importOriginal<typeof import("@/ai")>()), analyzeText }));

let novels: Novel[];

beforeEach(async () => {
  fallbackStorage().clear();
  analyzeText.mockReset();
  vi.spyOn(console, "error").mockImplementation(() => {});
  novels = [await saveNovel({ title: "Uno", saga: "Saga" }), await saveNovel({ title: "Dos", saga: "Saga" })];
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function showLocations() {
  const category: CategoryProps = {
    novelId: novels[0]!.id,
    activeNovelIds: novels.map((novel) => novel.id),
    allNovels: novels,
    lists: EMPTY_LISTS,
    reloadLists: vi.fn(async () => undefined),
    onNovelUpdated: vi.fn(),
    onBack: vi.fn(),
  };
  render(withFrame(<LocationsScreen {...category} />));
  return category;
}

const sheet = () => screen.getByRole("dialog", { name: "Ficha de ubicación" });
const card = (name: string) => screen.findByRole("article", { name });

// Typing through a whole sheet in jsdom is slow on a loaded machine.
describe("an encyclopedia list and its sheet", { timeout: 30_000 }, () => {
  it("refuses a blank name, then stores a new entry with its notes and shows its card", async () => {
    const user = userEvent.setup();
    showLocations();
    await screen.findByText("No hay ubicaciones registradas aún.");
    await user.click(screen.getByRole("button", { name: "Nueva Ubicación" }));
    await user.type(within(sheet()).getByLabelText("Nombre"), "   ");
    await user.click(within(sheet()).getByRole("button", { name: "Sincronizar Atlas" }));
    expect(await screen.findByText("La ubicación debe tener un nombre.")).toBeTruthy();
    expect(await getAllLocations()).toEqual([]);

    await user.clear(within(sheet()).getByLabelText("Nombre"));
    await user.type(within(sheet()).getByLabelText("Nombre"), "Vaelmar");
    await user.click(within(sheet()).getByRole("tab", { name: "Notas" }));
    await user.type(within(sheet()).getByRole("textbox", { name: "Notas Internas" }), "El faro miente");
    await user.click(within(sheet()).getByRole("button", { name: "Sincronizar Atlas" }));

    expect(await screen.findByText("Ubicación guardada correctamente")).toBeTruthy();
    await waitFor(() => expect(screen.queryByRole("dialog", { name: "Ficha de ubicación" })).toBeNull());
    const [stored] = await getLocations(novels[0]!.id);
    expect(stored).toMatchObject({ name: "Vaelmar", type: "Región", novel_id: novels[0]!.id, secondary_novels: "[]" });
    expect(JSON.parse(String(stored!.metadata))).toMatchObject({ notes: "El faro miente", geography: { resources_radar: { population: 50 } } });

    // The sheet opens again on the tab last used, with what was stored.
    await user.click(await card("Vaelmar"));
    expect(within(sheet()).getByRole("tab", { name: "Notas" }).getAttribute("aria-selected")).toBe("true");
    expect((within(sheet()).getByRole("textbox", { name: "Notas Internas" }) as HTMLTextAreaElement).value).toBe("El faro miente");
  });

  it("moves an entry to the book made its original, and deletes it from there", async () => {
    const user = userEvent.setup();
    await saveLocation(novels[0]!.id, { name: "Puerto", secondary_novels: JSON.stringify([novels[1]!.id]) });
    showLocations();
    await user.click(await card("Puerto"));
    await user.click(within(sheet()).getByRole("button", { name: "Hacer Original" }));
    expect(within(sheet()).getByText("PROYECTO: DOS")).toBeTruthy();
    await user.click(within(sheet()).getByRole("button", { name: "Sincronizar Atlas" }));
    await screen.findByText("Ubicación guardada correctamente");
    const all = await getAllLocations();
    expect(all).toHaveLength(1);
    expect(all[0]).toMatchObject({ novel_id: novels[1]!.id, secondary_novels: JSON.stringify([novels[0]!.id]) });

    await user.click(within(await card("Puerto")).getByRole("button", { name: "Eliminar Puerto" }));
    const confirmation = await screen.findByRole("dialog", { name: "Eliminar Ubicación" });
    expect(confirmation.textContent).toContain('¿Estás seguro de que quieres eliminar "Puerto"?');
    await user.click(within(confirmation).getByRole("button", { name: "Eliminar" }));
    expect(await screen.findByText("Ubicación eliminada correctamente")).toBeTruthy();
    expect(await getAllLocations()).toEqual([]);
  });

  it("shows the analysis of a fenced JSON answer, and refuses prose with the kind's message", async () => {
    const user = userEvent.setup();
    await saveLocation(novels[0]!.id, { name: "Vaelmar", type: "Ciudad" });
    showLocations();
    await user.click(await card("Vaelmar"));
    analyzeText.mockResolvedValueOnce('```json\n{"complexity": 7, "feedback": "Un puerto vivo", "risks": ["Olor a sal"], "suggestions": ["Contrabando"]}\n```');
    await user.click(within(sheet()).getByRole("button", { name: "IA" }));

    const panel = await within(sheet()).findByRole("region", { name: "Diagnóstico Geográfico de IA" });
    expect(panel.textContent).toContain('"Un puerto vivo"');
    expect(within(panel).getByRole("list", { name: "Inmersión Sensorial Sugerida" }).textContent).toBe("Olor a sal");
    expect(within(panel).getByRole("list", { name: "Conflictos y Oportunidades" }).textContent).toBe("Contrabando");
    expect(await screen.findByText("Análisis geográfico completado.")).toBeTruthy();
    const [text, instructions] = analyzeText.mock.calls[0]!;
    expect(text).toBe("");
    expect(instructions).toContain('DATOS DEL LUGAR:\n{\n  "name": "Vaelmar",\n  "type": "Ciudad"');

    analyzeText.mockResolvedValueOnce("Es un lugar precioso.");
    await user.click(within(sheet()).getByRole("button", { name: "IA" }));
    expect(await screen.findByText("Error al analizar el lugar.")).toBeTruthy();
    expect(within(sheet()).getByRole("region", { name: "Diagnóstico Geográfico de IA" })).toBeTruthy();
  });
});
