#!/usr/bin/env bash
# The browser build: installs emscripten and Chromium, builds SDL2 (+ttf with freetype, image, mixer)
# and SQLite for WebAssembly from Debian's source packages once into a cache outside the build tree,
# builds the game into build-web/ and serves it on a local port.
#   ./tools/web.sh            set up, build, serve (prints the address; Ctrl-C stops it)
#   ./tools/web.sh --build    set up and build only
#   ./tools/web.sh --test     set up, build and run the browser tests in headless Chromium
#   ./tools/web.sh --deps     set up only (packages and the WebAssembly libraries)
# WEB_CACHE (default ~/.cache/foresthunt-web) holds the libraries, keyed by their versions and the
# compiler's; WEB_PORT (default 8765) is where the build is served; WEB_JOBS (default 3) caps the
# build's parallelism.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=${1:-serve}
cache=${WEB_CACHE:-$HOME/.cache/foresthunt-web}
jobs=${WEB_JOBS:-3}
port=${WEB_PORT:-8765}

say() { echo "web: $*"; }
die() {
  echo "web: $*" >&2
  exit 1
}
stamp() { date +%s.%N; }
since() { awk -v a="$1" -v b="$(stamp)" 'BEGIN { printf "%.1f", b - a }'; }

# A node from elsewhere on PATH does not see Debian's JavaScript modules, which emscripten needs.
export NODE_PATH=/usr/share/nodejs



install_packages() {
  local packages=(emscripten chromium dpkg-dev tcl python3 xz-utils curl ca-certificates fonttools
    python3-fonttools brotli)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  say "installing ${missing[*]}"
  local log
  log=$(mktemp)
  if ! { $sudo apt-get update -qq && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq \
    --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    cat "$log"
    die "installing packages failed"
  fi
  rm -f "$log"
}

# The source packages' versions are those of the desktop's installed libraries, so both builds run
# the same library code.
installed_version() { dpkg-query -W -f='${Version}' "$1"; }
versions() {
  echo "sdl2=$(installed_version libsdl2-dev) ttf=$(installed_version libsdl2-ttf-dev)" \
    "freetype=$(installed_version libfreetype-dev) image=$(installed_version libsdl2-image-dev)" \
    "mixer=$(installed_version libsdl2-mixer-dev) sqlite=$(installed_version libsqlite3-dev)" \
    "emcc=$(installed_version emscripten) recipe=1"
}

# apt-get source through a private list of source mirrors: the system's apt settings stay untouched.
fetch_sources() {
  local apt="$cache/apt" dl="$1"
  mkdir -p "$apt/lists/partial" "$apt/parts" "$dl"
  if [ ! -f "$apt/sources.list" ]; then
    local deb
    deb=$(grep -hE '^(URIs:|deb )' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
      grep -oE 'https?://[^ ]+' | head -1 || true)
    deb=${deb:-http://deb.debian.org/debian}
    local security=${deb%/debian}/debian-security
    local key="signed-by=/usr/share/keyrings/debian-archive-keyring.gpg"
    {
      echo "deb-src [$key] $deb bookworm main"
      echo "deb-src [$key] $deb bookworm-updates main"
      echo "deb-src [$key] $security bookworm-security main"
    } >"$apt/sources.list"
  fi
  local opts=(-o "Dir::Etc::sourcelist=$apt/sources.list" -o "Dir::Etc::sourceparts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" update -qq >/dev/null
  local want=()
  for p in libsdl2 libsdl2-ttf freetype libsdl2-image libsdl2-mixer sqlite3; do
    local bin
    case $p in
      libsdl2) bin=libsdl2-dev ;;
      libsdl2-ttf) bin=libsdl2-ttf-dev ;;
      freetype) bin=libfreetype-dev ;;
      libsdl2-image) bin=libsdl2-image-dev ;;
      libsdl2-mixer) bin=libsdl2-mixer-dev ;;
      sqlite3) bin=libsqlite3-dev ;;
    esac
    want+=("$p=$(installed_version "$bin")")
  done
  (cd "$dl" && apt-get "${opts[@]}" source --download-only -qq "${want[@]}" >/dev/null)
}

