import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// End-to-end tests against a real `inkwarden serve`: one file at a time, in one process, with room for start-up.
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("./src", import.meta.url)) } },
  test: {
    include: ["e2e/**/*.e2e.test.ts"],
    exclude: ["e2e/window/**", "node_modules/**"],
    environment: "node",
    pool: "forks",
    maxWorkers: 1,
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 120_000,
    // A loaded CI machine can take seconds to reload a page: polls wait for the result, not for a pace.
    expect: { poll: { timeout: 15_000, interval: 100 } },
  },
});
