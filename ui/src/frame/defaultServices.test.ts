// @vitest-environment jsdom
// The frame's services without the host: novels go to the fallback store, the theme is not stored.
import { afterEach, describe, expect, it, vi } from "vitest";
import { getNovels } from "@/data/stores/novels";
import { createNovel, novelCreation } from "./novelCreation";

afterEach(() => localStorage.clear());

const base = { description: "Sinopsis", categories: ["Fantasía"], tags: ["magia"], isSaga: true, sagaName: "Ámbar", saga: "Ámbar" };

describe("creating a novel on the fallback store", () => {
  it("stores the novel's fields", async () => {
    expect(await createNovel({ ...base, title: "Luz", image: "https://example.org/c.jpg" })).toBe(true);
    const [novel] = await getNovels();
    expect(novel).toMatchObject({
      title: "Luz",
      description: "Sinopsis",
      image: "https://example.org/c.jpg",
      categories: ["Fantasía"],
      tags: ["magia"],
      saga: "Ámbar",
    });
    expect(novel).not.toHaveProperty("isSaga");
  });

  it("keeps an inline cover when it cannot be stored as a file, and says so", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const image = "data:image/png;base64,iVBORw==";
    expect(await createNovel({ ...base, title: "Sombra", image })).toBe(true);
    expect((await getNovels())[0]?.image).toBe(image);
    expect(error).toHaveBeenCalledWith("Error saving novel cover:", expect.any(Error));
  });

  it("offers each saga name once, without blanks", async () => {
    for (const saga of ["Ámbar", "", "Bruma", "Ámbar", null]) {
      await createNovel({ ...base, title: "N", image: "", saga });
    }
    expect(await novelCreation.loadSagaNames()).toEqual(["Bruma", "Ámbar"]);
  });
});

describe("theme store without the host", () => {
  it("reads no theme and stores none, so a choice lasts until the reload", async () => {
    const { defaultFrameServices } = await import("./defaultServices");
    await defaultFrameServices.theme.saveTheme("jade-sanctuary");
    expect(await defaultFrameServices.theme.loadTheme()).toBeNull();
    expect(localStorage.length).toBe(0);
  });
});
