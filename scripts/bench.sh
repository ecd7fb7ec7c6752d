#!/usr/bin/env bash
# Benchmarks: prints figures, never fails on time. Called by `make bench` with the build folder as $1.
# Each part appends its own section below.
set -u
build="${1:?usage: scripts/bench.sh <build folder>}"
cd "$(dirname "$0")/.."

section() { printf '\n== %s ==\n' "$1"; }

# --- Host: serve-mode cold start, bridge round trips against plain SQLite.
section "Host"
if cmake --build "$build" --target inkwarden_bench >/dev/null; then
  "$build/host/inkwarden_bench" "$build/inkwarden" "${INKWARDEN_BENCH_SECONDS:-2}" || echo "  (host benchmark did not finish)"
else
  echo "  (could not build inkwarden_bench)"
fi

# --- Export: the interface's writers on the M novel (~240,000 words), and pandoc on the same text.
section "Export (M novel)"
shared_bench="$(pwd)/../shared/bench"
if [ -x "$shared_bench/gen-library" ]; then
  export_dir="$(mktemp -d)"
  if python3 "$shared_bench/gen-library" --size M --out "$export_dir/library.zip" >/dev/null &&
    unzip -p "$export_dir/library.zip" database.json >"$export_dir/database.json"; then
    (cd ui && NO_COLOR=1 INKWARDEN_BENCH_LIBRARY="$export_dir/database.json" npx vitest bench --run --config vitest.bench.config.ts 2>&1 |
      grep -E 'novel "|name|·') || echo "  (export benchmark did not finish)"
    echo "  pandoc on the same novel (seconds: min median max):"
    "$shared_bench/peer-export-bench" --runs 3 --dir "$export_dir/peer" 2>&1 | grep -Ei 'docx|epub' | sed 's/^/  /' ||
      echo "  (pandoc benchmark did not finish)"
  else
    echo "  (could not generate the M library)"
  fi
  rm -rf "$export_dir"
else
  echo "  (no ../shared/bench: export benchmark skipped)"
fi

# --- Import: "Importar Manuscrito" on the M novel (Markdown, and Word made by pandoc) and a 500,000-word novel,
# file chosen → preview → stored, with the longest task the page ran meanwhile. Needs ../shared/bench.
section "Import (M novel, 500,000 words)"
if [ -x "$shared_bench/gen-library" ]; then
  (cd ui && NO_COLOR=1 INKWARDEN_BENCH_KIT="$shared_bench" INKWARDEN_BIN="$build/inkwarden" npx vitest run --config bench/vitest.import.config.ts 2>&1 |
    grep -E '^  (import|\(the long)') || echo "  (import benchmark did not finish)"
else
  echo "  (no ../shared/bench: import benchmark skipped)"
fi

# --- Data: the schema set-up that runs at every load, on a new and on an existing file, through serve mode.
section "Schema set-up"
(cd ui && INKWARDEN_BIN="$build/inkwarden" npx vitest run --config bench/vitest.schema.config.ts 2>&1 |
  grep -E '^  (bridge calls|open|set-up)') || echo "  (schema set-up benchmark did not finish)"

# --- Chapter editor: typing latency and save cost in long chapters, in Chromium against serve mode.
section "Chapter editor"
(cd ui && NO_COLOR=1 INKWARDEN_BIN="$build/inkwarden" npx vitest run --config bench/vitest.editor.config.ts 2>&1 |
  grep -E '^  editor ') || echo "  (chapter editor benchmark did not finish)"

# --- Novels: navigation to a rendered library of 1,000 novels and to a chapter list of 300 chapters.
section "Novel lists"
(cd ui && NO_COLOR=1 INKWARDEN_BIN="$build/inkwarden" npx vitest run --config bench/vitest.novels.config.ts 2>&1 |
  grep -E '^  (library|chapter list)') || echo "  (novel lists benchmark did not finish)"

# --- Characters: dashboard and characters page on the L library (3,000 characters), a character sheet with
# 30 relationships and the relationship map's layout. Needs the bench kit's gen-library (../shared/bench).
section "Characters (L library)"
(cd ui && NO_COLOR=1 INKWARDEN_BENCH_KIT="$shared_bench" INKWARDEN_BIN="$build/inkwarden" npx vitest run --config bench/vitest.characters.config.ts 2>&1 |
  grep -E '^  (dashboard|characters page|sheet|relationship map|map layout)') || echo "  (character screens benchmark did not finish)"
# --- Backup and restore: the L library (38 MB of JSON) through serve mode, next to the sqlite3 shell.
section "Backup and restore (L library)"
if [ -x "$shared_bench/gen-library" ] && command -v sqlite3 >/dev/null; then
  backup_dir="$(mktemp -d)"
  if python3 "$shared_bench/gen-library" --size L --out "$backup_dir/library.zip" >/dev/null; then
    (cd ui && NO_COLOR=1 INKWARDEN_BIN="$build/inkwarden" INKWARDEN_BENCH_ARCHIVE="$backup_dir/library.zip" \
      npx vitest run --config bench/vitest.backup.config.ts 2>&1 | grep -E '^  backup ') ||
      echo "  (backup benchmark did not finish)"
  else
    echo "  (could not generate the L library)"
  fi
  rm -rf "$backup_dir"
