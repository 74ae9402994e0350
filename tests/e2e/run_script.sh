#!/usr/bin/env bash
# Runs one headless script in a fresh data folder: run_script.sh FORESTHUNT SCRIPT.
# Options for the run go in SCRIPT's sibling NAME.args (one line, paths relative to that folder).
set -u
bin=$1
script=$2
dir=$(cd "$(dirname "$script")" && pwd)
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
args=()
argsfile="${script%.script}.args"
if [ -f "$argsfile" ]; then
  read -r -a args < "$argsfile"
fi
cd "$dir" && exec "$bin" --headless --data-dir "$data" "${args[@]}" --script "$script"
