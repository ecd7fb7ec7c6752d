// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { invoke, keepCallsAlive, sendBytes } from "./bridge";

// Inside the host's window.
beforeEach(() => {
  window.__INKWARDEN__ = { token: "s3cret" };
});
afterEach(() => {
  keepCallsAlive(false);
  delete window.__INKWARDEN__;
});

/** Records each fetch's keepalive flag; answers only when `release` is called, so calls stay in flight. */
function holdingFetch() {
  const flags: boolean[] = [];
  const pending: Array<() => void> = [];
  vi.stubGlobal("fetch", (_url: string, init: RequestInit) => {
    flags.push(init.keepalive === true);
    return new Promise<Response>((resolve) => pending.push(() => resolve(new Response("null", { status: 200 }))));
  });
  return { flags, release: () => pending.splice(0).forEach((answer) => answer()) };
}

describe("keepCallsAlive", () => {
  it("sends calls plainly until the page asks to keep them alive", async () => {
    const fetch = holdingFetch();
    const first = invoke("app", "version");
    keepCallsAlive(true);
    const second = invoke("app", "version");
    fetch.release();
    await Promise.all([first, second]);
    expect(fetch.flags).toEqual([false, true]);
  });

  it("keeps bodies in flight within the 64 KiB budget and sends the rest plainly", async () => {
    keepCallsAlive(true);
    const fetch = holdingFetch();
    const big = new Uint8Array(40 * 1024);
    const calls = [sendBytes("files", "writeFile", {}, big), sendBytes("files", "writeFile", {}, big)];
    fetch.release();
    await Promise.all(calls);
    // Once the first has finished its budget is free again.
    const later = sendBytes("files", "writeFile", {}, big);
    fetch.release();
    await later;
    expect(fetch.flags).toEqual([true, false, true]);
  });
});
