import { describe, expect, it } from "vitest";
import { layeredLayout, type LayeredLayoutOptions, type LayoutBox } from "./layeredLayout";

const box = (id: string): LayoutBox => ({ id, width: 100, height: 40 });
const boxes = ["a", "b", "c", "d", "e"].map(box);

/** Whether two placed boxes overlap. */
const overlap = (p: { x: number; y: number }, q: { x: number; y: number }) => Math.abs(p.x - q.x) < 100 && Math.abs(p.y - q.y) < 40;

describe("the layered layout", () => {
  it.each<[string, LayeredLayoutOptions, "x" | "y"]>([
    ["left to right", { direction: "LR", nodeGap: 10, layerGap: 50 }, "x"],
    ["top to bottom", { direction: "TB", nodeGap: 10, layerGap: 50 }, "y"],
  ])("%s: layers follow the edges, unjoined boxes line up in the first layer after the joined ones, none overlap", (_, options, along) => {
    const placed = layeredLayout(boxes, [{ source: "a", target: "c" }, { source: "c", target: "e" }], options);
    const at = (id: string) => placed.get(id)!;
    expect(at("a")[along]).toBeLessThan(at("c")[along]);
    expect(at("c")[along]).toBeLessThan(at("e")[along]);
    expect([at("b")[along], at("d")[along]]).toEqual([at("a")[along], at("a")[along]]);
    const across = along === "x" ? "y" : "x";
    expect(at("a")[across]).toBeLessThan(at("b")[across]);
    expect(at("b")[across]).toBeLessThan(at("d")[across]);
    const all = [...placed.values()];
    expect(all.some((p, i) => all.some((q, j) => i < j && overlap(p, q)))).toBe(false);
  });

  it("without edges stands every box in one column, in the order given, gap apart", () => {
    const placed = layeredLayout(boxes, [{ source: "a", target: "a" }, { source: "a", target: "gone" }], { direction: "LR", nodeGap: 10, layerGap: 50 });
    expect([...placed.values()]).toEqual([0, 50, 100, 150, 200].map((y) => ({ x: 0, y })));
  });
});
