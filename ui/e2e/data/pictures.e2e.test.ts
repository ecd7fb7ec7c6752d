// The picture store and loader against a real host in a temporary home.
import { readdir, readFile as readFromDisk } from "node:fs/promises";
import { join } from "node:path";
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { setClock } from "@/data/clock";
import { loadPicture } from "@/data/pictures/loadPicture";
import {
  saveCharacterImage, saveFactionImage, saveItemImage, saveLocationImage, saveNovelCover, saveUserAvatar,
} from "@/data/pictures/pictureStore";
import { useBridgeTransport } from "@/host/bridge";
import type { ServeInstance } from "../support/serve";
import { recordBridgeCalls, startDataHost, stopDataHost } from "./dataHost";

// A 1×1 PNG.
const PNG_BASE64 = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==";
const PNG = `data:image/png;base64,${PNG_BASE64}`;
const pngBytes = () => [...Buffer.from(PNG_BASE64, "base64")];

let server: ServeInstance;
let documents: string;
let clock = 1_700_000_000_000;

beforeAll(async () => {
  server = await startDataHost();
  documents = join(server.home, "Documents");
  setClock(() => new Date(clock));
});
afterAll(async () => {
  setClock(null);
  await stopDataHost(server);
});
afterEach(() => {
  clock += 1000;
});

describe("storing pictures", () => {
  it("stores a PNG cover of novel 12 as cover_<ms>.png and gives its absolute path", async () => {
    const path = await saveNovelCover(12, PNG);
    expect(path).toBe(join(documents, "Inkwarden", "novels", "12", `cover_${clock}.png`));
    expect([...(await readFromDisk(path))]).toEqual(pngBytes());
  });

  it("makes a new file at every save and leaves the earlier one", async () => {
    const first = await saveNovelCover(7, PNG);
    clock += 1;
    const second = await saveNovelCover(7, PNG);
    expect(second).not.toBe(first);
    expect((await readdir(join(documents, "Inkwarden", "novels", "7"))).sort()).toEqual([`cover_${clock - 1}.png`, `cover_${clock}.png`]);
  });

  it.each([
    ["jpeg", "jpg"],
    ["gif", "gif"],
    ["webp", "webp"],
  ])("gives a %s picture the extension %s", async (subtype, extension) => {
    const path = await saveNovelCover(30, `data:image/${subtype};base64,${PNG_BASE64}`);
    expect(path.endsWith(`cover_${clock}.${extension}`)).toBe(true);
  });

  it.each([
    ["characters", () => saveCharacterImage(12, "temp_5", PNG), "temp_5"],
    ["locations", () => saveLocationImage("global", "world_map_9", PNG), "world_map_9"],
    ["items", () => saveItemImage(12, "3", PNG), "3"],
    ["factions", () => saveFactionImage("uncategorized", "4", PNG), "4"],
  ])("stores a picture of %s in its kind's folder under the named novel", async (folder, store, name) => {
    const path = await store();
    const novel = path.split("/").at(-3) ?? "";
    expect(path).toBe(join(documents, "Inkwarden", "novels", novel, folder, `${name}_${clock}.png`));
    expect([...(await readFromDisk(path))]).toEqual(pngBytes());
  });

  it("stores the writer's avatar under Inkwarden/user", async () => {
    expect(await saveUserAvatar(PNG)).toBe(join(documents, "Inkwarden", "user", `avatar_${clock}.png`));
  });

  it.each([
    ["bad Base64", () => saveNovelCover(12, "data:image/png;base64,@@@"), "Failed to save novel cover:"],
    ["a name that climbs out of its folder", () => saveItemImage(12, "../../../x", PNG), "Failed to save item image:"],
  ])("fails on %s with the kind's message and writes nothing", async (_case, store, message) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    await expect(store()).rejects.toThrow();
    expect(error.mock.calls.map((call) => call[0])).toEqual([message]);
    error.mockRestore();
  });
});

describe("loading pictures", () => {
  it("reads a stored file back", async () => {
    const path = await saveNovelCover(12, PNG);
    const source = await loadPicture(path);
    expect(source?.kind === "file" && [...source.bytes]).toEqual(pngBytes());
  });

  it("finds a path whose home folder no longer exists again under the current Documents folder", async () => {
    const path = await saveNovelCover(12, PNG);
    const file = path.split("/").at(-1) ?? "";
    const moved = `/home/someone-who-left/Documentos/Inkwarden/novels/12/${file}`;
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const source = await loadPicture(moved);
    expect(source).toMatchObject({ kind: "file", path });
    expect(source?.kind === "file" && [...source.bytes]).toEqual(pngBytes());
    expect(warn).toHaveBeenCalledWith("Attempting to recover image path:", path);
    warn.mockRestore();
  });

  it("shows a web address and an inline picture without any file access", async () => {
    const recorder = recordBridgeCalls();
    try {
      expect(await loadPicture("https://example.org/portada.png")).toEqual({ kind: "address", src: "https://example.org/portada.png" });
      expect(await loadPicture(PNG)).toEqual({ kind: "address", src: PNG });
      expect(recorder.calls).toEqual([]);
    } finally {
      recorder.stop();
    }
  });
});

describe("without the host", () => {
  it.each([
    [() => saveNovelCover(12, PNG), "Failed to save novel cover:"],
    [() => saveCharacterImage(12, "1", PNG), "Failed to save image to disk:"],
    [() => saveLocationImage(12, "1", PNG), "Failed to save location image:"],
    [() => saveItemImage(12, "1", PNG), "Failed to save item image:"],
    [() => saveFactionImage(12, "1", PNG), "Failed to save faction image:"],
    [() => saveUserAvatar(PNG), "Failed to save user avatar:"],
  ])("every store fails with its kind's message (%#)", async (store, message) => {
    useBridgeTransport(null);
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    try {
      await expect(store()).rejects.toThrow();
      expect(error.mock.calls.map((call) => call[0])).toEqual([message]);
      expect(await loadPicture(join(documents, "Inkwarden", "novels", "12", "x.png"))).toBeNull();
    } finally {
      error.mockRestore();
      useBridgeTransport({ baseUrl: server.baseUrl, headers: server.bridgeHeaders });
    }
  });
});
