#!/usr/bin/env bash
# Builds the browser page (scripts/web.sh build) and tests it: the toolchain shims against the build
# machine's own C++ library, then the page in headless Chromium with software WebGL (web/test/).
# The last line gives the passed and failed counts (and the checks known to fail for now, each printed with
# why); the exit code is 0 when nothing else failed.
# Screenshots and measurements go to build/web-test/.
set -uo pipefail
cd "$(dirname "$0")/.."
PUPPETEER=puppeteer-core@24.43.1  # the newest that runs on Node.js 18 and 20

passed=0 failed=0 xfailed=0
result() {  # ok|FAIL, name
  if [ "$1" = ok ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
  echo "$1 - $2"
}
finish() {
  echo "web-test: $passed passed, $failed failed, $xfailed expected to fail"
  [ "$failed" -eq 0 ]
  exit
}

if ! bash scripts/web.sh build; then
  result FAIL "the page builds"
  finish
fi
source scripts/web-env.sh
bash scripts/setup.sh chromium >/dev/null
if [ ! -d "$CACHE/node/node_modules/puppeteer-core" ]; then
  mkdir -p "$CACHE/node"
  (cd "$CACHE/node" && npm install --no-save --no-package-lock --no-audit --no-fund "$PUPPETEER" >/dev/null)
fi
OUT=build/web-test
mkdir -p "$OUT"

# The floating-point <charconv> shim must print what the build machine's C++ library prints.
check=web/test/charconv_check.cpp
if g++ -std=c++20 -O1 -o "$OUT/charconv_native" "$check" &&
  em++ -std=c++20 -O1 -sENVIRONMENT=node -Iweb/include -o "$OUT/charconv_web.js" "$check" &&
  "$OUT/charconv_native" >"$OUT/charconv_native.txt" &&
  node --no-experimental-fetch "$OUT/charconv_web.js" >"$OUT/charconv_web.txt" &&
  diff -q "$OUT/charconv_native.txt" "$OUT/charconv_web.txt" >/dev/null; then
  result ok "the browser build's std::to_chars and std::from_chars for floats match the C++ library's ($(wc -l <"$OUT/charconv_native.txt") cases)"
else
  result FAIL "the browser build's std::to_chars and std::from_chars for floats match the C++ library's (diff $OUT/charconv_native.txt $OUT/charconv_web.txt)"
fi

# The page, served on this machine only, on a port that is free now.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >"$OUT/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
  sleep 0.1
done

NODE_PATH="$CACHE/node/node_modules" node web/test/web-test.cjs --url "http://127.0.0.1:$port/" \
  --chromium /usr/bin/chromium --out "$OUT" | tee "$OUT/browser.log"
summary=$(grep -E '^browser: [0-9]+ passed, [0-9]+ failed, [0-9]+ expected to fail$' "$OUT/browser.log" | tail -1)
if [ -z "$summary" ]; then
  result FAIL "the browser test ran to its end"
else
  read -r p f x <<<"$(echo "$summary" | sed -E 's/^browser: ([0-9]+) passed, ([0-9]+) failed, ([0-9]+) expected to fail$/\1 \2 \3/')"
  passed=$((passed + p)) failed=$((failed + f)) xfailed=$((xfailed + x))
fi
finish
