#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to foresthunt (e.g. --portrait).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target foresthunt
exec "$root/build/src/foresthunt" "$@"
