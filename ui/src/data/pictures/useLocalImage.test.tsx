// @vitest-environment jsdom
import { act, render, renderHook, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { CharacterPortrait } from "./CharacterPortrait";
import { LocalImage } from "./LocalImage";
import { forgetPicturesForTests } from "./loadPicture";
import { useLocalImage } from "./useLocalImage";

const files = new Map<string, Uint8Array>();
const host = vi.hoisted(() => ({
  isHost: vi.fn(() => true),
  readFile: vi.fn(),
  documentDir: vi.fn(async () => "/home/now/Documents"),
  joinPath: vi.fn(async (...parts: string[]) => parts.join("/")),
  fileExists: vi.fn(async (path: string) => files.has(path)),
}));
vi.mock("@/host/services", () => host);

let made = 0;
const created: string[] = [];
const revoked: string[] = [];

beforeEach(() => {
  forgetPicturesForTests();
  files.clear();
  made = 0;
  created.length = 0;
  revoked.length = 0;
  host.isHost.mockReturnValue(true);
  host.readFile.mockImplementation(async (path: string) => {
    const bytes = files.get(path);
    if (bytes === undefined) throw new Error(`forbidden path: ${path}`);
    return bytes;
  });
  URL.createObjectURL = vi.fn(() => {
    const url = `blob:picture-${++made}`;
    created.push(url);
    return url;
  });
  URL.revokeObjectURL = vi.fn((url: string) => {
    revoked.push(url);
  });
});
afterEach(() => vi.clearAllMocks());

describe("useLocalImage", () => {
  it.each(["data:image/png;base64,AAAA", "https://example.org/a.png", "http://127.0.0.1/x.jpg"])(
    "shows %s directly, without any file access",
    (value) => {
      const { result } = renderHook(() => useLocalImage(value));
      expect(result.current).toBe(value);
      expect(host.readFile).not.toHaveBeenCalled();
    },
  );

  it.each([null, undefined, ""])("gives nothing for %j", (value) => {
    const { result } = renderHook(() => useLocalImage(value));
    expect(result.current).toBeNull();
  });

  it("reads a stored file into an object address and releases it when the value changes and on unmount", async () => {
    files.set("/d/Inkwarden/novels/1/cover_1.png", new Uint8Array([1]));
    files.set("/d/Inkwarden/novels/1/cover_2.png", new Uint8Array([2]));
    const { result, rerender, unmount } = renderHook(({ value }) => useLocalImage(value), {
      initialProps: { value: "/d/Inkwarden/novels/1/cover_1.png" },
    });
    await waitFor(() => expect(result.current).toBe("blob:picture-1"));

    rerender({ value: "/d/Inkwarden/novels/1/cover_2.png" });
    expect(result.current).toBeNull();
    expect(revoked).toEqual(["blob:picture-1"]);
    await waitFor(() => expect(result.current).toBe("blob:picture-2"));

    unmount();
    expect(revoked).toEqual(["blob:picture-1", "blob:picture-2"]);
  });

  it("never makes an address for a value that changed while its file was being read", async () => {
    let finish = (_bytes: Uint8Array) => {};
    host.readFile.mockImplementationOnce(() => new Promise((resolve) => (finish = resolve)));
    const { result, rerender } = renderHook(({ value }) => useLocalImage(value), { initialProps: { value: "/d/Inkwarden/slow.png" } });
    rerender({ value: "data:image/png;base64,AAAA" });
    await act(async () => finish(new Uint8Array([1])));
    expect(result.current).toBe("data:image/png;base64,AAAA");
    expect(created).toEqual([]);
  });

  it("finds a path whose home folder moved again under the current Documents folder", async () => {
    const info = vi.spyOn(console, "warn").mockImplementation(() => {});
    files.set("/home/now/Documents/Inkwarden/novels/12/cover_5.png", new Uint8Array([5]));
    const { result } = renderHook(() => useLocalImage("C:\\Users\\old\\Documents\\Inkwarden\\novels\\12\\cover_5.png"));
    await waitFor(() => expect(result.current).toBe("blob:picture-1"));
    expect(info).toHaveBeenCalledWith("Attempting to recover image path:", "/home/now/Documents/Inkwarden/novels/12/cover_5.png");
  });

  it("for a missing picture: one read, one recovery check, one line, however many views and visits show it", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const value = "/home/gone/Documents/Inkwarden/novels/12/cover_9.png";
    const views = [1, 2, 3].map(() => renderHook(() => useLocalImage(value)));
    await waitFor(() => expect(error).toHaveBeenCalledWith("Failed to recover local image:", value));
    const later = renderHook(() => useLocalImage(value));
    await act(async () => {});
    for (const view of [...views, later]) expect(view.result.current).toBeNull();
    expect(host.readFile).toHaveBeenCalledTimes(1);
    expect(host.fileExists).toHaveBeenCalledTimes(1);
    expect(error).toHaveBeenCalledTimes(1);
    expect(warn).not.toHaveBeenCalled();
  });

  it("reads a picture found again from its new place at the next visit", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    files.set("/home/now/Documents/Inkwarden/novels/3/cover_1.png", new Uint8Array([3]));
    const value = "/home/old/Documents/Inkwarden/novels/3/cover_1.png";
    const first = renderHook(() => useLocalImage(value));
    await waitFor(() => expect(first.result.current).not.toBeNull());
    const again = renderHook(() => useLocalImage(value));
    await waitFor(() => expect(again.result.current).not.toBeNull());
    expect(host.readFile.mock.calls.map(([path]) => path)).toEqual([value, "/home/now/Documents/Inkwarden/novels/3/cover_1.png", "/home/now/Documents/Inkwarden/novels/3/cover_1.png"]);
  });

  it("gives nothing for an unreadable path without the product's folder, and for any path without the host", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const { result } = renderHook(() => useLocalImage("/tmp/elsewhere.png"));
    await waitFor(() => expect(host.readFile).toHaveBeenCalledTimes(1));
    expect(result.current).toBeNull();
    expect(error).not.toHaveBeenCalled();

    host.isHost.mockReturnValue(false);
    files.set("/d/Inkwarden/a.png", new Uint8Array([1]));
    const offline = renderHook(() => useLocalImage("/d/Inkwarden/a.png"));
    await act(async () => {});
    expect(offline.result.current).toBeNull();
    expect(host.readFile).toHaveBeenCalledTimes(1);
  });
});

describe("picture views", () => {
  it("a picture view with an empty value and no fall-back renders nothing", () => {
    const { container } = render(<LocalImage src="" alt="Portada" />);
    expect(container.innerHTML).toBe("");
  });

  it("a picture view shows the fall-back while the value gives no picture", () => {
    const { getByAltText } = render(<LocalImage src={null} alt="Portada" fallbackSrc="/stock.jpg" />);
    expect(getByAltText("Portada").getAttribute("src")).toBe("/stock.jpg");
  });

  it("a portrait shows the picture, or a person symbol named after the character", () => {
    const withPicture = render(<CharacterPortrait src="data:image/png;base64,AAAA" name="Ada" />);
    expect(withPicture.getByAltText("Ada").getAttribute("src")).toBe("data:image/png;base64,AAAA");
    const without = render(<CharacterPortrait src={null} name="Bruno" />);
    expect(without.getByRole("img", { name: "Bruno" }).tagName.toLowerCase()).toBe("svg");
  });
});
