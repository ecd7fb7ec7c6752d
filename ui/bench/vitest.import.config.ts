import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The import's figures (scripts/bench.sh): one measuring run against serve mode, no pass or fail on time.
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("../src", import.meta.url)) } },
  test: {
    root: fileURLToPath(new URL("..", import.meta.url)),
    include: ["bench/import.measure.ts"],
    environment: "node",
    testTimeout: 1_800_000,
    hookTimeout: 180_000,
  },
});
