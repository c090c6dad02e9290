#!/usr/bin/env bash
# Fuzzes the readers of text from outside the game (tests/fuzz/FuzzTargets.h: the game data with its
# validator, replay files, language tables, the store's wallet and time texts) with libFuzzer, SECONDS
# each (default 30), all targets at once. Each starts from its seeds (tests/fuzz/seeds/TARGET/, the shipped
# files of assets/, the inputs found before in tests/fuzz/found/TARGET/) and the corpus it grew in earlier
# runs (build/fuzz/corpus/TARGET/). An input that crashes its target, trips a sanitizer, breaks a promise,
# runs over 10 s or over 2 GB is kept in build/fuzz/crashes/TARGET/; copy it into tests/fuzz/found/TARGET/
# and the normal suite runs it from then on. Prints executions and crashes per target; fails on any crash.
set -euo pipefail
cd "$(dirname "$0")/.."
EACH=${1:-30}
case "$EACH" in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2; exit 2 ;; esac

bash scripts/setup.sh clang libclang-rt-14-dev
BUILD=build/fuzz
TARGETS=(game_data replay language_table stored_texts)
# clang 14 cannot build the game's coroutines with the indirect-call check of -fsanitize=undefined
# ("Cannot represent a difference across sections"); the rest of it stays on.
SAN="-fsanitize=address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link $SAN" -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link $SAN" \
  -DCMAKE_EXE_LINKER_FLAGS="$SAN" -DBULWARK_FUZZ=ON -DBULWARK_BENCH=OFF >/dev/null
cmake --build "$BUILD" --target "${TARGETS[@]/#/fuzz_}" -- -j"${FUZZ_BUILD_JOBS:-8}" >"$BUILD/build.log" \
  || { tail -30 "$BUILD/build.log"; exit 1; }

shipped() {  # the files of assets/ a target starts from
  case "$1" in
    game_data) echo assets/game_data.json ;;
    language_table) echo assets/data/languages/*.json ;;
  esac
}

for t in "${TARGETS[@]}"; do
  mkdir -p "$BUILD/corpus/$t" "$BUILD/crashes/$t" "$BUILD/shipped/$t" "tests/fuzz/seeds/$t" "tests/fuzz/found/$t"
  for f in $(shipped "$t"); do cp "$f" "$BUILD/shipped/$t/"; done
  find "$BUILD/crashes/$t" -type f -delete  # this run's findings only
  # Fork mode: a crash is kept and the fuzzing goes on until the time is up.
  "$BUILD/tests/fuzz/fuzz_$t" -max_total_time="$EACH" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 \
    -ignore_ooms=1 -timeout=10 -rss_limit_mb=2048 -dict=tests/fuzz/json.dict -print_funcs=0 \
    -artifact_prefix="$BUILD/crashes/$t/" "$BUILD/corpus/$t" "tests/fuzz/seeds/$t" "tests/fuzz/found/$t" \
    "$BUILD/shipped/$t" >"$BUILD/$t.log" 2>&1 &
done
wait

# Fork mode's last status line holds the executions: "#EXECS: cov: ... oom/timeout/crash: O/T/C ...". What
# crashed is counted from the inputs kept (crash-, leak-, timeout-, oom-), which include failing seeds.
kept() { find "$BUILD/crashes/$1" -type f \( -name "$2-*" -o -name "${3:-$2}-*" \) | wc -l; }
failed=0
for t in "${TARGETS[@]}"; do
  last=$(grep -E '^#[0-9]+: ' "$BUILD/$t.log" | tail -1 || true)
  execs=$(sed -E 's/^#([0-9]+):.*/\1/' <<<"${last:-#0:}")
  crashes=$(kept "$t" crash leak)
  timeouts=$(kept "$t" timeout)
  ooms=$(kept "$t" oom)
  echo "fuzz: $t: $execs executions in $EACH s, $crashes crashes, $timeouts timeouts, $ooms out of memory"
  if [ -z "$last" ]; then
    failed=1
    echo "  it did not run: see $BUILD/$t.log"
  elif [ $((crashes + timeouts + ooms)) -gt 0 ]; then
    failed=1
    find "$BUILD/crashes/$t" -type f | sed 's/^/  kept: /'
  fi
done
exit $failed
