import { describe, expect, it } from "vitest";
import { layeredPositions } from "./mapLayout";

describe("map layout", () => {
  it("puts the open character on top and its relations a layer below, side by side", () => {
    const positions = layeredPositions(["a", "b", "c"], [
      { source: "a", target: "b" },
      { source: "a", target: "c" },
    ]);
    const [a, b, c] = ["a", "b", "c"].map((id) => positions.get(id)!);
    expect(b!.y - a!.y).toBe(140 + 120);
    expect(c!.y).toBe(b!.y);
    expect(Math.abs(c!.x - b!.x)).toBe(140 + 100);
  });
});
