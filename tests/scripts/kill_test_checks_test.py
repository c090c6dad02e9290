"""The kill test's checks (scripts/kill_test.py) on made-up stores and traces: each fault it is there to
find is found, and ordinary play passes."""
import json
import sqlite3
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import kill_test  # noqa: E402

Held = kill_test.Held
PRICES = kill_test.Prices(kill_test.GAME_DATA)  # 500 for the first draw, 750 for the second


def store_event(frame, key, value):
    return {"event": "store", "frame": frame, "key": key, "value": value}


class PurchaseChecks(unittest.TestCase):
    CASES = [  # name, before, after, the kinds of fault found
        ("a purchase", Held(5, 1000, 1, {"a"}), Held(5, 500, 2, {"a", "b"}), []),
        ("two purchases", Held(5, 1500, 1, {"a"}), Held(5, 250, 3, {"a", "b", "c"}), []),
        ("coins earned, a level won", Held(5, 1000, 1, {"a"}), Held(6, 1300, 1, {"a", "d"}), []),
        ("the level back", Held(5, 1000, 1, {"a"}), Held(4, 1000, 1, {"a"}), ["lost"]),
        ("an item gone", Held(5, 1000, 1, {"a", "b"}), Held(5, 1000, 1, {"a"}), ["lost"]),
        ("coins gone", Held(5, 1000, 1, {"a"}), Held(5, 900, 1, {"a"}), ["lost"]),
        ("the purchase count back", Held(5, 1000, 2, {"a"}), Held(5, 1000, 1, {"a"}), ["lost"]),
        ("the price taken, nothing given", Held(5, 1000, 1, {"a"}), Held(5, 500, 1, {"a"}), ["split"]),
        ("the item given, no price", Held(5, 1000, 1, {"a"}), Held(5, 1000, 2, {"a", "b"}), ["split"]),
        ("counted and paid, no item", Held(5, 1000, 1, {"a"}), Held(5, 500, 2, {"a"}), ["split"]),
    ]

    def test_each_fault_is_found_and_play_passes(self):
        for name, before, after, kinds in self.CASES:
            with self.subTest(name):
                checker = kill_test.Checker(PRICES)
                checker.check_purchases(before, after, name)
                self.assertEqual(sorted({k for k, _ in checker.problems}), kinds, checker.problems)

    def test_the_trace_is_followed_frame_by_frame(self):
        buy = {"event": "shop", "action": "buy", "frame": 3, "price": 500}
        cases = [
            ("a whole purchase", [[store_event(3, "coins", 500), store_event(3, "outfit_index_outfit_2", 1),
                                   store_event(3, "shop_times", 2), buy]], []),
            ("a purchase recorded, not counted", [[store_event(3, "coins", 500), buy]], ["split"]),
            ("the level written back", [[store_event(3, "Level", 4)]], ["lost"]),
            ("an item written away", [[store_event(3, "shield_index_shield_1", 0)]], ["lost"]),
        ]
        for name, frames, kinds in cases:
            with self.subTest(name):
                checker = kill_test.Checker(PRICES)
                held = Held(5, 1000, 1, {"shield_index_shield_1"})
                checker.follow_trace(held, frames)
                self.assertEqual(sorted({k for k, _ in checker.problems}), kinds, checker.problems)


class Reading(unittest.TestCase):
    def test_a_trace_is_read_by_frame_up_to_its_cut_line(self):
        with tempfile.TemporaryDirectory() as d:
            path = Path(d) / "trace.jsonl"
            lines = [json.dumps(store_event(f, "coins", f)) for f in (1, 1, 2, 3)]
            path.write_text("\n".join(lines) + '\n{"event":"store","fra')
            frames = kill_test.read_trace(path)
        self.assertEqual([[e["frame"] for e in events] for events in frames], [[1, 1], [2], [3]])

    def test_the_store_ahead_of_its_trace_is_measured(self):
        checker = kill_test.Checker(PRICES)
        checker.stored = {"Level": 3, "coins": 10}
        frames = [[store_event(1, "coins", 20)], [store_event(2, "Level", 4)]]
        checker.measure_lag(frames, {"Level": 4, "coins": 20})
        checker.measure_lag([], {"Level": 5, "coins": 20, "shop_times": 2})
        self.assertEqual(checker.ahead, [0, 2])

    def test_a_traced_write_the_kill_kept_from_committing_is_no_lag(self):
        checker = kill_test.Checker(PRICES)
        checker.stored = {"Level": 3, "coins": 10}
        frames = [[store_event(1, "coins", 20), store_event(1, "coins", 30)]]
        checker.measure_lag(frames, {"Level": 3, "coins": 20})  # the write of 30 never committed
        checker.measure_lag([[store_event(1, "coins", 40)]], {"Level": 3, "coins": 20})  # the next run's neither
        checker.measure_lag([], {"Level": 3, "coins": 25})      # a value no trace held
        self.assertEqual(checker.ahead, [0, 0, 1])

    def test_a_store_without_its_table_is_empty_a_damaged_one_reported(self):
        with tempfile.TemporaryDirectory() as d:
            folder = Path(d) / "data"
            folder.mkdir()
            sqlite3.connect(folder / "store.db").close()  # killed before its table was made
            self.assertEqual(kill_test.read_store(folder, Path(d) / "check"), (None, {}))

            db = sqlite3.connect(folder / "store.db")
            db.execute("CREATE TABLE entries(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)")
            db.executemany("INSERT INTO entries VALUES (?, 0, ?)", [("Level", 7), ("coins", 1859)])
            db.commit()
            db.close()
            problem, values = kill_test.read_store(folder, Path(d) / "check")
            self.assertIsNone(problem)
            self.assertEqual(kill_test.held_in(values), Held(7, 1859, 1, set()))

            data = bytearray((folder / "store.db").read_bytes())
            data[100:4096] = b"\xff" * (4096 - 100)  # the first page's schema, past the file header
            (folder / "store.db").write_bytes(bytes(data))
            problem, _ = kill_test.read_store(folder, Path(d) / "check")
            self.assertIsNotNone(problem)


if __name__ == "__main__":
    unittest.main()
