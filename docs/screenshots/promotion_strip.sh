#!/usr/bin/env bash
# Takes promotion_strip.png: the test sheet service serves this app's row and three pictures, and the
# game's window shows them in the menu. Run from the repository root after a build.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=${BUILD:-$here/../../build}
data=$(mktemp -d)
"$build/tests/fh_sheet_service" --port-file "$data/port" > /dev/null &
service=$!
trap 'kill $service; rm -rf "$data"' EXIT
for _ in $(seq 1 200); do [ -s "$data/port" ] && break; sleep 0.05; done
cd "$here"
FOREST_HUNT_SHEET_PASSWORD=secret XDG_CONFIG_HOME="$data" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$build/src/foresthunt" --data-dir "$data/game" --sheet-url "http://127.0.0.1:$(cat "$data/port")/exec" \
    --script promotion_strip.script
