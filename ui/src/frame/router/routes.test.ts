import { describe, expect, it } from "vitest";
import { parseTarget, routeOfPath } from "./routes";

describe("routes", () => {
  it.each([
    ["/", "/"],
    ["/index.html", "/"],
    ["/novelas", "/novelas"],
    ["/novelas.html", "/novelas"],
    ["/novelas/", "/novelas"],
    ["/novelas/editor", "/novelas/editor"],
    ["/novelas/editor.html", "/novelas/editor"],
    ["/settings", "/settings"],
    ["/nada", null],
    ["/novelas/otra", null],
  ])("path %s is route %j", (path, route) => {
    expect(routeOfPath(path)).toBe(route);
  });

  it("keeps the query of an in-app address and refuses others", () => {
    const base = "http://127.0.0.1:4000/novelas";
    expect(parseTarget("/novelas/editor?id=3", base)).toEqual({ route: "/novelas/editor", href: "/novelas/editor?id=3" });
    expect(parseTarget("novela?id=7", base)).toEqual({ route: "/novela", href: "/novela?id=7" });
    expect(parseTarget("https://example.org/novelas", base)).toBeNull();
    expect(parseTarget("/desconocida", base)).toBeNull();
  });
});
