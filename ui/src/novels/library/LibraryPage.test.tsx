// @vitest-environment jsdom
// The library's behaviour in the page: menus, clicks that must not reach the card, views, archive.
// The data comes from the fallback store (no host in the test), seeded through the stores.
import { cleanup, render, screen, waitFor, within } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { fallbackStorage } from "@/data/fallback/storage";
import { getNovel, saveNovel } from "@/data/stores/novels";
import { withFrame } from "@/frame/testing/frameTestKit";
import { LibraryPage } from "./LibraryPage";

const navigate = vi.hoisted(() => vi.fn());
vi.mock("@/frame/router/router", async (importOriginal) => ({
  ...(await importOriginal<typeof import("@/frame/router/router")>()),
  navigate,
}));

beforeEach(() => {
  fallbackStorage().clear();
  navigate.mockReset();
});
afterEach(cleanup);

async function showLibrary(...titles: string[]) {
  const novels = [];
  for (const title of titles) novels.push(await saveNovel({ title, categories: ["Drama"] }));
  render(withFrame(<LibraryPage />));
  if (titles.length > 0) await screen.findAllByTestId("novel-card");
  return novels;
}

const card = (title: string) => screen.getAllByTestId("novel-card").find((c) => within(c).queryByRole("heading", { name: title }))!;
const menuButton = (title: string) => screen.getByRole("button", { name: `Acciones de ${title}` });

describe("library page", () => {
  it("keeps at most one action menu open and never lets menu clicks open the novel", async () => {
    const user = userEvent.setup();
    await showLibrary("Alba", "Bruma");

    await user.click(menuButton("Alba"));
    expect(screen.getByRole("menu", { name: "Acciones de Alba" })).toBeTruthy();
    await user.click(menuButton("Bruma"));
    expect(screen.queryByRole("menu", { name: "Acciones de Alba" })).toBeNull();
    const menu = screen.getByRole("menu", { name: "Acciones de Bruma" });
    await user.click(menu);
    expect(navigate).not.toHaveBeenCalled();

    await user.click(menuButton("Bruma"));
    expect(screen.queryByRole("menu")).toBeNull();
    await user.click(menuButton("Bruma"));
    await user.click(screen.getByRole("heading", { name: "Mis Novelas" }));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(navigate).not.toHaveBeenCalled();
  });

  it("opens the workspace from a card, and asks for a new chapter from its + only", async () => {
    const user = userEvent.setup();
    const [alba] = await showLibrary("Alba");
    await user.click(within(card("Alba")).getByRole("button", { name: "Nuevo capítulo en Alba" }));
    expect(navigate.mock.calls).toEqual([[`/novelas/editor?id=${alba!.id}&newChapter=true`]]);
    await user.click(within(card("Alba")).getByRole("heading", { name: "Alba" }));
    expect(navigate).toHaveBeenLastCalledWith(`/novelas/editor?id=${alba!.id}`);
  });

  it("archives after confirmation and then offers to unarchive", async () => {
    const user = userEvent.setup();
    const [alba] = await showLibrary("Alba");
    await user.click(menuButton("Alba"));
    await user.click(screen.getByRole("menuitem", { name: "Archivar" }));
    const dialog = await screen.findByRole("dialog", { name: "Archivar Obra" });
    expect(dialog.textContent).toContain('¿Estás seguro de querer archivar "Alba"? Podrás encontrarla en tu archivo más tarde.');
    await user.click(within(dialog).getByRole("button", { name: "Archivar" }));
    await waitFor(async () => expect((await getNovel(alba!.id))?.status).toBe("archived"));
    await user.click(menuButton("Alba"));
    expect(screen.getByRole("menuitem", { name: "Desarchivar" })).toBeTruthy();
  });

  it("shows the chosen sort in the sort menu and filters as typed", async () => {
    const user = userEvent.setup();
    await showLibrary("Zafiro", "alba", "Ámbar");
    const titles = () => screen.getAllByTestId("novel-card").map((c) => within(c).getByRole("heading").textContent);
    expect(titles()).toEqual(["Ámbar", "alba", "Zafiro"]);
    await user.click(screen.getByRole("button", { name: "Ordenar" }));
    await user.click(screen.getByRole("menuitemradio", { name: "A - Z" }));
    expect(screen.queryByRole("menu")).toBeNull();
    expect(titles()).toEqual(["alba", "Ámbar", "Zafiro"]);
    await user.type(screen.getByPlaceholderText("Filtrar novelas..."), "AL");
    expect(titles()).toEqual(["alba"]);
  });

  it("with no novels shows only the new-work tile, and the table only its header row", async () => {
    const user = userEvent.setup();
    await showLibrary();
    await screen.findByText("Empezar nueva obra");
    expect(screen.queryAllByTestId("novel-card")).toHaveLength(0);
    await user.click(screen.getByRole("button", { name: "Lista" }));
    expect(screen.getAllByRole("row")).toHaveLength(1);
    expect(screen.queryByText("Empezar nueva obra")).toBeNull();
  });
});
