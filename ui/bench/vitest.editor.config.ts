import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The chapter editor's figures (scripts/bench.sh): typing latency and save cost in long chapters, measured
// in Chromium against serve mode; no pass or fail on time.
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("../src", import.meta.url)) } },
  test: {
    root: fileURLToPath(new URL("..", import.meta.url)),
    include: ["bench/editorTyping.measure.ts"],
    environment: "node",
    testTimeout: 600_000,
    hookTimeout: 120_000,
  },
});
