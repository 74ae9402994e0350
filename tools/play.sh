#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to foresthunt (e.g. --portrait).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev --target foresthunt
exec "$root/build/src/foresthunt" "$@"
