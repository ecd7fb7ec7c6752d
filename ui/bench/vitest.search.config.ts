import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The search's figures (scripts/bench.sh): on the L library, the one-time index build and keystroke to
// results drawn in Chromium against serve mode; no pass or fail on time.
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("../src", import.meta.url)) } },
  test: {
    root: fileURLToPath(new URL("..", import.meta.url)),
    include: ["bench/search.measure.ts"],
    environment: "node",
    testTimeout: 1_200_000,
    hookTimeout: 1_200_000,
  },
});
