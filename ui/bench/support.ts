// What the measuring files share: serve mode with the bridge pointed at it, a headless browser on its
// page, and the figures' summaries. Figures only; nothing here passes or fails on time.
import { useBridgeTransport } from "@/host/bridge";
import { openBrowser, type BrowserSession } from "../e2e/support/browser";
import { startServe, type ServeInstance } from "../e2e/support/serve";

/** `inkwarden serve` started, with this process's bridge calls going to it. */
export async function serveWithBridge(): Promise<ServeInstance> {
  const server = await startServe();
  useBridgeTransport({ baseUrl: server.baseUrl, headers: server.bridgeHeaders });
  return server;
}

/** Headless Chromium on the served page, every address but 127.0.0.1 refused. */
export async function openBenchBrowser(server: ServeInstance, viewport = { width: 1280, height: 800 }): Promise<BrowserSession> {
  const browser = await openBrowser();
  await browser.context.route((url) => url.hostname !== "127.0.0.1", (route) => route.abort("blockedbyclient"));
  await browser.page.setViewportSize(viewport);
  await browser.page.goto(server.url);
  return browser;
}

/** Undoes the two above; either may be missing when the start failed. */
export async function stopBench(server: ServeInstance | undefined, browser?: BrowserSession): Promise<void> {
  useBridgeTransport(null);
  await browser?.close();
  await server?.stop();
}

/** The value at share `p` (0 to 1) of an ascending list. */
export const percentile = (sorted: readonly number[], p: number): number => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))] ?? NaN;

export const ms = (value: number): string => `${value.toFixed(1)} ms`;

/** "min … ms, median … ms, max … ms" in whole milliseconds. */
export function minMedianMax(times: readonly number[]): string {
  const sorted = [...times].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)] ?? NaN;
  return `min ${sorted[0]?.toFixed(0)} ms, median ${median.toFixed(0)} ms, max ${sorted.at(-1)?.toFixed(0)} ms`;
}

/** One line of figures: `measure` once to warm up, then `runs` times. */
export async function figures(label: string, measure: () => Promise<number>, runs = 5): Promise<string> {
  await measure();
  const times: number[] = [];
  for (let i = 0; i < runs; i++) times.push(await measure());
  return `${label}: ${minMedianMax(times)} (${runs} runs)`;
}
