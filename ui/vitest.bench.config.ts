import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// Benchmarks (make bench): figures only, never a pass or fail on time.
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("./src", import.meta.url)) } },
  test: {
    include: [],
    benchmark: { include: ["bench/**/*.bench.ts"] },
    environment: "node",
  },
});
