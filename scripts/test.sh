#!/usr/bin/env bash
# Sets up, builds and runs every test, then kills bot play 50 times and checks the store after each kill.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -j "$(nproc)"

# A store release leaves out the test controls and the log viewer (BULWARK_TEST_CONTROLS=OFF): the program
# and the test programs that hold what it leaves out, built and run in a build folder of their own.
cmake --preset release-notest >/dev/null
cmake --build --preset release-notest --target bulwark test_game_core test_game_combat test_game_ui \
    test_game_hud_screenshot
ctest --preset release-notest -j "$(nproc)" -E '_NOT_BUILT$|^bulwark_installed_copy_runs$|^make_pictures_check$'

bash scripts/kill-test.sh 50
