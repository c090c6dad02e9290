#!/usr/bin/env python3
"""Kills the game at random moments of bot play and checks that nothing earned is lost.

The bot plays headless on one data folder (fresh at the start); each run is killed with SIGKILL, either at
a random moment or right after the store was seen writing (its journal or file changed), and the game is
started again on the same folder. After each kill the store is copied aside and checked:

  corrupt  the copy fails SQLite's integrity check, cannot be read, or the game set a damaged store aside;
  lost     the level went back, an owned item is gone, or the coins are below what the store is known to
           have held minus the prices of the purchases since;
  split    a purchase half made: the purchase count went up without an item or without its price taken,
           or coins went by exactly a price with no purchase.

What the store is known to have held comes from the run's trace (--trace: every stored key as it reached
the file, and each purchase) up to its last whole frame, and before that from the previous check. The
game traces each write before the transaction carrying it commits, so the trace may lead the store by
the writes a kill cut short (which is why its last frame counts only as far as the store agrees), and
never lags it: after each kill the check also counts the keys whose stored value the trace never held. Ends with "kill-test: K kills, C corrupt, L lost, S split" and a non-zero status when C, L or S > 0.
"""
import argparse
import json
import math
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
PROGRAM = ROOT / "build/release/app/bulwark"
GAME_DATA = ROOT / "assets/game_data.json"
OWNED_PREFIXES = ("shield_index_", "outfit_index_")  # + an item's icon name: 1 when owned
STORE = "store.db"


@dataclass
class Held:
    """What the store is known to hold at least: the level, coins, purchase count and owned items."""
    level: int = 1
    coins: int = 0
    shop_times: int = 1
    owned: set = field(default_factory=set)

    def copy(self):
        return Held(self.level, self.coins, self.shop_times, set(self.owned))


class Prices:
    """The price of the shop's draw at each purchase count (the shop_times key), from the game data."""

    def __init__(self, game_data):
        steps = {p["id"]: p["price"] for p in json.loads(game_data.read_text())["unlockPrices"]}
        self.steps, self.last = steps, max(steps)

    def of(self, shop_times):
        return self.steps.get(min(max(shop_times, 1), self.last), 0)

    def between(self, first, last):
        """The prices of the purchases that took the count from `first` to `last`."""
        return sum(self.of(s) for s in range(first, last))


def is_owned_key(key):
    return key.startswith(OWNED_PREFIXES)


def read_store(folder, scratch):
    """A copy of the store (file and journal) checked and read: (problem or None, {key: value})."""
    if scratch.exists():
        shutil.rmtree(scratch)
    scratch.mkdir(parents=True)
    if not (folder / STORE).exists():
        return None, {}
    for suffix in ("", "-wal"):
        if (folder / (STORE + suffix)).exists():
            shutil.copy2(folder / (STORE + suffix), scratch / (STORE + suffix))
    try:
        db = sqlite3.connect(scratch / STORE)
        result = db.execute("PRAGMA integrity_check").fetchall()
        if result != [("ok",)]:
            return f"integrity check: {result[:3]}", {}
        # A store killed while it was being made has no table yet: nothing was stored in it.
        made = db.execute("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'entries'").fetchall()
        values = dict(db.execute("SELECT key, value FROM entries").fetchall()) if made else {}
        db.close()
        return None, values
    except sqlite3.Error as e:
        return f"cannot read the store: {e}", {}


def held_in(values):
    def number(key, default):
        v = values.get(key, default)
        return v if isinstance(v, int) else default

    owned = {k for k, v in values.items() if is_owned_key(k) and v == 1}
    return Held(number("Level", 1), number("coins", 0), number("shop_times", 1), owned)


def read_trace(path):
    """The trace's events grouped by frame, oldest first; a kill may have cut its last frame short."""
    frames = {}
    if path.exists():
        for line in path.read_text(errors="replace").splitlines():
            try:
                event = json.loads(line)
            except json.JSONDecodeError:
                break  # the line the kill cut
            frames.setdefault(event.get("frame", 0), []).append(event)
    return [frames[f] for f in sorted(frames)]


