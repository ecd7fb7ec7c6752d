import { describe, expect, it } from "vitest";
import { base64Bytes, extensionOf, mimeOfPath } from "./dataUrl";

describe("picture data URLs", () => {
  it.each([
    ["data:image/png;base64,AAAA", "png"],
    ["data:image/jpeg;base64,AAAA", "jpg"],
    ["data:image/jpg;base64,AAAA", "jpg"],
    ["data:image/JPEG;base64,AAAA", "jpg"],
    ["data:image/webp;base64,AAAA", "webp"],
    ["data:image/avif;base64,AAAA", "avif"],
    ["data:image/GIF;base64,AAAA", "gif"],
    ["data:image/png,AAAA", "jpg"],
    ["iVBORw0KGgo=", "jpg"],
    ["", "jpg"],
  ])("%s has the extension %s", (dataUrl, extension) => {
    expect(extensionOf(dataUrl)).toBe(extension);
  });

  it.each([
    ["data:image/png;base64,AAEC/w==", [0, 1, 2, 255]],
    ["AAEC/w==", [0, 1, 2, 255]],
    ["data:image/png;base64,", []],
  ])("decodes the Base64 after the first comma of %s", (dataUrl, bytes) => {
    expect([...base64Bytes(dataUrl)]).toEqual(bytes);
  });

  it("refuses text that is not Base64", () => {
    expect(() => base64Bytes("data:image/png;base64,@@@")).toThrow();
  });

  it.each([
    ["/home/a/Documents/Inkwarden/novels/1/cover_1.png", "image/png"],
    ["/x/avatar_2.JPG", "image/jpeg"],
    ["/x/a_3.svg", "image/svg+xml"],
    ["/x/noext", ""],
  ])("reads the picture type of %s", (path, mime) => {
    expect(mimeOfPath(path)).toBe(mime);
  });
});
