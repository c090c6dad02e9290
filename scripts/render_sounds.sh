#!/usr/bin/env bash
# Sets up, builds the sound renderer and writes every clip of the game as WAV files into a folder (default:
# sounds).
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-sounds}"
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build build/release --target render_sounds -j 4
./build/release/tools/sounds/render_sounds "$out"
