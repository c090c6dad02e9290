#!/usr/bin/env bash
# Screenshots of every scene and screen, in English and Chinese, at 9:16, 9:19.5 and 3:4, into a folder
# (default: gallery), with an index page (index.html) and, when ImageMagick's montage is there, one contact
# sheet per language and shape (contact_<language>_<shape>.png). What the game's layout check found on each
# screen (text too wide for its box, past the screen's edge, or running into something) is in layout.txt.
#
#   bash scripts/gallery.sh [FOLDER] [WIDTH]     # WIDTH: of the 9:16 and 9:19.5 shots (default 540)
#
# Each picture is one run of the program under SDL's offscreen driver: a fresh store, seed 1, and
# `--show SCREEN` (the game opens that screen by itself once the level has settled), or, for play under way,
# the autoplay bot; the picture is taken a fixed number of frames in.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-gallery}"
width="${2:-540}"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build build/release --target bulwark -j 4 >/dev/null
exe="$PWD/build/release/app/bulwark"
mkdir -p "$out"
out="$(cd "$out" && pwd)"

# name, frames at 60 per second, how it is reached
shots=(
    "loading 90 --show loading"
    "start 100 --show start"
    "wave 420 --skip-loading --autoplay 1"
    "throw 120 --show throw"
    "victory 420 --show victory"
    "defeat 120 --show defeat"
    "revive 150 --show revive"
    "unlock 560 --show unlock"
    "unlocked 620 --show unlocked"
    "rate 420 --show rate"
    "shop 120 --show shop"
    "shop_shields 120 --show shop_shields"
    "shopscene 150 --show shopscene"
    "luck_small 200 --show luck_small"
    "luck_big 200 --show luck_big"
    "settings 100 --show settings"
    "language 100 --show language"
    "toast 90 --show toast"
    "tour 140 --show tour"
)
# shape name and window size
tall=$((width * 39 / 18))
shapes=("9x16 ${width}x$((width * 16 / 9))" "9x19.5 ${width}x${tall}" "3x4 $((width * 4 / 3))x$((width * 16 / 9))")
languages=(en cn)

jobs_file="$(mktemp)"
trap 'rm -f "$jobs_file"' EXIT
for language in "${languages[@]}"; do
    for shape in "${shapes[@]}"; do
        read -r shape_name size <<<"$shape"
        for shot in "${shots[@]}"; do
            read -r name frames how <<<"$shot"
            echo "$language $shape_name $size $name $frames $how" >>"$jobs_file"
        done
    done
done

# One picture: a run in its own store folder; a failure is reported with the run's last lines.
shoot() {
    local language=$1 shape=$2 size=$3 name=$4 frames=$5
    shift 5
    local file="$out/${name}_${language}_${shape}.png" store
    store="$(mktemp -d)"
    if ! SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 "$exe" --data-dir "$store" --seed 1 --language "$language" --size "$size" \
        --screenshot "$file" --frames "$frames" "$@" >"$store/log" 2>&1; then
        echo "gallery: $name $language $shape failed:" >&2
        tail -n 3 "$store/logs/bulwark.log" "$store/log" >&2 2>/dev/null
    fi
    # What the game's own layout check saw while the screen was open (written to the run's log file).
    grep -ho 'gallery: layout: .*' "$store/logs/bulwark.log"* | sed "s|^gallery: layout: |${name} ${language} ${shape}: |" \
        >"$out/.layout_${name}_${language}_${shape}" || true
    rm -rf "$store"
}
export -f shoot
export exe out
xargs -P 4 -L 1 bash -c 'shoot "$@"' _ <"$jobs_file"

cat "$out"/.layout_* >"$out/layout.txt" 2>/dev/null || true
rm -f "$out"/.layout_*

# The index: one row per screen, one column per language and shape.
{
    echo '<!doctype html><meta charset="utf-8"><title>Bulwark gallery</title>'
    echo '<style>body{font:14px sans-serif;background:#eef3f8}td{vertical-align:top;padding:4px}'
    echo 'img{height:420px;border:1px solid #9ab}th{text-align:left}</style>'
    echo '<h1>Bulwark: every screen in English and Chinese at 9:16, 9:19.5 and 3:4</h1><table><tr><th></th>'
    for language in "${languages[@]}"; do
        for shape in "${shapes[@]}"; do echo "<th>$language ${shape%% *}</th>"; done
    done
    echo '</tr>'
    for shot in "${shots[@]}"; do
        name="${shot%% *}"
        echo "<tr><th>$name</th>"
        for language in "${languages[@]}"; do
            for shape in "${shapes[@]}"; do
                file="${name}_${language}_${shape%% *}.png"
                echo "<td><a href=\"$file\"><img src=\"$file\" loading=\"lazy\"></a></td>"
            done
        done
        echo '</tr>'
    done
    echo '</table>'
} >"$out/index.html"

if command -v montage >/dev/null; then
    for language in "${languages[@]}"; do
        for shape in "${shapes[@]}"; do
            s="${shape%% *}"
            files=()
            for shot in "${shots[@]}"; do files+=("$out/${shot%% *}_${language}_${s}.png"); done
            montage "${files[@]}" -tile 9x -geometry 270x+6+6 -background '#1B2A41' "$out/contact_${language}_${s}.png"
        done
    done
fi
echo "gallery: $(ls "$out"/*_??_*.png | grep -vc contact) pictures and $out/index.html;" \
    "$(wc -l <"$out/layout.txt") layout problems in $out/layout.txt"
