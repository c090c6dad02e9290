#!/usr/bin/env bash
# The difficulty curve as the autoplay bot meets it: plays LEVELS levels headless once per seed, with a
# person's reaction time, and prints for every level how often it was won.
#
#   bash scripts/bot-curve.sh LEVELS [DATA_FILE] [--seeds N] [--reaction MS] [--miss P] [--jobs J]
#
#   LEVELS        levels each run plays (the game makes up levels past the end of the data file's table)
#   DATA_FILE     the game-data file (default: the packaged assets/game_data.json)
#   --seeds N     runs, with the seeds 1..N (default 10)
#   --reaction MS the bot's reaction time, milliseconds (default 250)
#   --miss P      the share of projectiles it lets through (default 0)
#   --jobs J      runs side by side (default 4)
#
# Each run starts on a fresh store. The bot plays a lost level again twice, then skips it, so a level has
# one to three tries per run. Columns: tries (results shown), won (victories), win% (won / tries), clean%
# (runs that won it on the first try without a death), deaths (per run). Sets up what is missing and
# builds the program first (nothing to do when it is up to date); needs python3.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() { sed -n '4,12p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[[ $# -ge 1 && "$1" =~ ^[1-9][0-9]*$ ]] || usage
levels="$1"; shift
data=""
if [[ $# -gt 0 && "$1" != --* ]]; then data="$(realpath "$1")"; shift; fi
seeds=10 reaction=250 miss=0 jobs=4
while [[ $# -gt 0 ]]; do
  case "$1" in
    --seeds) seeds="$2"; shift 2 ;;
    --reaction) reaction="$2"; shift 2 ;;
    --miss) miss="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) usage ;;
  esac
done
[[ -z "$data" || -f "$data" ]] || { echo "bot-curve: no game-data file $data" >&2; exit 2; }

bash scripts/setup.sh >&2
cmake --preset release >/dev/null
cmake --build build/release --target bulwark -j 4 >&2
exe=build/release/app/bulwark
if [[ -n "$data" ]]; then "$exe" --validate "$data" >&2 || { echo "bot-curve: $data does not pass --validate" >&2; exit 1; }; fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export exe levels data reaction miss work
run_seed() {
  local s="$1"
  local args=(--headless --autoplay "$levels" --seed "$s" --bot-reaction "$reaction" --bot-miss "$miss"
                     --data-dir "$work/store-$s" --trace "$work/trace-$s.jsonl")
  [[ -n "$data" ]] && args+=(--data "$data")
  "$exe" "${args[@]}" >"$work/log-$s.txt" 2>&1 || echo "bot-curve: seed $s failed (see its log)" >&2
  tail -n 1 "$work/log-$s.txt" | sed "s/^/seed $s: /" >"$work/summary-$s.txt"
}
export -f run_seed
start=$(date +%s.%N)
seq 1 "$seeds" | xargs -P "$jobs" -I{} bash -c 'run_seed {}'
elapsed=$(python3 -c "import sys; print(round(float(sys.argv[2]) - float(sys.argv[1]), 1))" "$start" "$(date +%s.%N)")

cat "$work"/summary-*.txt | sort -t' ' -k2 -n
python3 - "$work" "$seeds" "$levels" <<'EOF'
import json, sys, glob, collections
work, seeds, levels = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
tries, won, clean, deaths = (collections.Counter() for _ in range(4))
for path in glob.glob(f"{work}/trace-*.jsonl"):
    level, died, first = 0, 0, set()  # the level in play, deaths since its last result, levels tried before
    for line in open(path):
        e = json.loads(line)
        kind = e["event"]
        if kind == "analytics" and e.get("name") == "qv_game_start":
            level = int(e["value"].split("_")[1])
        elif kind == "death":
            deaths[level] += 1
            died += 1
        elif kind == "screen" and e.get("name") == "result" and e.get("open"):
            n = e["level"]
            tries[n] += 1
            if e["result"] == "victory":
                won[n] += 1
                if died == 0 and n not in first:
                    clean[n] += 1
            first.add(n)
            died = 0
print(f"{'level':>5} {'tries':>6} {'won':>5} {'win%':>6} {'clean%':>7} {'deaths':>7}")
for n in range(1, levels + 1):
    t = tries[n]
    rate = f"{100 * won[n] / t:.0f}" if t else "-"
    print(f"{n:>5} {t:>6} {won[n]:>5} {rate:>6} {100 * clean[n] / seeds:>7.0f} {deaths[n] / seeds:>7.1f}")
t = sum(tries.values())
print(f"{'all':>5} {t:>6} {sum(won.values()):>5} {100 * sum(won.values()) / max(1, t):>6.0f} "
      f"{100 * sum(clean.values()) / (seeds * levels):>7.0f} {sum(deaths.values()) / seeds:>7.1f}")
EOF
echo "bot-curve: $seeds runs of $levels levels (reaction ${reaction} ms, miss $miss) in $elapsed s"
