#!/usr/bin/env bash
# Runs one headless script in a fresh data folder: run_script.sh FORESTHUNT SCRIPT [SHEET_SERVICE].
# Options for the run go in SCRIPT's sibling NAME.args (one line, paths relative to that folder).
# A sibling NAME.service starts the test sheet service (its one line: the service's options) for the
# run, and points the game at it with --sheet-url and the service's password.
set -u
bin=$1
script=$2
service=${3:-}
dir=$(cd "$(dirname "$script")" && pwd)
data=$(mktemp -d)
pid=""
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$data"' EXIT
args=()
argsfile="${script%.script}.args"
if [ -f "$argsfile" ]; then
  read -r -a args < "$argsfile"
fi
servicefile="${script%.script}.service"
if [ -f "$servicefile" ]; then
  read -r -a serviceargs < "$servicefile" || true
  "$service" --port-file "$data/port" "${serviceargs[@]}" > /dev/null &
  pid=$!
  for _ in $(seq 1 200); do [ -s "$data/port" ] && break; sleep 0.05; done
  args+=(--sheet-url "http://127.0.0.1:$(cat "$data/port")/exec")
  export FOREST_HUNT_SHEET_PASSWORD=secret XDG_CONFIG_HOME="$data"
fi
cd "$dir" && "$bin" --headless --data-dir "$data" "${args[@]}" --script "$script"
