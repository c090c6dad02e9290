#!/usr/bin/env python3
"""The bot plays many levels in one run of the sanitizer build and says what it saw.

The program of the debug preset (AddressSanitizer and UndefinedBehaviorSanitizer) plays LEVELS levels
headless with deaths and revives (--bot-miss 0.3 --bot-reaction 250) on a fresh data folder. The first
sanitizer report stops it (halt_on_error), as does a leak at its end. Its memory is sampled as it plays, and
the level it has reached is read from a copy of its store: the peak over the first and over the last tenth
of the levels shows whether it grows. Prints the levels played, the sanitizer reports and those peaks, and
fails on any report or an unfinished run.
"""
import argparse
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROGRAM = ROOT / "build/debug/app/bulwark"
REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:")
SUMMARY = re.compile(r"autoplay: played (\d+), won (\d+), deaths (\d+), coins (\d+), frames (\d+)")


def resident_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def stored_level(data, scratch):
    """The level the store holds, read from a copy (None while a write makes the copy unreadable)."""
    try:
        scratch.mkdir(exist_ok=True)
        for suffix in ("", "-wal"):
            if (data / ("store.db" + suffix)).exists():
                shutil.copy2(data / ("store.db" + suffix), scratch / ("store.db" + suffix))
        db = sqlite3.connect(scratch / "store.db")
        row = db.execute("SELECT value FROM entries WHERE key = 'Level'").fetchone()
        db.close()
        return row[0] if row and isinstance(row[0], int) else 1
    except (OSError, sqlite3.Error):
        return None


def play(args, work):
    """Runs the program to its end; returns (exit status, its output, [(level, resident kB)], seconds)."""
    env = dict(os.environ,
               ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0",
               UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1")
    data, log_path = work / "data", work / "soak.log"
    cmd = [str(args.program), "--headless", "--autoplay", str(args.levels), "--bot-miss", "0.3",
           "--bot-reaction", "250", "--seed", str(args.seed), "--data-dir", str(data)]
    start = time.monotonic()
    samples, level, shown = [], 1, 1
    with open(log_path, "w") as log:
        proc = subprocess.Popen(cmd, stdout=log, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=env)
        while proc.poll() is None:
            if len(samples) % 20 == 0:  # every 5 s
                level = stored_level(data, work / "check") or level
            kb = resident_kb(proc.pid)
            if kb is not None:
                samples.append((level, kb))
                if level >= shown + 100:
                    shown = level
                    print(f"soak: level {level} after {time.monotonic() - start:.0f} s, {kb / 1024:.0f} MB",
                          flush=True)
            time.sleep(0.25)
    return proc.returncode, log_path.read_text(errors="replace"), samples, time.monotonic() - start


def peak(samples, lo, hi):
    values = [kb for level, kb in samples if lo <= level <= hi]
    return f"{max(values) / 1024:.0f} MB" if values else "unknown"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("levels", nargs="?", type=int, default=200)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--program", type=Path, default=PROGRAM, help="another build of the program")
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="soak-") as work:
        status, text, samples, took = play(args, Path(work))

    reports = [line for line in text.splitlines() if REPORT.search(line)]
    summary = SUMMARY.search(text)
    played = int(summary.group(1)) if summary else 0
    last = max((level for level, _ in samples), default=1)
    tenth = max(1, args.levels // 10)
    for line in reports[:20]:
        print(f"soak: {line.strip()}")
    if summary:
        print(f"soak: {summary.group(0)}")
    print(f"soak: {played} levels in {took:.0f} s, {len(reports)} sanitizer reports, exit status {status}, "
          f"peak memory {peak(samples, 1, 1 + tenth)} over the first {tenth} levels and "
          f"{peak(samples, last - tenth, last)} over the last")
    if status != 0 and not reports:
        print("soak: the program's last lines:\n" + "\n".join(text.splitlines()[-20:]))
    return 0 if status == 0 and not reports and played == args.levels else 1


if __name__ == "__main__":
    sys.exit(main())
