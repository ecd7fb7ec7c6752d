// A small novel and pictures made on the spot, shared by the writers' tests.
import { zlibSync } from "fflate";
import type { ExportChapter, ExportRequest } from "../request";

function crc32(bytes: Uint8Array): number {
  let crc = 0xffffffff;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = crc & 1 ? (crc >>> 1) ^ 0xedb88320 : crc >>> 1;
  }
  return (crc ^ 0xffffffff) >>> 0;
}

function chunk(type: string, data: Uint8Array): Uint8Array {
  const out = new Uint8Array(12 + data.length);
  const view = new DataView(out.buffer);
  view.setUint32(0, data.length);
  out.set(new TextEncoder().encode(type), 4);
  out.set(data, 8);
  view.setUint32(8 + data.length, crc32(out.subarray(4, 8 + data.length)));
  return out;
}

/** A plain RGB PNG of the given size, one colour. */
export function makePng(width: number, height: number, rgb: [number, number, number] = [200, 40, 40]): Uint8Array {
  const header = new Uint8Array(13);
  const view = new DataView(header.buffer);
  view.setUint32(0, width);
  view.setUint32(4, height);
  header.set([8, 2, 0, 0, 0], 8);
  const row = 1 + width * 3;
  const raw = new Uint8Array(row * height);
  for (let y = 0; y < height; y++) for (let x = 0; x < width; x++) raw.set(rgb, y * row + 1 + x * 3);
  const parts = [
    new Uint8Array([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlibSync(raw)),
    chunk("IEND", new Uint8Array(0)),
  ];
  const png = new Uint8Array(parts.reduce((n, p) => n + p.length, 0));
  let offset = 0;
  for (const part of parts) {
    png.set(part, offset);
    offset += part.length;
  }
  return png;
}

export const COVER_PATH = "/home/writer/Documents/Inkwarden/novels/7/cover_1700000000000.png";

/** Handed over out of order: the writers must sort by order_index. */
export const FIXTURE_CHAPTERS: ExportChapter[] = [
  { title: "Sólo saltos", content: "<br><br><br>", order_index: 2 },
  {
    title: "El niño & la noche",
    content:
      "<p>¿Qué pasó? ¡Nadie lo sabía! «Año» — dijo el pingüino – sí…</p><p></p>" +
      "<div><p>Dentro del <strong>bloque</strong></p><p>Segunda línea</p></div>",
    order_index: 1,
  },
  { title: "Capítulo final", content: "Línea uno<br>Línea dos<br/>Línea tres", order_index: 3 },
];

export function fixtureRequest(overrides: Partial<ExportRequest["novel"]> = {}, chapters = FIXTURE_CHAPTERS): ExportRequest {
  return {
    novel: {
      id: 7,
      title: "Cuentos & Leyendas  del Sur",
      description: "Una historia «verdadera» — o casi…",
      image: COVER_PATH,
      created_at: "2025-01-31 18:05:09",
      includeCover: true,
      ...overrides,
    },
    chapters,
  };
}

/** A reader of files that knows only the given paths. */
export function fakeFiles(files: Record<string, Uint8Array>): (path: string) => Promise<Uint8Array> {
  return async (path) => {
    const bytes = files[path];
    if (bytes === undefined) throw new Error(`no such file: ${path}`);
    return bytes;
  };
}
