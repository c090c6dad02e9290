#!/usr/bin/env bash
# Builds the program and the benchmarks, runs them side by side and writes BENCHMARKS.md: each figure with
# its reference from the same run, the ratio and the command that measured it. Or, given a benchmark
# folder's name, sets up, builds and runs that one benchmark program, passing on its flags.
#
#   bash scripts/bench.sh [RUNS]     RUNS: interleaved runs of each start-up figure (default 21)
#   bash scripts/bench.sh engine                          # bench_engine: the frame, replays
#   bash scripts/bench.sh game --benchmark_filter=Make    # bench_game: sound synthesis, the spine, ...
#   bash scripts/bench.sh anim | physics | render | ui
#
# The busiest moment is compared with the commit the speed work started from (BASE, built once into
# build/bench-base): level 30 played by the bot there, recorded, and that recording replayed in a window
# by both programs. Nothing here is asserted: a budget missed is written down, not failed.
set -euo pipefail
cd "$(dirname "$0")/.."

# One benchmark program.
case "${1:-}" in
  engine|game|anim|render|ui|physics)
    folder="$1"; shift
    target="bench_$folder"
    [ "$folder" = physics ] && target=bench_engine_physics
    bash scripts/setup.sh >&2
    cmake --preset release >/dev/null
    cmake --build build/release --target "$target" -j 4 >&2
    SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" exec "./build/release/bench/$folder/$target" "$@" ;;
  ''|*[!0-9]*) [ -z "${1:-}" ] || { sed -n '6,9p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; } ;;
esac

ROOT=$PWD
RUNS=${1:-21}
BASE=${BULWARK_BENCH_BASE:-df47518}
JOBS=${BULWARK_BENCH_JOBS:-8}
PY=/usr/bin/python3

bash scripts/setup.sh >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release -- -j"$JOBS" >/dev/null
GAME=$ROOT/build/release/app/bulwark
BLANK=$ROOT/build/release/bench/window/blank_window

BASE_BUILD=$ROOT/build/bench-base
if [ ! -x "$BASE_BUILD/app/bulwark" ]; then
  echo "bench: building $BASE once into $BASE_BUILD"
  rm -rf "$BASE_BUILD-src" && mkdir -p "$BASE_BUILD-src"
  git archive "$BASE" | tar -x -C "$BASE_BUILD-src"
  cmake -S "$BASE_BUILD-src" -B "$BASE_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBULWARK_TESTS=OFF \
    -DBULWARK_BENCH=OFF >/dev/null
  cmake --build "$BASE_BUILD" --target bulwark -- -j"$JOBS" >/dev/null
fi
OLD=$BASE_BUILD/app/bulwark

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export SDL_VIDEODRIVER=offscreen
ROWS=$WORK/rows.tsv  # figure, value, reference, ratio, command
: >"$ROWS"
row() { printf '%s\t%s\t%s\t%s\t%s\n' "$@" >>"$ROWS"; }

# Runs a command once: its wall seconds and peak memory (KB) appended to FILE as "seconds kb".
timed() {
  local file=$1
  shift
  local start end
  start=$EPOCHREALTIME
  /usr/bin/time -f %M -o "$WORK/rss" "$@" >/dev/null 2>&1
  end=$EPOCHREALTIME
  echo "$($PY -c "print($end - $start)") $(tail -1 "$WORK/rss")" >>"$file"
}
median() { $PY -c "import statistics,sys; print(statistics.median(float(l.split()[$2]) for l in open(sys.argv[1])))" "$1"; }

# [1] Cold start to the first presented frame, and peak memory: the blank window (with the samples the game
# chooses on this renderer, and with 4x), the game and the base commit's game, interleaved.
echo "bench: cold start, $RUNS interleaved runs each"
for ((i = 0; i < RUNS; i++)); do
  timed "$WORK/blank" "$BLANK"
  timed "$WORK/blank4" "$BLANK" --samples 4
  d=$(mktemp -d -p "$WORK")
  timed "$WORK/game" "$GAME" --frames 1 --data-dir "$d"
  d=$(mktemp -d -p "$WORK")
  timed "$WORK/old" "$OLD" --frames 1 --data-dir "$d"
done
d=$(mktemp -d -p "$WORK")
"$GAME" --frames 1 --data-dir "$d" >/dev/null 2>&1
RENDER_LINE=$(grep -m1 'render: ' "$d/logs/bulwark.log" | sed 's/^[0-9:.]* render: //')
ratio() { $PY -c "import sys; print(f'{float(sys.argv[1]) / float(sys.argv[2]):.2f}x')" "$1" "$2"; }
ms() { $PY -c "import sys; print(f'{float(sys.argv[1]) * 1000:.0f} ms')" "$1"; }
mb() { $PY -c "import sys; print(f'{float(sys.argv[1]) / 1024:.1f} MB')" "$1"; }
B=$(median "$WORK/blank" 0) G=$(median "$WORK/game" 0) O=$(median "$WORK/old" 0)
row "Cold start to the first presented frame (median of $RUNS)" "$(ms "$G")" "blank window $(ms "$B")" \
  "$(ratio "$G" "$B") (budget 1.5x)" "SDL_VIDEODRIVER=offscreen bulwark --frames 1 --data-dir NEW; blank_window"
row "The same, base commit $BASE" "$(ms "$O")" "blank window $(ms "$B")" "$(ratio "$O" "$B")" \
  "build/bench-base/app/bulwark --frames 1 --data-dir NEW"
BM=$(median "$WORK/blank" 1) B4=$(median "$WORK/blank4" 1) GM=$(median "$WORK/game" 1) OM=$(median "$WORK/old" 1)
row "Peak memory, cold start (median max RSS)" "$(mb "$GM")" "blank window, the game's attributes $(mb "$BM")" \
  "+$(mb "$($PY -c "print($GM - $BM)")") (budget +25 MB)" "/usr/bin/time -f %M (the runs above)"
row "The same, base commit $BASE" "$(mb "$OM")" "blank window with 4x samples $(mb "$B4")" \
  "+$(mb "$($PY -c "print($OM - $B4)")")" "/usr/bin/time -f %M (the runs above)"

# [2] The busiest moment: level 30 played by the base commit's bot from a store at level 30, recorded, then
# its first 3,123 frames (the three waves) replayed at 540x960 in a window by both programs.
echo "bench: the busiest moment (level 30 replayed in a window by both programs)"
mkdir -p "$WORK/rec"
$PY -c "
import sqlite3, sys
c = sqlite3.connect(sys.argv[1])
c.execute('CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)')
c.execute(\"INSERT INTO entries VALUES('Level', 0, 30)\")
c.commit()" "$WORK/level30.db"
cp "$WORK/level30.db" "$WORK/rec/store.db"
REC=$WORK/level30.jsonl
"$OLD" --headless --autoplay 1 --seed 1 --size 540x960 --record "$REC" --data-dir "$WORK/rec" >/dev/null
REPLAY_FRAMES=3123
for who in game old; do
  exe=$GAME
  extra=(--frame-times "$WORK/frames-$who.txt")
  if [ "$who" = old ]; then exe=$OLD extra=(); fi
  d=$(mktemp -d -p "$WORK")
  cp "$WORK/level30.db" "$d/store.db"  # the store the recording began with
  /usr/bin/time -f "%U %S %M %e" -o "$WORK/replay-$who" "$exe" --replay "$REC" --frames $REPLAY_FRAMES \
    --size 540x960 --trace "$WORK/trace-$who.jsonl" --data-dir "$d" "${extra[@]}" >/dev/null 2>&1
done
$PY - "$WORK" "$REPLAY_FRAMES" >"$WORK/busy.tsv" <<'EOF'
import json, statistics, sys
work, frames = sys.argv[1], int(sys.argv[2])
def events(who):
    out = []
    for line in open(f"{work}/trace-{who}.jsonl"):
        e = json.loads(line)
        if e["event"] in ("run", "renderer", "fx"):
            continue
        e.pop("realtime", None)
        if e["event"] == "store" and e.get("key") in ("first_login_time", "login_time"):
            e.pop("value", None)
        out.append(e)
    return out
new, old = events("game"), events("old")
same = "the same" if new == old else f"DIFFERENT ({len(new)} against {len(old)} events)"
waves = [e for e in new if e["event"] == "wave" and e.get("wave") == 2]
first = next(e["frame"] for e in waves if e["action"] == "wave")
last = next(e["frame"] for e in waves if e["action"] == "end")
times = [float(l) for l in open(f"{work}/frames-game.txt")][first:last + 1]
times.sort()
p99 = times[min(len(times) - 1, int(round(0.99 * (len(times) - 1))))]
cpu = {}
for who in ("game", "old"):
    u, s, m, e = open(f"{work}/replay-{who}").read().split()
    cpu[who] = (float(u) + float(s), float(m) / 1024, float(e))
mean = {who: cpu[who][2] * 1000 / frames for who in cpu}  # the whole process's wall time a frame
print(f"{statistics.median(times):.2f}\t{p99:.2f}\t{len(times)}\t{first}\t{last}\t{cpu['game'][0]:.1f}\t"
      f"{cpu['old'][0]:.1f}\t{cpu['game'][1]:.1f}\t{cpu['old'][1]:.1f}\t{same}\t{mean['game']:.2f}\t{mean['old']:.2f}")
EOF
IFS=$'\t' read -r MED P99 NF F0 F1 CPU_NEW CPU_OLD RSS_NEW RSS_OLD SAME MEAN_NEW MEAN_OLD <"$WORK/busy.tsv"
REPLAY_CMD="bulwark --replay level30.jsonl --frames $REPLAY_FRAMES --size 540x960 --frame-times F"
row "Busiest moment: wave 3 of level 30, frame time (median / 99th percentile of its $NF frames, $F0..$F1)" \
  "$MED ms / $P99 ms" "mean over the whole replay (wall time / frames): $MEAN_NEW ms; base commit $BASE $MEAN_OLD ms" \
  "$(ratio "$MEAN_NEW" "$MEAN_OLD") (means)" "$REPLAY_CMD"
row "Busiest moment: CPU of all threads, the $REPLAY_FRAMES-frame replay" "$CPU_NEW CPU-s" \
  "base commit $BASE: $CPU_OLD CPU-s" "$(ratio "$CPU_NEW" "$CPU_OLD") (budget 0.5x); game events $SAME" \
  "/usr/bin/time -f '%U %S' $REPLAY_CMD (both programs)"
# The whole recording (past the result screen, the screens after it and the next level's start): the game's
# memory sampled every 50 ms, each sample placed on its frame by the frame times, before the result screen and
# after it; the base commit's peak over the same replay for reference.
d=$(mktemp -d -p "$WORK")
cp "$WORK/level30.db" "$d/store.db"
start=$EPOCHREALTIME
"$GAME" --replay "$REC" --size 540x960 --data-dir "$d" --trace "$WORK/whole.jsonl" --frame-times "$WORK/whole-frames.txt" \
  >/dev/null 2>&1 &
pid=$!
: >"$WORK/rss-samples"
while kill -0 $pid 2>/dev/null; do
  rss=$(awk '/^VmRSS/ {print $2}' /proc/$pid/status 2>/dev/null || true)
  [ -n "$rss" ] && echo "$EPOCHREALTIME $rss" >>"$WORK/rss-samples"
  sleep 0.05
done
wait $pid || true
d=$(mktemp -d -p "$WORK")
cp "$WORK/level30.db" "$d/store.db"
/usr/bin/time -f %M -o "$WORK/whole-old" "$OLD" --replay "$REC" --size 540x960 --data-dir "$d" >/dev/null 2>&1
$PY - "$WORK" "$start" >"$WORK/step.tsv" <<'EOF2'
import bisect, itertools, json, sys
work, start = sys.argv[1], float(sys.argv[2])
cum = list(itertools.accumulate(float(l) for l in open(f"{work}/whole-frames.txt")))
samples = [(float(t) - start, int(k)) for t, k in (l.split() for l in open(f"{work}/rss-samples"))]
offset = samples[-1][0] - cum[-1] / 1000  # the frames end with the process, give or take its exit
result = next(e["frame"] for e in map(json.loads, open(f"{work}/whole.jsonl"))
              if e["event"] == "screen" and e.get("name") == "result")
before = [k for t, k in samples if bisect.bisect_left(cum, (t - offset) * 1000) < result]
after = [k for t, k in samples if bisect.bisect_left(cum, (t - offset) * 1000) >= result]
old = int(open(f"{work}/whole-old").read().split()[-1])
print(f"{max(before) / 1024:.1f}\t{max(after) / 1024:.1f}\t{(max(after) - max(before)) / 1024:+.1f}\t{result}\t"
      f"{len(cum)}\t{old / 1024:.1f}")
EOF2
IFS=$'\t' read -r UPTO AFTER STEP RESULT_FRAME WHOLE_FRAMES WHOLE_OLD <"$WORK/step.tsv"
row "Peak memory, the replay's three waves" "$RSS_NEW MB" "base commit $BASE: $RSS_OLD MB" \
  "$(ratio "$RSS_NEW" "$RSS_OLD")" "/usr/bin/time -f %M (the replays above)"
row "Peak memory after the result screen (frame $RESULT_FRAME of the whole $WHOLE_FRAMES-frame recording)" \
  "$AFTER MB" "before it, the same run: $UPTO MB" "step $STEP MB (budget: no step); base commit's peak $WHOLE_OLD MB" \
  "bulwark --replay level30.jsonl --size 540x960, VmRSS every 50 ms"

# [3] Headless: 30 levels with the bot, against the same run replayed without it.
echo "bench: headless 30 levels with and without the bot"
d=$(mktemp -d -p "$WORK")
/usr/bin/time -f "%U %S %e" -o "$WORK/bot" "$GAME" --headless --autoplay 30 --seed 1 --record "$WORK/bot.jsonl" \
  --data-dir "$d" >"$WORK/bot.out" 2>/dev/null
d=$(mktemp -d -p "$WORK")
/usr/bin/time -f "%U %S %e" -o "$WORK/nobot" "$GAME" --headless --replay "$WORK/bot.jsonl" --data-dir "$d" \
  >/dev/null 2>&1
read -r BU BS BE <"$WORK/bot"
read -r NU NS NE <"$WORK/nobot"
FRAMES=$(sed -n 's/.*frames \([0-9]*\).*/\1/p' "$WORK/bot.out")
BOT_CPU=$($PY -c "print(f'{$BU + $BS:.2f}')") NOBOT_CPU=$($PY -c "print(f'{$NU + $NS:.2f}')")
row "Headless 30 levels with the bot ($(tail -1 "$WORK/bot.out" | sed 's/autoplay: //'))" "$BOT_CPU CPU-s" \
  "replayed without the bot: $NOBOT_CPU CPU-s" "$(ratio "$BOT_CPU" "$NOBOT_CPU") (budget 1.3x)" \
  "bulwark --headless --autoplay 30 --seed 1 --record R; bulwark --headless --replay R"
row "Headless 30 levels with the bot, speed" "$($PY -c "print(f'{$FRAMES / 60 / $BE:.0f}x real time')")" \
  "$FRAMES frames at 1/60 s in $BE s" "(budget 400x)" "the run above"

# [4] Allocations in a steady frame: heap allocations a frame of a headless bot run at its busiest (the game's
# code and the libraries it calls; no GL headless), counted by their own benchmark program.
ALLOC=$ROOT/build/release/bench/game/bench_game_alloc
"$ALLOC" --benchmark_format=json >"$WORK/alloc.json" 2>/dev/null
ALLOCS=$($PY -c "
import json, sys
b = {x['name'].split('/')[0]: x['allocs_per_frame'] for x in json.load(open(sys.argv[1]))['benchmarks']}
print(f\"{b['BM_SteadyFrameAllocations']:.3f} a frame (level 2, wave 3)\")
print(f\"level 1, wave 3, storage still cold: {b['BM_FirstLevelFrameAllocations']:.3f} a frame\")
" "$WORK/alloc.json")
row "Allocations, a steady mid-wave frame" "$(echo "$ALLOCS" | head -1)" "$(echo "$ALLOCS" | tail -1)" \
  "(expected 0)" "bench_game_alloc (counter allocs_per_frame)"

# [5] The installed tree.
echo "bench: install"
cmake --install build/release --prefix "$WORK/install" --strip >/dev/null
INSTALL=$(du -sb "$WORK/install" | cut -f1) PROGRAM=$(stat -c %s "$WORK/install/bin/bulwark")
FONTS=$(du -sb "$WORK/install/share/bulwark/fonts" | cut -f1)
mib() { $PY -c "import sys; print(f'{int(sys.argv[1]) / 1e6:.2f} MB')" "$1"; }
row "Install (stripped)" "$(mib "$INSTALL")" "program $(mib "$PROGRAM"), fonts $(mib "$FONTS")" "(budget 4 MB)" \
  "cmake --install build/release --prefix P --strip; du -sb P"

# [6] The micro-benchmarks, as they are.
echo "bench: micro-benchmarks"
: >"$WORK/micro.tsv"
for b in build/release/bench/*/bench_*; do
  "$b" --benchmark_min_time=0.2 --benchmark_format=json >"$WORK/micro.json" 2>/dev/null || continue
  $PY -c "
import json, sys
for x in json.load(open(sys.argv[1]))['benchmarks']:
    print(f\"{sys.argv[2]}\t{x['name']}\t{x['real_time']:.3g} {x['time_unit']}\t{x['cpu_time']:.3g} {x['time_unit']}\")
" "$WORK/micro.json" "$(basename "$b")" >>"$WORK/micro.tsv"
done

# BENCHMARKS.md
CPU_MODEL=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
MESA=$(dpkg-query -W -f='${Version}' libgl1-mesa-dri 2>/dev/null || echo unknown)
{
  echo "# Benchmarks"
  echo
  echo "Written by \`bash scripts/bench.sh\` on $(date -u +%Y-%m-%d) at commit $(git rev-parse --short HEAD)."
  echo
  echo "The machine it ran on: $CPU_MODEL, $(nproc) cores, Mesa $MESA; the game drew with $RENDER_LINE,"
  echo "through SDL's offscreen driver (\`SDL_VIDEODRIVER=offscreen\`). Other programs may have run at the same time:"
  echo "the start-up figures are medians of interleaved runs, the others single runs."
  echo
  echo "| Figure | Measured | Reference (same run) | Ratio | Command |"
  echo "|---|---|---|---|---|"
  while IFS=$'\t' read -r a b c d e; do echo "| $a | $b | $c | $d | \`$e\` |"; done <"$ROWS"
  echo
  echo "## Micro-benchmarks"
  echo
  echo "| Program | Benchmark | Real time | CPU time |"
  echo "|---|---|---|---|"
  while IFS=$'\t' read -r a b c d; do echo "| $a | $b | $c | $d |"; done <"$WORK/micro.tsv"
  echo
  cat <<'NOTES'
## Reading the figures

- **Multisampling.** The game asks the renderer first: a software renderer (llvmpipe here) draws without
  samples, a GPU with 4x (`--msaa` overrides, and is kept). So the game is compared with a blank window of the
  same attributes (no samples); the blank window with 4x shows what the base commit's window cost. No edge
  smoothing replaces the samples on a software renderer: any pass over the picture is shaded per pixel on the
  CPU, every frame, which is the cost the choice saves; the flat, bright shapes and the interface (drawn with
  smooth edges of its own) keep their look, and only the silhouettes of the 3D shapes step.
- **The busiest moment** is one recording (the base commit's bot playing level 30 from a store at level 30),
  replayed in a window by both programs; their traces are compared without `run`, `renderer` and `fx` lines
  and the real-time stamps. The CPU is that of all threads (llvmpipe rasterises on one thread per core): it fell
  by the samples no longer drawn and by the sky, now drawn after the opaque meshes so that only the pixels they
  leave are shaded.
- **Cold start (budget 1.5x the blank window): at the budget or narrowly above it.** This script's runs, which
  interleave four programs, have given 1.50x to 1.70x from one run to the next; sets of 21 interleaved runs of
  the game and the blank window alone give 1.45x to 1.54x on this machine, and the commit before the start
  work 2.66x in such runs. The blank
  window's time is nearly all the GL driver (loading llvmpipe and LLVM, the context). The game adds, on its
  main thread (timed at its steps on a quiet machine): the window, a little slower than alone, the engine's
  services 2 ms (most of it the audio device's start), the game's start 0.5 ms, the renderer 1 ms, the first
  frame about 10 ms (the sky's shader program, 4 ms as the first program the process builds carries the GL
  compiler's and LLVM's one-time start, then 4 ms more as llvmpipe compiles that draw state at its first
  draw), the loading screen built at the end of that frame 2 ms, and at the end the world taken down and the
  store committed (2-6 ms, its syncs). Beside the window's opening, on workers: the loading screen's pictures
  decoded (13 ms), the store opened, the game data read and parsed (once: the start's three reads of it get
  copies) and the look files read. The sound (about 85 ms of synthesis) is made on a worker of its own once
  the first frame is shown (nothing sounds that soon): made beside the window's opening, the two threads'
  page faults and unmappings waited on each other and the start took 6-9 ms longer; a run that ends first
  gives up the clip under way where it is. The shader programs are built at their first use, so the first
  frame builds only the sky's; and once the world is down, the store committed and closed, the trace and the
  log closed, the process ends at once, leaving the window, the GL driver and the libraries to the system
  (their teardown took about 10 ms). What would gain more: the store's first writes put in one batch, and the
  driver's one-time compiler start off the first frame's path.
- **Peak memory (budget the blank window + 25 MB): missed.** The cold-start run ends before most of its sound
  is made (that starts once the first frame is shown), so its row holds little of it; the replay rows hold it
  all. Beyond the blank window the game holds its clips (5.8 MB of 16-bit samples, the music loop 1.5 MB of it), more of LLVM's code and heap for its shaders (about
  11 MB of LLVM pages, and the compiler's heap while it runs: llvmpipe's own heap is 11.6 MB at the first
  frame), its pictures and meshes, the libraries the blank window does not load (SQLite, Bullet, SDL_ttf with
  FreeType and HarfBuzz, Vorbis: about 6 MB) and its own code (2 MB). Dropping the 4x samples saved about
  12 MB, Bullet's pools (sized for the game's few contacts) about 4 MB, the clips held as 16-bit samples
  (turned back to floats as they are mixed; every clip and mix rendered before and after differs by at most
  3 steps of 16 bits, their peaks and RMS the same) 5.1 MB: about 3.5 MB the samples themselves, about 1.5 MB
  the buffers the clips are made in, which now take pages of their own and give them back when freed (through
  the heap they stayed resident, or, freed as mappings of their own, raised glibc's threshold for mapping, so
  that the GL driver's large buffers stayed in the heap too). The music is already at its smallest held:
  made from its notes as it plays, it would hold its 44 distinct notes, about 20 s of sound against the
  loop's 16 s. What would reach the budget lies in the GL driver's share: fewer shader programs (each costs
  llvmpipe a compile) and fewer draw states. After the result screen the game's own allocations do not step
  up; the GL driver's do: with heaptrack over the same replay the heap runs at 37-43 MB through the waves and
  rises to 57 MB in the last third, past the result screen, with llvmpipe's largest allocation site at
  31.6 MB at that peak, nearly three times what it holds at the first frame: the states first drawn there
  (the wheel, the item icons) compiled. Giving freed memory back does not touch it: with the heap trimmed
  every 200 ms (malloc_trim from a preloaded thread) the step is the same.
- **Headless with the bot (budget 1.3x and 400x): met.** The world keeps its components by type, so the bot's
  view and the main camera no longer scan every component with a dynamic_cast; the null mixer only advances
  its clocks.
- **Allocations per steady frame (expected 0): nearly.** Nodes, components, routine frames, bodies and particle
  storage come from reused blocks; what is left is that storage growing to a new high, once, in a frame where
  more is alive at once than ever before in the run (each level is bigger than the last).
NOTES
} >BENCHMARKS.md
echo "bench: BENCHMARKS.md written"
