// The frame (side navigation, header, empty page area) drawn at build time into each route's HTML, so the
// window shows it with its first paint instead of after the scripts have loaded and run. It is inert:
// nothing in it answers (clicks, focus, assistive technology) until the scripts mount the live frame,
// which replaces it with the same markup.
import { createElement } from "react";
import { renderToStaticMarkup } from "react-dom/server";
import { MainLayout } from "@/frame/layout/MainLayout";
import { RootLayout } from "@/frame/layout/RootLayout";
import { PageRouter, setActiveRouter } from "@/frame/router/router";

export const FRAME_SHELL_ATTRIBUTE = "data-frame-shell";

/** The frame as it first renders on the page at `pagePath` ("/novelas.html"), its navigation entry current. */
export function frameShellHtml(pagePath: string): string {
  const location = { pathname: pagePath, search: "", hash: "" };
  const page = { location, addEventListener: () => undefined } as unknown as Window;
  setActiveRouter(new PageRouter(() => null, async () => undefined, page));
  try {
    // Style attributes are left to the live frame (pages carry none, see build.test.ts); the navigation's
    // width, the only one, comes from styles.css.
    const frame = renderToStaticMarkup(createElement(RootLayout, null, createElement(MainLayout, null, null))).replace(/\sstyle="[^"]*"/g, "");
    return `<div ${FRAME_SHELL_ATTRIBUTE} inert>${frame}</div>`;
  } finally {
    setActiveRouter(null);
  }
}
