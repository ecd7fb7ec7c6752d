// Just enough PNG reading to tell a rendered screenshot from an empty one.
import { inflateSync } from "node:zlib";

export interface PngSummary {
  width: number;
  height: number;
  /** Distinct RGB colours, counted up to `limit`. */
  colours: number;
}

const SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

function paeth(a: number, b: number, c: number): number {
  const p = a + b - c;
  const pa = Math.abs(p - a);
  const pb = Math.abs(p - b);
  const pc = Math.abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

export interface PngPixels {
  width: number;
  height: number;
  /** [r, g, b] of the pixel at (x, y). */
  at(x: number, y: number): [number, number, number];
}

/** Reads 8-bit RGB or RGBA, non-interlaced PNG (what WebKit's screenshots are). */
export function summarisePng(png: Buffer, limit = 16): PngSummary {
  const pixels = readPng(png);
  const colours = new Set<number>();
  for (let y = 0; y < pixels.height && colours.size < limit; y++)
    for (let x = 0; x < pixels.width && colours.size < limit; x++) {
      const [r, g, b] = pixels.at(x, y);
      colours.add((r << 16) | (g << 8) | b);
    }
  return { width: pixels.width, height: pixels.height, colours: colours.size };
}

export function readPng(png: Buffer): PngPixels {
  if (!png.subarray(0, 8).equals(SIGNATURE)) throw new Error("not a PNG");
  let width = 0;
  let height = 0;
  let channels = 0;
  const data: Buffer[] = [];
  for (let at = 8; at + 8 <= png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.toString("latin1", at + 4, at + 8);
    const chunk = png.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = chunk.readUInt32BE(0);
      height = chunk.readUInt32BE(4);
      const [depth, colourType, , , interlace] = [chunk[8], chunk[9], chunk[10], chunk[11], chunk[12]];
      if (depth !== 8 || interlace !== 0 || (colourType !== 2 && colourType !== 6))
        throw new Error(`unsupported PNG layout: depth ${depth}, colour type ${colourType}, interlace ${interlace}`);
      channels = colourType === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(chunk);
    } else if (type === "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (channels === 0) throw new Error("PNG without a header");

  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  let previous = new Uint8Array(stride);
  const lines: Uint8Array[] = [];
  for (let y = 0; y < height; y++) {
    const offset = y * (stride + 1);
    const filter = raw[offset];
    const line = new Uint8Array(raw.subarray(offset + 1, offset + 1 + stride));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? line[i - channels]! : 0;
      const up = previous[i]!;
      const upLeft = i >= channels ? previous[i - channels]! : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter ?? 0];
      if (predictor === undefined) throw new Error(`bad PNG filter ${filter}`);
      line[i] = (line[i]! + predictor) & 0xff;
    }
    lines.push(line);
    previous = line;
  }
  return {
    width,
    height,
    at: (x, y) => {
      const line = lines[y]!;
      const p = x * channels;
      return [line[p]!, line[p + 1]!, line[p + 2]!];
    },
  };
}
