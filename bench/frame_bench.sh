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
# Timed from exec, as a player waits: the launcher stamps the steady clock just before it becomes the
# game (as startup_phases.py does), so the program's loading counts; the figure ends when the first
# frame's swap is done. Five runs of each, in turn, with their median and spread.
launcher='import os, sys, time
sys.stderr.write("phase exec-start 0 %.3f\n" % (time.clock_gettime(time.CLOCK_MONOTONIC) * 1000))
sys.stderr.flush()
os.execv(sys.argv[1], sys.argv[1:])'
fromExec() {
  local env=(FH_STARTUP_PHASES=1)
  if [ "$1" = cold ]; then env+=(MESA_SHADER_CACHE_DISABLE=true); fi
  env -u MESA_SHADER_CACHE_DISABLE "${env[@]}" taskset -c "$cores" xvfb-run -a -s "-screen 0 1280x720x24" \
    python3 -c "$launcher" "$build/src/foresthunt" --data-dir "$data" --seconds 0.5 2>&1 >/dev/null |
    awk '$1 == "phase" { if (!start) start = $4; last = $4 } END { if (start) printf "%.1f\n", last - start }'
}
echo "start to first frame, from exec (the game, cores $cores, 5 runs each):"
warm=() cold=()
fromExec warm >/dev/null  # the first run fills the shader cache
for _ in 1 2 3 4 5; do
  warm+=("$(fromExec warm)")
  cold+=("$(fromExec cold)")
done
verdicts() {  # NAME TARGET MS...
  local name=$1 target=$2
  shift 2
  printf '%s\n' "$@" | python3 -c "
import statistics, sys
v = sorted(float(x) for x in sys.stdin.read().split())
m = statistics.median(v) if v else float('nan')
verdict = 'MET' if v and m <= $target else 'NOT MET'
print(f'  $name shader cache: {m:.0f} ms ({v[0]:.0f}-{v[-1]:.0f})  target <= $target ms: {verdict}  moonshot <= $target ms: {verdict}')"
}
verdicts warm 100 "${warm[@]}"
verdicts cold 200 "${cold[@]}"
