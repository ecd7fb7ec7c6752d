// @vitest-environment jsdom
import { cleanup, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { NotFoundPage } from "./NotFoundPage";
import { StartPage } from "./StartPage";

afterEach(() => {
  cleanup();
  delete window.__INKWARDEN__;
});

function stubHostVersion(answer: () => Response) {
  const fetch = vi.fn(async () => answer());
  vi.stubGlobal("fetch", fetch);
  return fetch;
}

describe("start page", () => {
  it("shows the version the host reports", async () => {
    window.__INKWARDEN__ = { token: "t" };
    const fetch = stubHostVersion(() => Response.json("1.0.3"));
    render(<StartPage />);
    expect(await screen.findByText("Versión 1.0.3")).toBeTruthy();
    expect(fetch).toHaveBeenCalledWith("/ipc/app/version", expect.objectContaining({ method: "POST" }));
  });

  it("calls nothing and shows no version in a plain browser", async () => {
    const fetch = stubHostVersion(() => Response.json("1.0.3"));
    const { container } = render(<StartPage />);
    await Promise.resolve();
    expect(fetch).not.toHaveBeenCalled();
    expect(container.textContent).toBe("");
  });

  it("shows no version when the host refuses", async () => {
    window.__INKWARDEN__ = { token: "wrong" };
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const fetch = stubHostVersion(() => Response.json({ error: "not authorised" }, { status: 401 }));
    const { container } = render(<StartPage />);
    await vi.waitFor(() => expect(fetch).toHaveBeenCalled());
    await vi.waitFor(() => expect(console.warn).toHaveBeenCalled());
    expect(container.textContent).toBe("");
  });
});

describe("not-found page", () => {
  it("says so in Spanish and links back to the start", () => {
    render(<NotFoundPage />);
    expect(screen.getByRole("heading").textContent).toBe("Página no encontrada");
    expect(screen.getByRole("link", { name: "Volver al inicio" }).getAttribute("href")).toBe("/");
  });
});
