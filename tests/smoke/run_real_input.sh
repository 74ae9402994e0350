#!/usr/bin/env bash
# Plays a window script with real X input events (real_input.py) in a fresh data folder, writing its
# screenshots into OUT (default: a folder removed afterwards). Needs an X server with XTest (Xvfb
# has it); without DISPLAY it skips with exit code 4.
# Usage: run_real_input.sh FORESTHUNT SCRIPT [OUT]
set -u
bin=$(realpath "$1")
script=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${DISPLAY:-}" ]; then
  echo "real input: no X display, skipped"
  exit 4
fi
data=$(mktemp -d)
out=${3:-}
if [ -z "$out" ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$data" "$out"' EXIT
else
  mkdir -p "$out"
  trap 'rm -rf "$data"' EXIT
fi
cd "$out" && python3 "$here/real_input.py" "$bin" --data-dir "$data" --script "$script"
