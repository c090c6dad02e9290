#!/usr/bin/env python3
"""Plays each level with the autoplay bot from a fresh store that starts at that level, over several seeds,
and prints per level how often the bot came through the three waves without a death (and, once the bot
throws and reads the result screen, won the level).

    python3 tools/levels/measure.py                       # reaction 0, seeds 1..10
    python3 tools/levels/measure.py --reaction 250 --miss 0.02 --levels 1-30 --seeds 10

The program is build/release/app/bulwark; the data file is the packaged one unless --data names another.
"""
import argparse
import os
import re
import sqlite3
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PROGRAM = os.path.join(ROOT, "build", "release", "app", "bulwark")
SUMMARY = re.compile(r"autoplay: played (\d+), won (\d+), deaths (\d+), coins (\d+), frames (\d+)")


def store_at_level(folder, level):
    """A store as the game keeps it, with the stored level set: the run starts there."""
    os.makedirs(folder, exist_ok=True)
    db = sqlite3.connect(os.path.join(folder, "store.db"))
    db.execute("CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)")
    db.execute("INSERT OR REPLACE INTO entries VALUES('Level', 0, ?)", (level,))
    db.commit()
    db.close()


def play(level, seed, args, scratch):
    folder = os.path.join(scratch, "l%d_s%d" % (level, seed))
    store_at_level(folder, level)
    cmd = [args.program, "--headless", "--autoplay", "1", "--seed", str(seed), "--data-dir", folder]
    if args.data:
        cmd += ["--data", args.data]
    if args.reaction:
        cmd += ["--bot-reaction", str(args.reaction)]
    if args.miss:
        cmd += ["--bot-miss", str(args.miss)]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=600)
    m = SUMMARY.search(out.stdout + out.stderr)
    if not m:
        return level, seed, None
    played, won, deaths = int(m.group(1)), int(m.group(2)), int(m.group(3))
    return level, seed, (deaths == 0, won > 0)


def levels_of(text):
    out = []
    for part in text.split(","):
        a, _, b = part.partition("-")
        out.extend(range(int(a), int(b or a) + 1))
    return out


def main():
    p = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    p.add_argument("--levels", default="1-30")
    p.add_argument("--seeds", type=int, default=10)
    p.add_argument("--reaction", type=float, default=0, help="--bot-reaction, milliseconds")
    p.add_argument("--miss", type=float, default=0, help="--bot-miss, a share of the projectiles")
    p.add_argument("--data", default="", help="a game-data file (default: the packaged one)")
    p.add_argument("--program", default=PROGRAM)
    p.add_argument("--jobs", type=int, default=4)
    args = p.parse_args()
    levels = levels_of(args.levels)
    results = {}
    with tempfile.TemporaryDirectory() as scratch, ThreadPoolExecutor(args.jobs) as pool:
        runs = [pool.submit(play, lv, s, args, scratch) for lv in levels for s in range(1, args.seeds + 1)]
        for r in runs:
            level, seed, outcome = r.result()
            results.setdefault(level, []).append(outcome)
    print("reaction %g ms, miss %g, %d seeds" % (args.reaction, args.miss, args.seeds))
    print("level  through the waves  won")
    total = 0
    for lv in levels:
        got = results[lv]
        broken = sum(1 for g in got if g is None)
        through = sum(1 for g in got if g and g[0])
        won = sum(1 for g in got if g and g[1])
        total += through
        print("%5d  %7d/%d %s  %5d" % (lv, through, len(got), "(%d unread)" % broken if broken else "", won))
    print("through the waves: %d of %d runs" % (total, len(levels) * args.seeds))


if __name__ == "__main__":
    sys.exit(main())
