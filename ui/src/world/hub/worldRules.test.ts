import { describe, expect, it } from "vitest";
import type { Novel } from "@/data/records";
import { filterWorlds, groupWorlds, novelCountLabel, toggledActive } from "./worldRules";

const novel = (id: number, title: string, saga: string | null = null, image: string | null = null): Novel => ({ id, title, saga, image });

describe("worlds", () => {
  it("group novels of one saga, keep single novels apart (even one titled like a saga), in first-seen order", () => {
    const worlds = groupWorlds([novel(1, "Uno", "Eterna"), novel(2, "Eterna"), novel(3, "Dos", "Eterna", "b.png"), novel(4, "Sola", "  ")]);
    expect(worlds.map(({ id, name, isSaga, novels, image }) => ({ id, name, isSaga, ids: novels.map((n) => n.id), image }))).toEqual([
      { id: "Eterna", name: "Eterna", isSaga: true, ids: [1, 3], image: "b.png" },
      { id: "single_2", name: "Eterna", isSaga: false, ids: [2], image: null },
      { id: "single_4", name: "Sola", isSaga: false, ids: [4], image: null },
    ]);
  });

  it("give no world for no novel", () => {
    expect(groupWorlds([])).toEqual([]);
  });

  it("filter by name ignoring case", () => {
    const worlds = groupWorlds([novel(1, "Uno", "Reinos de Ámbar"), novel(2, "Brasa")]);
    expect(filterWorlds(worlds, "ÁMBAR").map((w) => w.name)).toEqual(["Reinos de Ámbar"]);
    expect(filterWorlds(worlds, "")).toHaveLength(2);
  });

  it.each([
    [1, "1 Novela"],
    [0, "0 Novelas"],
    [3, "3 Novelas"],
  ])("count %i reads %s", (count, label) => {
    expect(novelCountLabel(count)).toBe(label);
  });

  it("link a book at the end and unlink it wherever it stands", () => {
    expect(toggledActive([3, 1], 2)).toEqual({ active: [3, 1, 2], linked: true });
    expect(toggledActive([3, 1, 2], 3)).toEqual({ active: [1, 2], linked: false });
  });
});
