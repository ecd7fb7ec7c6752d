#!/usr/bin/env bash
# Runs the fuzz targets built with -DINKWARDEN_FUZZ=ON, each for a fixed time, starting from its seed corpus
# (host/fuzz/corpus/<target>). New inputs go to a scratch corpus; a crash leaves its input in the build folder
# and fails the run.
#   scripts/fuzz.sh <fuzz build folder> <seconds per target> [target ...]
set -u
build="${1:?usage: scripts/fuzz.sh <fuzz build folder> <seconds per target> [target ...]}"
seconds="${2:?seconds per target}"
shift 2
cd "$(dirname "$0")/.."
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(fuzz_arguments fuzz_database fuzz_files fuzz_path fuzz_downloads fuzz_serve_gate)

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"
failed=0
passed=0
for target in "${targets[@]}"; do
  mkdir -p "$scratch/$target"
  log="$scratch/$target.log"
  if "$build/host/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$artifacts/$target-" "$scratch/$target" "host/fuzz/corpus/$target" \
      >"$log" 2>&1; then
    echo "  $target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs, no failure"
    passed=$((passed + 1))
  else
    echo "  $target: FAILED (input kept under $artifacts)"
    tail -n 40 "$log"
    failed=$((failed + 1))
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
