// A real `inkwarden serve` for the data tests, with the client pointed at it and its bridge calls counted.
import { vi } from "vitest";
import { useBridgeTransport } from "@/host/bridge";
import type { Database } from "@/data/database";
import { getDb, resetDbForTests } from "@/data/getDb";
import { startServe, type ServeInstance } from "../support/serve";

export interface BridgeCall {
  service: string;
  operation: string;
  sql?: string;
}

export async function startDataHost(): Promise<ServeInstance> {
  const server = await startServe();
  useBridgeTransport({ baseUrl: server.baseUrl, headers: server.bridgeHeaders });
  resetDbForTests();
  return server;
}

/** The page load's database over that host; a failure carries what the host wrote on stderr. */
export async function hostDatabase(server: ServeInstance): Promise<Database> {
  const opened = await getDb();
  if (opened === null) throw new Error(`no database:\n${server.stderr()}`);
  return opened;
}

export async function stopDataHost(server: ServeInstance | undefined): Promise<void> {
  useBridgeTransport(null);
  resetDbForTests();
  await server?.stop();
}

/** Records every bridge call made from now on (the calls still go through to the host). */
export function recordBridgeCalls(): { calls: BridgeCall[]; stop(): void } {
  const calls: BridgeCall[] = [];
  const realFetch = globalThis.fetch;
  const spy = vi.spyOn(globalThis, "fetch").mockImplementation((input, init) => {
    const match = /\/ipc\/([^/]+)\/([^/?]+)/.exec(String(input instanceof Request ? input.url : input));
    if (match !== null) {
      const body = typeof init?.body === "string" ? (JSON.parse(init.body) as { sql?: string }) : {};
      calls.push({ service: match[1] ?? "", operation: match[2] ?? "", sql: body.sql });
    }
    return realFetch(input, init);
  });
  return { calls, stop: () => spy.mockRestore() };
}

/** Console output of any kind, to prove that something logged nothing. */
export function watchConsole(): { messages(): unknown[][]; stop(): void } {
  const spies = (["error", "warn", "log", "info"] as const).map((level) => vi.spyOn(console, level).mockImplementation(() => {}));
  return {
    messages: () => spies.flatMap((spy) => spy.mock.calls),
    stop: () => spies.forEach((spy) => spy.mockRestore()),
  };
}
