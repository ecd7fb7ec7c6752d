// @vitest-environment jsdom
// The host's version as the side navigation reads it (the start page showed it until the dashboard came).
import { afterEach, describe, expect, it, vi } from "vitest";
import { hostVersion } from "./hostVersion";

afterEach(() => {
  delete window.__INKWARDEN__;
});

function stubHostVersion(answer: () => Response) {
  const fetch = vi.fn(async () => answer());
  vi.stubGlobal("fetch", fetch);
  return fetch;
}

describe("host version", () => {
  it("asks the host through the bridge", async () => {
    window.__INKWARDEN__ = { token: "t" };
    const fetch = stubHostVersion(() => Response.json("1.0.3"));
    expect(await hostVersion()).toBe("1.0.3");
    expect(fetch).toHaveBeenCalledWith("/ipc/app/version", expect.objectContaining({ method: "POST" }));
  });

  it("calls nothing in a plain browser", async () => {
    const fetch = stubHostVersion(() => Response.json("1.0.3"));
    expect(await hostVersion()).toBeNull();
    expect(fetch).not.toHaveBeenCalled();
  });

  it("fails when the host refuses", async () => {
    window.__INKWARDEN__ = { token: "wrong" };
    stubHostVersion(() => Response.json({ error: "not authorised" }, { status: 401 }));
    await expect(hostVersion()).rejects.toThrow();
  });
});
