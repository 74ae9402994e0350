#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the window need. Safe to run again.
# `tools/setup.sh --bench-peer` adds the optional engine bench/peer/run.py compares our frame with
# (nothing else needs it).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config clang-format clang-tidy
  libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libepoxy-dev libglm-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri libxtst6
  python3
  openssl
  fonttools python3-fonttools brotli  # the browser build's font cut and precompressed copies
)
if [ "${1:-}" = "--bench-peer" ]; then packages+=(godot3); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "setup: installing ${missing[*]}"
log=$(mktemp)
if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
        --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  cat "$log"
  echo "setup: installing packages failed" >&2
  exit 1
fi
rm -f "$log"
