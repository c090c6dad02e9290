#!/usr/bin/env bash
# Builds the game for the browser into build/web/ and serves it on this machine.
#
#   bash scripts/web.sh [serve] [--port N]   set up, build, serve on http://localhost:N/ (default 8080)
#   bash scripts/web.sh build                set up and build only
#
# The first run installs emscripten and the tools the build needs (scripts/setup.sh), and builds the
# game's libraries from Debian's source packages into a sysroot kept outside the checkout
# ($BULWARK_WEB_CACHE, else /var/cache/bulwark-web when writable, else ~/.cache/bulwark-web); later runs
# reuse it. build/web/ holds index.html, bulwark.js, bulwark.wasm and bulwark.data, each also
# precompressed (.br, .gz) for a server that sends those as they are.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

mode=serve
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    serve) mode=serve ;;
    build | --no-serve) mode=build ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: web.sh [serve|build] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

source scripts/web-env.sh

# The toolchain and build tools: emscripten (with its prebuilt libraries, used as they are), fontTools
# for the font cut, tclsh for SQLite's amalgamation, dpkg-source for the source packages, brotli.
bash scripts/setup.sh emscripten python3-fonttools tcl dpkg-dev brotli gzip
bash scripts/web-sysroot.sh "$CACHE"

BUILD=build/web-cmake
OUT=build/web
mkdir -p build
if [ ! -f "$BUILD/build.ninja" ]; then
  emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT" \
    -DBULWARK_TESTS=OFF -DBULWARK_BENCH=OFF >"$BUILD.configure.log" 2>&1 ||
    { tail -40 "$BUILD.configure.log"; exit 1; }
fi
cmake --build "$BUILD" -j "${BULWARK_WEB_JOBS:-4}" --target bulwark

mkdir -p "$OUT"
cp "$BUILD/app/bulwark.html" "$OUT/index.html"
for f in bulwark.js bulwark.wasm bulwark.data; do cp "$BUILD/app/$f" "$OUT/$f"; done
raw=0 br=0 gz=0
for f in index.html bulwark.js bulwark.wasm bulwark.data; do
  brotli -f -q 11 -o "$OUT/$f.br" "$OUT/$f"
  gzip -9 -n -c "$OUT/$f" >"$OUT/$f.gz"
  raw=$((raw + $(stat -c %s "$OUT/$f")))
  br=$((br + $(stat -c %s "$OUT/$f.br")))
  gz=$((gz + $(stat -c %s "$OUT/$f.gz")))
done
mb() { awk -v b="$1" 'BEGIN { printf "%.2f MB", b / 1000000 }'; }
echo "web: $OUT/ is $(mb $raw); sent compressed: $(mb $br) with brotli, $(mb $gz) with gzip"

if [ "$mode" = serve ]; then
  echo "web: open http://localhost:$port/ (Ctrl-C stops the server)"
  cd "$ROOT/$OUT"
  exec python3 -m http.server "$port" --bind 127.0.0.1
fi
