#!/usr/bin/env bash
# Sets up, builds and runs one of the picture showcases (drawn under SDL's offscreen driver):
#
#   bash scripts/showcase.sh fight FILE       # the shield raised against arrows in flight
#   bash scripts/showcase.sh wardrobe FILE    # each outfit from behind and in front, and every shield
#   bash scripts/showcase.sh icons FILE       # each item from the front at shop-tile size
#   bash scripts/showcase.sh throw FILE [ANGLE|--bounces]   # the throw line aimed across the squad
set -euo pipefail
cd "$(dirname "$0")/.."
usage() { sed -n '4,7p' "$0" | sed 's/^# \{0,1\}//' >&2; exit 2; }
[[ $# -ge 2 ]] || usage
what="$1"; file="$(realpath -m "$2")"; shift 2
case "$what" in
  fight|wardrobe|icons) target=combat_showcase; args=("--$what" "$file") ;;
  throw) target=throw_showcase; args=("$file" "$@") ;;
  *) usage ;;
esac
bash scripts/setup.sh >&2
cmake --preset release >/dev/null
cmake --build build/release --target "$target" -j 4 >&2
SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 "./build/release/tests/game_screenshot/$target" "${args[@]}"