class Checker:
    def __init__(self, prices):
        self.prices = prices
        self.problems = []  # (kind, text) of the current check
        self.seen = {"purchases": 0, "draws": 0, "deaths": 0, "revives": 0, "levels passed": 0}
        self.stored = {}  # every key of the store at the last check
        self.ahead = []   # for each check, the keys the store held with a value its trace never recorded

    def measure_lag(self, frames, values):
        """How many keys of the store after a kill hold a value its trace had not recorded: neither the
        value of the last check nor one the run wrote. A traced write the kill kept from committing leaves
        the store on an older value the trace also holds, which is not a lag."""
        held = {k: {v} for k, v in self.stored.items()}
        for e in (e for events in frames for e in events if e.get("event") == "store"):
            held.setdefault(e.get("key"), {None}).add(e.get("value"))
        self.ahead.append(sum(1 for k, v in values.items() if v not in held.get(k, {None})))
        self.stored = values

    def fault(self, kind, text):
        self.problems.append((kind, text))

    def follow_trace(self, held, frames):
        """Moves `held` along the trace's stored keys, frame by frame, checking each frame's writes."""
        for events in frames:
            before = held.copy()
            buys = [e for e in events if e.get("event") == "shop" and e.get("action") == "buy"]
            self.count(events)
            for e in events:
                if e.get("event") != "store":
                    continue
                key, value = e.get("key"), e.get("value")
                if key == "Level" and isinstance(value, int):
                    if value < held.level:
                        self.fault("lost", f"frame {e['frame']}: Level written back from {held.level} to {value}")
                    held.level = value
                elif key == "coins" and isinstance(value, int):
                    held.coins = value
                elif key == "shop_times" and isinstance(value, int):
                    held.shop_times = value
                elif is_owned_key(key):
                    if value == 1:
                        held.owned.add(key)
                    elif key in held.owned:
                        self.fault("lost", f"frame {e['frame']}: {key} written as {value}")
            self.check_purchases(before, held, f"frame {events[0].get('frame')}", len(buys))

    def count(self, events):
        for e in events:
            kind, key, value = e.get("event"), e.get("key"), e.get("value")
            self.seen["purchases"] += kind == "shop" and e.get("action") == "buy"
            self.seen["draws"] += kind == "wheel" and e.get("action") == "spin"
            self.seen["deaths"] += kind == "death"
            self.seen["revives"] += kind == "store" and key == "Revenge" and value == 1
            self.seen["levels passed"] += kind == "store" and key == "Level"

    def check_purchases(self, before, after, where, recorded=None):
        """Coins and items from `before` to `after`: gone only through whole purchases."""
        bought = after.shop_times - before.shop_times
        if recorded is not None and recorded != bought:
            self.fault("split", f"{where}: {recorded} purchases recorded, the count went up by {bought}")
        if bought < 0:
            self.fault("lost", f"{where}: the purchase count went back from {before.shop_times} to {after.shop_times}")
            return
        gone = before.owned - after.owned
        if gone:
            self.fault("lost", f"{where}: owned items gone: {sorted(gone)}")
        cost = self.prices.between(before.shop_times, after.shop_times)
        if bought > 0:
            if len(after.owned - before.owned) < bought:
                self.fault("split", f"{where}: {bought} purchases but {len(after.owned - before.owned)} new items")
            # Coins are earned at a level's end and from the lucky draw, never in the frames around a
            # purchase: right after one, the balance is at most the one before less the price.
            if after.coins > before.coins - cost:
                self.fault("split", f"{where}: {bought} purchases for {cost} coins, but the balance went "
                                    f"from {before.coins} to {after.coins}")
        elif after.coins < before.coins:
            kind = "split" if before.coins - after.coins == self.prices.of(before.shop_times) else "lost"
            self.fault(kind, f"{where}: coins went from {before.coins} to {after.coins} with no purchase")
        if after.level < before.level:
            self.fault("lost", f"{where}: the level went back from {before.level} to {after.level}")


def bot_flags(rng):
    """Now and then a bot that misses or reacts like a person, so that deaths and revives happen too."""
    r = rng.random()
    if r < 0.5:
        return []
    if r < 0.75:
        return ["--bot-miss", f"{rng.choice([0.1, 0.3, 0.5]):g}"]
    return ["--bot-reaction", "250"] + (["--bot-miss", "0.3"] if rng.random() < 0.5 else [])


def journal_state(folder):
    out = []
    for name in (STORE, STORE + "-wal"):
        try:
            st = os.stat(folder / name)
            out.append((st.st_mtime_ns, st.st_size))
        except FileNotFoundError:
            out.append(None)
    return out


def kill_after_a_write(proc, folder, give_up):
    """Waits for the store's file or journal to change and kills at once; True when a write was seen."""
    seen = journal_state(folder)
    while time.monotonic() < give_up and proc.poll() is None:
        if journal_state(folder) != seen:
            proc.send_signal(signal.SIGKILL)
            return True
    return False


