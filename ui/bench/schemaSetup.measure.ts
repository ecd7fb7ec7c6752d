// The schema set-up that runs at every load of the interface, against a real `inkwarden serve`: its time
// on a new file and on a file that is already current, and the bridge calls each makes. Prints figures.
import { afterAll, beforeAll, it } from "vitest";
import { openDatabase, type Database } from "@/data/database";
import { setUpSchema } from "@/data/schema";
import type { ServeInstance } from "../e2e/support/serve";
import { serveWithBridge, stopBench } from "./support";

const RUNS = { newFile: 20, existingFile: 50 };

let server: ServeInstance;
let fresh = 0;
const newFile = async () => setUpSchema(await openDatabase(`bench-${fresh++}.db`));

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

async function timings(runs: number, work: () => Promise<void>): Promise<string> {
  const times: number[] = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    await work();
    times.push(performance.now() - start);
  }
  times.sort((a, b) => a - b);
  const median = times[Math.floor(times.length / 2)] ?? NaN;
  const mean = times.reduce((sum, t) => sum + t, 0) / times.length;
  return `min ${times[0]?.toFixed(2)} ms, median ${median.toFixed(2)} ms, mean ${mean.toFixed(2)} ms (${runs} runs)`;
}

beforeAll(async () => {
  server = await serveWithBridge();
});
afterAll(() => stopBench(server));

it("measures the schema set-up", async () => {
  const existing: Database = await openDatabase("bench-existing.db");
  await setUpSchema(existing);
  await newFile(); // warm-up
  const lines = [
    `bridge calls, open + set-up: new file ${await countCalls(newFile)}, existing file ${await countCalls(async () => setUpSchema(await openDatabase("bench-existing.db")))}`,
    `open + set-up, new file: ${await timings(RUNS.newFile, newFile)}`,
    `set-up, existing file: ${await timings(RUNS.existingFile, () => setUpSchema(existing))}`,
  ];
  process.stdout.write(lines.map((line) => `  ${line}\n`).join(""));
});
