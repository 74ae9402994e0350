#!/usr/bin/env bash
# Plays one script twice (run_twice.sh FORESTHUNT SCRIPT): both runs must pass and write the same log,
# line for line, since the same script and seed make the same game.
set -u
here=$(cd "$(dirname "$0")" && pwd)
first=$(mktemp) second=$(mktemp)
trap 'rm -f "$first" "$second"' EXIT
bash "$here/../run_script.sh" "$1" "$2" > "$first" 2>&1 || { echo "first run failed:"; tail -5 "$first"; exit 1; }
bash "$here/../run_script.sh" "$1" "$2" > "$second" 2>&1 || { echo "second run failed:"; tail -5 "$second"; exit 1; }
if ! diff "$first" "$second" > /dev/null; then
  echo "the two runs' logs differ:"
  diff "$first" "$second" | head -20
  exit 1
fi
echo "$(wc -l < "$first") log lines, the same in both runs"
