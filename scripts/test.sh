#!/usr/bin/env bash
# Sets up, builds and runs every test, then kills bot play 50 times and checks the store after each kill.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release
ctest --preset release -j "$(nproc)"
bash scripts/kill-test.sh 50
