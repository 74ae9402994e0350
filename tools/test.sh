#!/usr/bin/env bash
# Sets up, builds everything and runs every test. PRESET picks another build of CMakePresets.json
# (the sanitizer runs use it), CMAKE_ARGS adds configure options, CTEST_ARGS test options.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${PRESET:-dev}
bash "$root/tools/setup.sh"
cd "$root"
# shellcheck disable=SC2086
cmake --preset "$preset" ${CMAKE_ARGS:-} >/dev/null
cmake --build --preset "$preset"
# shellcheck disable=SC2086
ctest --preset "$preset" -j "$(nproc)" ${CTEST_ARGS:-}
