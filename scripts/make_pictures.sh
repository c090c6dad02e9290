#!/usr/bin/env bash
# Sets up, builds the picture tool and draws the game's flat pictures into assets/ again (after a change to
# tools/pictures/MakePictures.cpp). With --check it draws nothing: it says whether the pictures under
# assets/ are still what the tool draws (the test suite runs the same check).
#
#   bash scripts/make_pictures.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build build/release --target make_pictures -j 4
./build/release/tools/pictures/make_pictures "$@"
