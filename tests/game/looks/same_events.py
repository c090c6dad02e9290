"""A seeded bot run gives the same game events as the one recorded in autoplay_events.txt: the looks moving
between code and files must change nothing the game does. Every event of the trace counts but the
wall-clock login stamps the store writes.

    python3 same_events.py BULWARK ASSETS_DIR EXPECTED [--write]
"""
import hashlib
import json
import subprocess
import sys
import tempfile
from pathlib import Path

LEVELS, SEED = 30, 1
WALL_CLOCK_KEYS = {"first_login_time", "login_time"}


def digest(trace):
    h = hashlib.sha256()
    lines = 0
    for line in trace.read_text().splitlines():
        event = json.loads(line)
        if event.get("event") == "store" and event.get("key") in WALL_CLOCK_KEYS:
            event.pop("value", None)
        h.update(json.dumps(event, sort_keys=True).encode())
        lines += 1
    return f"{lines} {h.hexdigest()}"


def main():
    program, assets, expected = sys.argv[1], sys.argv[2], Path(sys.argv[3])
    with tempfile.TemporaryDirectory() as folder:
        trace = Path(folder) / "trace.jsonl"
        run = subprocess.run([program, "--headless", "--autoplay", str(LEVELS), "--seed", str(SEED), "--assets",
                              assets, "--data-dir", str(Path(folder) / "data"), "--trace", str(trace)],
                             capture_output=True, text=True, check=False)
        print(run.stdout.strip())
        if run.returncode != 0:
            print(run.stderr, file=sys.stderr)
            return 1
        got = digest(trace)
    if "--write" in sys.argv:
        expected.write_text(got + "\n")
        return 0
    want = expected.read_text().strip()
    if got != want:
        print(f"the run's events changed: {got} (lines, hash), recorded {want}", file=sys.stderr)
        return 1
    print(f"same events: {got}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
