// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, waitFor } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fallbackStorage } from "@/data/fallback/storage";
import type { Novel } from "@/data/records";
import { getNovel, saveNovel } from "@/data/stores/novels";
import { withFrame } from "@/frame/testing/frameTestKit";
import { EMPTY_LISTS, type CategoryProps } from "../../shared";
import { MAP_STORE_FAILED, WorldMapPanel } from "./WorldMapPanel";

const MAP = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";

beforeEach(() => {
  fallbackStorage().clear();
  vi.spyOn(console, "error").mockImplementation(() => {});
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

function show(novels: Novel[], onPlace = vi.fn()) {
  const category: CategoryProps = {
    novelId: novels[0]!.id,
    activeNovelIds: [novels[0]!.id],
    allNovels: novels,
    lists: EMPTY_LISTS,
    reloadLists: vi.fn(async () => undefined),
    onNovelUpdated: vi.fn(),
    onBack: vi.fn(),
  };
  render(withFrame(<WorldMapPanel category={category} home={novels[0]!.id} mapX={undefined} mapY={undefined} onPlace={onPlace} />));
  return { category, onPlace };
}

describe("the world map panel", () => {
  it("when the picture cannot be stored, says so, records nothing and keeps the old map", async () => {
    const user = userEvent.setup();
    const novel = await saveNovel({ title: "Uno", metadata: "{}" });
    const { category } = show([novel]);
    expect(screen.getByText("Sin Mapa de Referencia")).toBeTruthy();
    // Without the host there is no file service, so storing the picture fails.
    await user.upload(screen.getByTestId("world-map-input"), new File([new Uint8Array([137, 80, 78, 71])], "mapa.png", { type: "image/png" }));
    expect(await screen.findByText(MAP_STORE_FAILED)).toBeTruthy();
    await waitFor(() => expect(screen.getByText("Sin Mapa de Referencia")).toBeTruthy());
    expect((await getNovel(novel.id))?.metadata).toBe("{}");
    expect(category.onNovelUpdated).not.toHaveBeenCalled();
  });

  it("shows the first novel's map; a drag pans without placing, a click places the marker", async () => {
    const first = await saveNovel({ title: "Uno", metadata: "{}" });
    const second = await saveNovel({ title: "Dos", metadata: JSON.stringify({ world_map: MAP }) });
    const { onPlace } = show([first, second]);
    const panel = screen.getByTestId("world-map");
    vi.spyOn(panel, "getBoundingClientRect").mockReturnValue({ left: 100, top: 50, width: 800, height: 400, right: 900, bottom: 450, x: 100, y: 50, toJSON: () => ({}) });

    fireEvent.mouseDown(panel, { button: 0, clientX: 300, clientY: 150 });
    fireEvent.mouseMove(panel, { clientX: 400, clientY: 210 });
    fireEvent.mouseUp(panel, { clientX: 400, clientY: 210 });
    expect(onPlace).not.toHaveBeenCalled();
    expect(screen.getByTestId("world-map-layer").style.transform).toBe("translate(100px, 60px) scale(1)");

    fireEvent.click(screen.getByRole("button", { name: "Acercar" }));
    fireEvent.click(screen.getByRole("button", { name: "Acercar" }));
    expect(screen.getByTestId("map-readout").textContent).toContain("Zoom 200%");
    // The panel's centre after the pan, at zoom 2, is still the map's centre.
    fireEvent.mouseDown(panel, { button: 0, clientX: 600, clientY: 310 });
    fireEvent.mouseUp(panel, { clientX: 600, clientY: 310 });
    expect(onPlace).toHaveBeenCalledWith({ x: 50, y: 50 });
  });
});
