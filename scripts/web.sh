#!/usr/bin/env bash
# Builds the game for the browser into build/web/ and serves it.
#
#   bash scripts/web.sh [serve] [--host HOST] [--port N]   set up, build, serve (default http://127.0.0.1:8080/)
#   bash scripts/web.sh build                              set up and build only
#
# `--host 0.0.0.0` lets a phone on the same network open the page at this machine's address. (Offline play
# and installing the page as an app need a secure context: https, or localhost on the machine itself. Over
# a plain network address the page plays without them.)
#
# The first run installs emscripten and the tools the build needs (scripts/setup.sh), and builds the
# game's libraries from Debian's source packages into a sysroot kept outside the checkout
# ($BULWARK_WEB_CACHE, else /var/cache/bulwark-web when writable, else ~/.cache/bulwark-web); later runs
# reuse it. build/web/ holds index.html, its service worker and manifest, and the program's files under
# names that carry their content's hash, each also precompressed (.br, .gz); web/serve.py sends those with
# the right headers. A build with nothing changed changes nothing there.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

mode=serve
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    serve) mode=serve ;;
    build | --no-serve) mode=build ;;
    --host) host=${2:?--host needs an address}; shift ;;
    --port) port=${2:?--port needs a number}; shift ;;
    *) echo "usage: web.sh [serve|build] [--host HOST] [--port N]" >&2; exit 2 ;;
  esac
  shift
done

source scripts/web-env.sh

# The toolchain and build tools: emscripten (with its prebuilt libraries, used as they are), fontTools
# for the font cuts, Pillow for the app icons, tclsh for SQLite's amalgamation, dpkg-source for the
# source packages, brotli.
bash scripts/setup.sh emscripten python3-fonttools python3-pil tcl dpkg-dev brotli >/dev/null
bash scripts/web-sysroot.sh "$CACHE"

BUILD=build/web-cmake
OUT=build/web
mkdir -p build
if [ ! -f "$BUILD/build.ninja" ]; then
  emcmake cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$SYSROOT" -DCMAKE_PREFIX_PATH="$SYSROOT" \
    -DBULWARK_TESTS=OFF -DBULWARK_BENCH=OFF -DBULWARK_WEB_OUT="$ROOT/$OUT" >"$BUILD.configure.log" 2>&1 ||
    { tail -40 "$BUILD.configure.log"; exit 1; }
fi
cmake --build "$BUILD" -j "${BULWARK_WEB_JOBS:-4}" --target bulwark_web

# What a visit downloads (the page, the program, its files and the page's font; the icons and the
# service worker's own download aside), as built and as sent.
python3 - "$OUT" <<'EOF'
import json, sys
files = json.load(open(sys.argv[1] + "/files.json"))["files"]
page = [f for name, f in files.items() if not name.endswith((".png", "sw.js", ".webmanifest"))]
total = lambda key: sum(f[key] for f in page) / 1e6
print("web: %s/: a visit downloads %.2f MB, sent compressed as %.2f MB with brotli, %.2f MB with gzip"
      % (sys.argv[1], total("bytes"), total("br"), total("gz")))
EOF

if [ "$mode" = serve ]; then
  echo "web: Ctrl-C stops the server"
  exec python3 web/serve.py --dir "$ROOT/$OUT" --host "$host" --port "$port"
fi
