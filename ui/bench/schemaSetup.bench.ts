// The schema set-up that runs at every load of the interface, against a real `inkwarden serve`:
// its time on a new file and on a file that is already current, and the bridge calls it makes.
// Runs when scripts/bench.sh sets INKWARDEN_BENCH_SCHEMA=1 (and INKWARDEN_BIN); skipped otherwise.
import { afterAll, beforeAll, bench, describe } from "vitest";
import { openDatabase, type Database } from "@/data/database";
import { setUpSchema } from "@/data/schema";
import { useBridgeTransport } from "@/host/bridge";
import { startServe, type ServeInstance } from "../e2e/support/serve";

const enabled = process.env.INKWARDEN_BENCH_SCHEMA === "1";
const options = { iterations: 20, warmupIterations: 2, time: 0, warmupTime: 0 };

/** Bridge calls made while `work` runs. */
async function countCalls(work: () => Promise<void>): Promise<number> {
  const realFetch = globalThis.fetch;
  let calls = 0;
  globalThis.fetch = (input, init) => {
    calls++;
    return realFetch(input, init);
  };
  try {
    await work();
  } finally {
    globalThis.fetch = realFetch;
  }
  return calls;
}

describe.skipIf(!enabled)("schema set-up at load", () => {
  let server: ServeInstance;
  let existing: Database;
  let fresh = 0;
  const newFile = async () => setUpSchema(await openDatabase(`bench-${fresh++}.db`));

  beforeAll(async () => {
    server = await startServe();
    useBridgeTransport({ baseUrl: server.baseUrl, headers: server.bridgeHeaders });
    existing = await openDatabase("bench-existing.db");
    await setUpSchema(existing);
    const onNew = await countCalls(newFile);
    const onExisting = await countCalls(() => setUpSchema(existing));
    console.log(`bridge calls (open + set-up): new file ${onNew}, existing file ${onExisting + 1}`);
  });
  afterAll(async () => {
    useBridgeTransport(null);
    await server?.stop();
  });

  bench("open + set-up, new file", newFile, options);
  bench("set-up, existing file", () => setUpSchema(existing), options);
});
