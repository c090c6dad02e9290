#!/usr/bin/env bash
# The bot plays LEVELS levels (default 200) with deaths and revives under AddressSanitizer and
# UndefinedBehaviorSanitizer (the debug preset's program); prints the levels played, the sanitizer reports
# and the peak memory at the start and the end of the run (scripts/soak.py), and fails on any report.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh python3 >/dev/null
cmake --preset debug >/dev/null
cmake --build --preset debug --target bulwark >/dev/null
exec python3 scripts/soak.py "$@"
