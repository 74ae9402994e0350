#!/usr/bin/env bash
# The window smoke test: starts the game in a window under Xvfb, plays a scripted few seconds of a
# level, takes a screenshot and checks that it is neither blank nor one colour.
# Usage: run_smoke.sh FORESTHUNT FH_IMAGE_CHECK
set -euo pipefail
bin=$(realpath "$1")
check=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$out"
xvfb-run -a -s "-screen 0 1280x720x24" \
  "$bin" --data-dir "$out/data" --script "$here/play_level.script" --screenshot "$out/at_quit.png"
"$check" "$out/smoke.png"
"$check" "$out/trail_camera.png"
"$check" "$out/at_quit.png"
echo "smoke: passed"
