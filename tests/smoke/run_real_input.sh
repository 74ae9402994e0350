#!/usr/bin/env bash
# Plays a window script with real X input events (real_input.py) in a fresh data folder, writing its
# screenshots into OUT (default: a folder removed afterwards). The game gets an Xvfb screen of its
# own: another window on a shared display would take the keyboard focus and the pointer from it.
# Without xvfb-run it skips with exit code 4.
# Usage: run_real_input.sh FORESTHUNT SCRIPT [OUT]
set -u
bin=$(realpath "$1")
script=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v xvfb-run >/dev/null; then
  echo "real input: no xvfb-run, skipped"
  exit 4
fi
# Under AddressSanitizer a real window leaves allocations of the system's X, D-Bus and GL libraries
# behind that no program can free; the game's own leaks are the other tests' to catch.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
data=$(mktemp -d)
out=${3:-}
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$data" "$out"' EXIT
else
  mkdir -p "$out"
  trap 'rm -rf "$data"' EXIT
fi
cd "$out" && xvfb-run -a -s "-screen 0 1280x720x24" \
  python3 "$here/real_input.py" "$bin" --data-dir "$data" --script "$script"
