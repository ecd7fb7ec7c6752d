import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The real window under Xvfb through WebKitWebDriver (`make test-window`): one file at a time, with room for start-up.
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("./src", import.meta.url)) } },
  test: {
    include: ["e2e/window/**/*.e2e.test.ts"],
    environment: "node",
    pool: "forks",
    maxWorkers: 1,
    fileParallelism: false,
    testTimeout: 90_000,
    hookTimeout: 120_000,
  },
});
