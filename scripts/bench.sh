#!/usr/bin/env bash
# Sets up, builds and runs a benchmark program, passing on its flags:
#
#   bash scripts/bench.sh engine                          # bench_engine: the frame, replays
#   bash scripts/bench.sh game --benchmark_filter=Make    # bench_game: sound synthesis, the spine, ...
#   bash scripts/bench.sh anim | physics | render | ui
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { sed -n '4,6p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[[ $# -ge 1 ]] || usage
folder="$1"; shift
case "$folder" in
  engine|game|anim|render|ui) target="bench_$folder" ;;
  physics) target=bench_engine_physics ;;
  *) usage ;;
esac
bash scripts/setup.sh >&2
cmake --preset release >/dev/null
cmake --build build/release --target "$target" -j 4 >&2
SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" "./build/release/bench/$folder/$target" "$@"
