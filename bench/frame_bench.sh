#!/usr/bin/env bash
# Runs the frame benchmark as the figures are quoted: under Xvfb with Mesa's software renderer, on
# two cores. Then the start-to-first-frame time of the game itself, with a warm and a cold shader
# cache. Usage: [CORES=0,1] bench/frame_bench.sh [BUILD_DIR]; bench/startup_phases.py breaks the start
# down by phase.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
cmake --build "$build" --target frame_bench foresthunt >/dev/null
cores=${CORES:-0,1}
run() { taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
run "$build/bench/frame_bench" --benchmark_counters_tabular=true
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "start to first frame (the game, cores $cores):"
for cache in warm warm cold; do
  if [ "$cache" = cold ]; then export MESA_SHADER_CACHE_DISABLE=true; fi
  line=$(run "$build/src/foresthunt" --data-dir "$data" --seconds 0.5 | grep "First frame shown" || true)
  ms=$(echo "$line" | grep -oE '[0-9]+ ms' | grep -oE '[0-9]+' || true)
  if [ "$cache" = cold ]; then target=250 moonshot=200; else target=150 moonshot=100; fi
  verdict() { [ -n "$ms" ] && [ "$ms" -le "$1" ] && echo MET || echo "NOT MET"; }
  echo "  $cache shader cache: ${ms:-?} ms  target <= $target ms: $(verdict $target)  moonshot <= $moonshot ms: $(verdict $moonshot)"
done
