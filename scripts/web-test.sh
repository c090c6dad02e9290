#!/usr/bin/env bash
# Builds the browser page (scripts/web.sh build) and tests it: the toolchain shims against the build
# machine's own C++ library, the page's server (web/test/serve_test.py), then the page in headless Chromium
# with software WebGL (web/test/web-test.cjs), which serves it through the page's own server and compares
# its item pictures with the native program's (built here if scripts/test.sh has not).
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
# A second build with nothing changed leaves the page's folder as it is: nothing recompressed or copied.
marker=$(mktemp)
if bash scripts/web.sh build >/dev/null 2>&1 && [ -z "$(find build/web -newer "$marker" -print -quit)" ]; then
  result ok "a build with nothing changed changes nothing in build/web"
else
  result FAIL "a build with nothing changed changes nothing in build/web (changed: $(find build/web -newer "$marker" | head -3 | tr '\n' ' '))"
fi
rm -f "$marker"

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

# The page's server: encodings, cache headers, safe paths.
if python3 web/test/serve_test.py >"$OUT/serve_test.log" 2>&1; then
  result ok "the page's server: $(tail -1 "$OUT/serve_test.log")"
else
  result FAIL "the page's server (web/test/serve_test.py): $(tail -3 "$OUT/serve_test.log" | tr '\n' ' ')"
fi

# The native program's pictures of the screens with item pictures, for the page's to be compared with.
NATIVE=$OUT/native
mkdir -p "$NATIVE"
if [ ! -x build/release/app/bulwark ]; then
  cmake --preset release >/dev/null && cmake --build --preset release --target bulwark -- -j8 >/dev/null
fi
for shot in "shop 120" "unlock 560" "luck_small 200"; do
  read -r name frames <<<"$shot"
  rm -f "$NATIVE/$name.png"
  for try in 1 2; do  # a software GL context can fail to start on a busy machine: once more then
    data=$(mktemp -d)
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy build/release/app/bulwark --data-dir "$data" --size 540x960 --seed 1 \
      --dt 0.0166667 --frames "$frames" --show "$name" --screenshot "$NATIVE/$name.png" >"$NATIVE/$name.log" 2>&1
    code=$?
    rm -rf "$data"
    [ $code -eq 0 ] && break
    echo "web-test: the native program could not draw $name (try $try): $(tail -1 "$NATIVE/$name.log")"
  done
done

NODE_PATH="$CACHE/node/node_modules" node web/test/web-test.cjs --root build/web --native "$NATIVE" \
  --chromium /usr/bin/chromium --out "$OUT" | tee "$OUT/browser.log"
summary=$(grep -E '^browser: [0-9]+ passed, [0-9]+ failed, [0-9]+ expected to fail$' "$OUT/browser.log" | tail -1)
if [ -z "$summary" ]; then
  result FAIL "the browser test ran to its end"
else
  read -r p f x <<<"$(echo "$summary" | sed -E 's/^browser: ([0-9]+) passed, ([0-9]+) failed, ([0-9]+) expected to fail$/\1 \2 \3/')"
  passed=$((passed + p)) failed=$((failed + f)) xfailed=$((xfailed + x))
fi
finish
