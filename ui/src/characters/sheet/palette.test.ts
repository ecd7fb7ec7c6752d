import { describe, expect, it } from "vitest";
import { dominantColors, samplePixels } from "./palette";

/** A picture of `width` × `height` RGBA pixels painted column by column. */
function picture(width: number, height: number, colourAt: (x: number, y: number) => [number, number, number, number]): Uint8ClampedArray {
  const bytes = new Uint8ClampedArray(width * height * 4);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) bytes.set(colourAt(x, y), (y * width + x) * 4);
  }
  return bytes;
}

const RED: [number, number, number, number] = [200, 30, 30, 255];
const TEAL: [number, number, number, number] = [20, 160, 150, 255];
const NAVY: [number, number, number, number] = [10, 20, 90, 255];

describe("palette of a picture", () => {
  it("gives three colours of a three-colour picture, the most frequent first", () => {
    // 20 wide: every tenth pixel samples columns 0 and 10 of each row; rows 0-5 red/teal, 6-9 navy.
    const bytes = picture(20, 10, (x, y) => (y >= 6 ? NAVY : x < 10 ? RED : TEAL));
    const colours = dominantColors(bytes);
    expect(colours).toHaveLength(3);
    expect(colours[0]).toBe("#0a145a");
    expect(new Set(colours)).toEqual(new Set(["#c81e1e", "#14a096", "#0a145a"]));
  });

  it("skips nearly transparent and nearly white pixels", () => {
    const bytes = picture(10, 4, (_x, y) => (y === 0 ? [255, 255, 255, 255] : y === 1 ? [0, 0, 0, 100] : y === 2 ? [251, 251, 251, 255] : RED));
    expect(samplePixels(bytes)).toEqual([[200, 30, 30]]);
    expect(dominantColors(bytes)).toEqual(["#c81e1e"]);
  });

  it("gives nothing for a picture without a pixel that counts", () => {
    expect(dominantColors(picture(10, 2, () => [255, 255, 255, 255]))).toEqual([]);
  });
});
