#!/usr/bin/env bash
# Plays the game headless with the bot on one data folder, kills it (SIGKILL) KILLS times (default 100) at
# random moments and right after store writes, starts it again after each kill, and checks the store each
# time: never corrupt, the level never back, coins and items gone only through whole purchases
# (scripts/kill_test.py says how). Ends with "kill-test: K kills, C corrupt, L lost, S split"; fails when
# C, L or S is above 0, keeping the folder with its data and the traces of the runs that failed.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh python3 >/dev/null
cmake --preset release >/dev/null
cmake --build --preset release --target bulwark >/dev/null
exec python3 scripts/kill_test.py "$@"