# Unpacks a source package with its Debian patches applied.
unpack() {
  local dsc=$1 into=$2
  rm -rf "$into"
  dpkg-source --no-check -x "$dsc" "$into" >/dev/null
}

emcmake_build() {
  local src=$1 name=$2
  shift 2
  local b="$work/build-$name"
  emcmake cmake -S "$src" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
    >"$work/$name.configure.log" 2>&1 || {
    tail -30 "$work/$name.configure.log"
    die "configuring $name failed (log: $work/$name.configure.log)"
  }
  cmake --build "$b" -j "$jobs" >"$work/$name.build.log" 2>&1 || {
    tail -30 "$work/$name.build.log"
    die "building $name failed (log: $work/$name.build.log)"
  }
  cmake --install "$b" >/dev/null
}

build_libraries() {
  local key
  key=$(versions | sha1sum | cut -c1-12)
  prefix="$cache/wasm-$key"
  if [ -f "$prefix/.done" ]; then
    say "WebAssembly libraries cached in $prefix"
    return 0
  fi
  local t0
  t0=$(stamp)
  say "building the WebAssembly libraries into $prefix ($(versions))"
  work="$cache/work-$key"
  rm -rf "$prefix" "$work"
  mkdir -p "$prefix" "$work"
  fetch_sources "$work/dl"
  local d
  for d in "$work"/dl/*.dsc; do
    local n
    n=$(basename "$d" .dsc)
    n=${n%%_*}
    unpack "$d" "$work/src-$n"
  done
  emcmake_build "$work/src-libsdl2" sdl2 -DSDL_TEST=OFF -DSDL_SHARED=OFF -DSDL_STATIC=ON
  emcmake_build "$work/src-freetype" freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
    -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  emcmake_build "$work/src-libsdl2-ttf" ttf -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF
  emcmake_build "$work/src-libsdl2-image" image -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_BACKEND_STB=ON \
    -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF
  emcmake_build "$work/src-libsdl2-mixer" mixer -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB
  # SQLite's single-file form is generated from its tree with the host's compiler and tclsh.
  (cd "$work/src-sqlite3" && ./configure >"$work/sqlite.configure.log" 2>&1 &&
    make sqlite3.c >"$work/sqlite.make.log" 2>&1) || die "generating sqlite3.c failed (logs in $work)"
  emcc -O2 -c "$work/src-sqlite3/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_OMIT_LOAD_EXTENSION \
    -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$prefix/include" "$prefix/lib"
  emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/src-sqlite3/sqlite3.h" "$prefix/include/"
  versions >"$prefix/versions.txt"
  touch "$prefix/.done"
  rm -rf "$work"
  say "WebAssembly libraries built in $(since "$t0") s"
}

build_game() {
  local t0
  t0=$(stamp)
  local out="$root/build-web"
  emcmake cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DFH_WEB_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$out.configure.log" 2>&1 || {
    cat "$out.configure.log"
    die "configuring the web build failed"
  }
  cmake --build "$out" -j "$jobs" --target foresthunt_web || die "building the web build failed"
  say "game built in $(since "$t0") s: $out/web/index.html"
}

install_packages
case $mode in
  --deps) build_libraries ;;
  --build)
    build_libraries
    build_game
    ;;
  --test)
    build_libraries
    build_game
    python3 "$root/tests/web/run_web_tests.py" "$root/build-web/web"
    python3 "$root/tests/web/touch_path_tests.py" "$root/build-web/web"
    ;;
  serve | --serve)
    build_libraries
    build_game
    exec python3 "$root/tests/web/serve.py" "$root/build-web/web" "$port"
    ;;
  *) die "unknown option $mode (--build, --test, --deps or none to serve)" ;;
esac
