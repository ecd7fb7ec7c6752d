import { beforeEach, describe, expect, it, vi } from "vitest";
import { exportChapter } from "./chapterExport";
import { deliverFile } from "./deliver";

vi.mock("./deliver", () => ({ deliverFile: vi.fn(async (name: string) => name) }));

const CHAPTER = { title: "El  niño", content: "<p>Hola</p>", order_index: 2, word_count: 1 };

describe("exportChapter", () => {
  beforeEach(() => vi.mocked(deliverFile).mockClear());

  it.each([
    ["pdf", "El_niño.pdf", "application/pdf", "Capítulo exportado a PDF"],
    ["docx", "El_niño.docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", "Capítulo exportado a Word"],
  ] as const)("%s: delivers %s and toasts success", async (format, name, type, message) => {
    const toast = vi.fn();
    expect(await exportChapter("Novela", CHAPTER, format, toast)).toBe(true);
    expect(deliverFile).toHaveBeenCalledWith(name, type, expect.any(Uint8Array));
    expect(toast).toHaveBeenCalledWith(message, "success");
  });

  it("a delivery that fails is told to the writer", async () => {
    vi.spyOn(console, "error").mockImplementation(() => {});
    vi.mocked(deliverFile).mockRejectedValueOnce(new Error("disco lleno"));
    const toast = vi.fn();
    expect(await exportChapter("Novela", CHAPTER, "docx", toast)).toBe(false);
    expect(toast).toHaveBeenCalledWith("Error al exportar capítulo", "error");
  });
});