def play_and_kill(args, rng, data, trace, log):
    """One run of the game, killed; returns (killed, after a write, exit status)."""
    cmd = [str(PROGRAM), "--headless", "--autoplay", "100000", "--seed", str(rng.randrange(2**32)),
           "--data-dir", str(data), "--trace", str(trace)] + bot_flags(rng)
    with open(log, "w") as out:
        proc = subprocess.Popen(cmd, stdout=out, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
        after_write = False
        if rng.random() < args.after_write_share:
            time.sleep(math.exp(rng.uniform(math.log(0.02), math.log(args.longest))))
            after_write = kill_after_a_write(proc, data, time.monotonic() + 5.0)
        else:
            time.sleep(math.exp(rng.uniform(math.log(0.002), math.log(args.longest))))
        killed = proc.poll() is None or after_write
        if proc.poll() is None:
            proc.send_signal(signal.SIGKILL)
        status = proc.wait()
    return killed, after_write, status


def parse_args():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kills", nargs="?", type=int, default=100)
    parser.add_argument("--seed", type=int, default=None, help="the test's own random seed")
    parser.add_argument("--longest", type=float, default=6.0, help="the longest run before a kill (s)")
    parser.add_argument("--after-write-share", type=float, default=0.4)
    parser.add_argument("--runs-per-player", type=int, default=30,
                        help="runs on one data folder before a fresh one (a new player, who still has to buy)")
    parser.add_argument("--keep", default=None, help="a folder for the data, traces and logs (kept)")
    return parser.parse_args()


def check_run(checker, held, data, scratch, trace):
    """The store after a run against what it is known to hold; returns what it holds now."""
    known = held.copy()
    frames = read_trace(trace)
    checker.follow_trace(known, frames[:-1])  # the last frame only as far as the kill let it be written
    problem, values = read_store(data, scratch)
    if problem or any(p.name.startswith(STORE + ".corrupt") for p in data.iterdir()):
        checker.fault("corrupt", problem or "the game set its store aside as damaged")
        return held
    checker.measure_lag(frames, values)
    now = held_in(values)
    checker.check_purchases(known, now, "the store after the kill")
    return now


def main():
    args = parse_args()
    seed = args.seed if args.seed is not None else random.randrange(2**32)
    rng = random.Random(seed)
    work = Path(args.keep) if args.keep else Path(tempfile.mkdtemp(prefix="kill-test-"))
    data, scratch, log = work / "data", work / "check", work / "run.log"
    print(f"kill-test: seed {seed}, folder {work}", flush=True)

    checker = Checker(Prices(GAME_DATA))
    held = Held()
    kills = after_writes = runs = players = top_level = unkilled = 0
    counts = {"corrupt": 0, "lost": 0, "split": 0}
    start = time.monotonic()
    while kills < args.kills:
        if runs % args.runs_per_player == 0:
            shutil.rmtree(data, ignore_errors=True)
            data.mkdir(parents=True)
            held, players, checker.stored = Held(), players + 1, {}
        runs += 1
        trace = work / f"trace-{runs}.jsonl"
        killed, after_write, status = play_and_kill(args, rng, data, trace, log)
        kills, after_writes = kills + killed, after_writes + after_write
        unkilled = 0 if killed else unkilled + 1
        checker.problems = []
        if not killed and status != 0:
            checker.fault("corrupt", f"the game exited by itself with status {status}")
        held = check_run(checker, held, data, scratch, trace)
        top_level = max(top_level, held.level)
        for kind in {kind for kind, _ in checker.problems}:
            counts[kind] += 1
        for kind, text in checker.problems:
            print(f"kill-test: run {runs}: {kind}: {text}", flush=True)
        if checker.problems and trace.exists():
            shutil.copy2(trace, work / f"failed-trace-{runs}.jsonl")
            shutil.copy2(log, work / f"failed-log-{runs}.txt")
        trace.unlink(missing_ok=True)
        if unkilled >= 10:
            print(f"kill-test: the game ended by itself 10 times in a row (see {log})")
            return 1
        if runs % 25 == 0:
            print(f"kill-test: {kills} kills, level {held.level}, {held.coins} coins, "
                  f"{held.shop_times - 1} purchases, {len(held.owned)} items", flush=True)

    seen = ", ".join(f"{n} {what}" for what, n in checker.seen.items())
    print(f"kill-test: {kills} kills in {time.monotonic() - start:.0f} s, {after_writes} right after a store write, "
          f"{players} players, up to level {top_level}; the traces saw {seen}")
    if checker.ahead:
        behind = sum(1 for n in checker.ahead if n)
        print(f"kill-test: the store held keys its trace had not recorded after {behind} of {len(checker.ahead)} "
              f"kills, at most {max(checker.ahead)}")
    failed = counts["corrupt"] + counts["lost"] + counts["split"]
    if not failed and not args.keep:
        shutil.rmtree(work)
    print(f"kill-test: {kills} kills, {counts['corrupt']} corrupt, {counts['lost']} lost, {counts['split']} split")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
