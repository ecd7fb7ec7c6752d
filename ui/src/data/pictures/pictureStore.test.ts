import { describe, expect, it, vi } from "vitest";
import {
  saveCharacterImage, saveFactionImage, saveItemImage, saveLocationImage, saveNovelCover, saveUserAvatar,
} from "./pictureStore";

const PNG = "data:image/png;base64,iVBORw0KGgo=";

// No host bridge here (a plain Node process): the file service is absent.
describe("picture stores without the host", () => {
  it.each([
    ["saveNovelCover", () => saveNovelCover(12, PNG), "Failed to save novel cover:"],
    ["saveCharacterImage", () => saveCharacterImage(12, "7", PNG), "Failed to save image to disk:"],
    ["saveLocationImage", () => saveLocationImage(12, "7", PNG), "Failed to save location image:"],
    ["saveItemImage", () => saveItemImage(12, "7", PNG), "Failed to save item image:"],
    ["saveFactionImage", () => saveFactionImage(12, "7", PNG), "Failed to save faction image:"],
    ["saveUserAvatar", () => saveUserAvatar(PNG), "Failed to save user avatar:"],
  ])("%s fails with its console message and calls no service", async (_name, store, message) => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    const fetch = vi.fn();
    vi.stubGlobal("fetch", fetch);
    const failure = await store().then(() => null, (reason: unknown) => reason);
    expect(failure).toBeInstanceOf(Error);
    expect(error).toHaveBeenCalledExactlyOnceWith(message, failure);
    expect(fetch).not.toHaveBeenCalled();
  });
});
