import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// The real window's figures (scripts/bench.sh, under Xvfb): start-up, memory, lists, opening chapters and
// typing through WebKitWebDriver; no pass or fail on time.
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("../src", import.meta.url)) } },
  test: {
    root: fileURLToPath(new URL("..", import.meta.url)),
    include: ["bench/window.measure.ts"],
    environment: "node",
    testTimeout: 3_600_000,
    hookTimeout: 300_000,
  },
});
