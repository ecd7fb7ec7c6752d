import { fileURLToPath } from "node:url";
import { defineConfig } from "vitest/config";

// Backup and restore of the L library next to the sqlite3 shell (scripts/bench.sh): figures only.
export default defineConfig({
  resolve: { alias: { "@": fileURLToPath(new URL("../src", import.meta.url)) } },
  test: {
    root: fileURLToPath(new URL("..", import.meta.url)),
    include: ["bench/backup.measure.ts"],
    environment: "node",
    testTimeout: 900_000,
    hookTimeout: 120_000,
  },
});
