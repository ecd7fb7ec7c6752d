// @vitest-environment jsdom
import { act, cleanup, render, screen } from "@testing-library/react";
import userEvent from "@testing-library/user-event";
import { beforeEach, describe, expect, it, vi } from "vitest";
import type { SearchHit } from "@/data/stores/search";
import { HeaderSearch } from "./HeaderSearch";

const navigate = vi.hoisted(() => vi.fn());
vi.mock("@/frame/router/router", () => ({ navigate }));

const hit = (kind: SearchHit["kind"], id: number, title: string): SearchHit => ({
  kind,
  id,
  novelId: 1,
  novelTitle: "La novela",
  title: [{ text: title, hit: true }],
  snippet: [{ text: "un texto", hit: false }],
});

beforeEach(() => {
  cleanup();
  navigate.mockReset();
});

describe("the header's search field", () => {
  it("runs one search at a time: the texts typed meanwhile are skipped, the newest is asked next and shown", async () => {
    const pending = new Map<string, (hits: SearchHit[]) => void>();
    const search = vi.fn((text: string) => new Promise<SearchHit[]>((resolve) => pending.set(text, resolve)));
    render(<HeaderSearch search={search} />);
    await userEvent.type(screen.getByRole("combobox", { name: "Buscar" }), "dra");
    expect(search.mock.calls.map(([text]) => text)).toEqual(["d"]);
    await act(async () => pending.get("d")!([hit("chapters", 1, "Viejo")]));
    expect(screen.queryByText("Viejo")).toBeNull();
    expect(search.mock.calls.map(([text]) => text)).toEqual(["d", "dra"]);
    await act(async () => pending.get("dra")!([hit("chapters", 2, "Nuevo")]));
    expect(screen.getByText("Nuevo")).toBeTruthy();
  });

  it("moves with the arrows across groups and opens the chosen result with Enter", async () => {
    const hits = [hit("novels", 5, "Saga"), hit("chapters", 7, "Capítulo uno")];
    render(<HeaderSearch search={async () => hits} />);
    const field = screen.getByRole("combobox", { name: "Buscar" });
    await userEvent.type(field, "uno");
    await screen.findByText("Capítulo uno");
    await userEvent.keyboard("{ArrowDown}{Enter}");
    expect(navigate).toHaveBeenCalledWith("/novelas/editor?id=1&chapter=7&buscar=uno");
  });

  it("says when the search failed, and Escape empties and leaves the field", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    render(<HeaderSearch search={() => Promise.reject(new Error("engine"))} />);
    const field = screen.getByRole("combobox", { name: "Buscar" });
    await userEvent.type(field, "x");
    await screen.findByText("No se pudo buscar. Inténtalo de nuevo.");
    await userEvent.keyboard("{Escape}");
    expect((field as HTMLInputElement).value).toBe("");
    expect(document.activeElement).not.toBe(field);
    expect(screen.queryByTestId("search-results")).toBeNull();
  });
});