else
  echo "  (no ../shared/bench or no sqlite3: backup benchmark skipped)"
fi
# --- Plot board: a 300-chapter novel with 500 connections; first drawn board, frames while dragging and panning.
section "Plot board"
(cd ui && NO_COLOR=1 INKWARDEN_BIN="$build/inkwarden" npx vitest run --config bench/vitest.plot.config.ts 2>&1 |
  grep -E '^  plot board') || echo "  (plot board benchmark did not finish)"
# --- World encyclopedia: the L library's 1,000 locations as one world (list, filter, map), in Chromium against serve mode.
section "World (L library)"
if [ -x "$shared_bench/gen-library" ]; then
  world_dir="$(mktemp -d)"
  if python3 "$shared_bench/gen-library" --size L --out "$world_dir/library.zip" >/dev/null &&
    unzip -p "$world_dir/library.zip" database.json >"$world_dir/database.json"; then
    (cd ui && NO_COLOR=1 INKWARDEN_BIN="$build/inkwarden" INKWARDEN_BENCH_LIBRARY="$world_dir/database.json" \
      npx vitest run --config bench/vitest.world.config.ts 2>&1 | grep -E '^  (world list|filter|location sheet|map pan)') ||
      echo "  (world benchmark did not finish)"
  else
    echo "  (could not generate the L library)"
  fi
  rm -rf "$world_dir"
else
  echo "  (no ../shared/bench: world benchmark skipped)"
fi
# --- The real window (WebKitGTK under Xvfb, through WebKitWebDriver): start-up to first paint, memory, lists,
# opening chapters, typing at 8 keys/s through XTest. INKWARDEN_BENCH_BASELINE=<another inkwarden> measures
# that build too, interleaved; INKWARDEN_BENCH_RUNS sets the start-up runs.
section "Real window"
if cmake --build "$build" --target inkwarden_paint_probe >/dev/null 2>&1; then probe="$build/host/inkwarden_paint_probe"; else probe=""; fi
if cmake --build "$build" --target inkwarden_bare_window >/dev/null 2>&1; then bare="$build/host/inkwarden_bare_window"; else bare=""; fi
window_library=""
if [ -x "$shared_bench/gen-library" ]; then
  window_dir="$(mktemp -d)"
  python3 "$shared_bench/gen-library" --size L --out "$window_dir/library.zip" >/dev/null &&
    unzip -p "$window_dir/library.zip" database.json >"$window_dir/database.json" && window_library="$window_dir/database.json"
fi
(cd ui && NO_COLOR=1 INKWARDEN_BIN="$build/inkwarden" INKWARDEN_PAINT_PROBE="$probe" INKWARDEN_BARE_WINDOW="$bare" INKWARDEN_BENCH_LIBRARY="$window_library" \
  ../scripts/with-xvfb.sh npx vitest run --config bench/vitest.window.config.ts 2>&1 | grep -E '^  window ') ||
  echo "  (real window benchmark did not finish)"
[ -n "${window_dir:-}" ] && rm -rf "$window_dir"

# --- World graph: the largest world of the L library (a saga of four books, ~3,200 entities): layout time,
# opening the graph, frame times while panning.
section "World graph (L library)"
if [ -x "$shared_bench/gen-library" ]; then
  graph_dir="$(mktemp -d)"
  if python3 "$shared_bench/gen-library" --size L --out "$graph_dir/library.zip" >/dev/null &&
    unzip -p "$graph_dir/library.zip" database.json >"$graph_dir/database.json"; then
    (cd ui && NO_COLOR=1 INKWARDEN_BIN="$build/inkwarden" INKWARDEN_BENCH_LIBRARY="$graph_dir/database.json" \
      npx vitest run --config bench/vitest.graph.config.ts 2>&1 | grep -E '^  graph ') || echo "  (world graph benchmark did not finish)"
  else
    echo "  (could not generate the L library)"
  fi
  rm -rf "$graph_dir"
else
  echo "  (no ../shared/bench: world graph benchmark skipped)"
fi

# --- Search: on the L library (~4 million words), the one-time index build and keystroke to results drawn.
section "Search (L library)"
if [ -x "$shared_bench/gen-library" ]; then
  search_dir="$(mktemp -d)"
  if python3 "$shared_bench/gen-library" --size L --out "$search_dir/library.zip" >/dev/null; then
    (cd ui && NO_COLOR=1 INKWARDEN_BIN="$build/inkwarden" INKWARDEN_BENCH_ARCHIVE="$search_dir/library.zip" \
      npx vitest run --config bench/vitest.search.config.ts 2>&1 | grep -E '^  search ') || echo "  (search benchmark did not finish)"
  else
    echo "  (could not generate the L library)"
  fi
  rm -rf "$search_dir"
else
  echo "  (no ../shared/bench: search benchmark skipped)"
fi

# --- Further sections go here.
