"""The level table of Bulwark, written by hand; make_levels.py turns it into the game-data file.

A level: its type ("" ordinary, "Fruits", "Coins"), its land (0 grass, 1 sand), its squad (rows of enemy
types, the key enemy marked with *, always a captain: type 3, or 6 for the heavy captain), and three waves of
sub-waves. A sub-wave: SW(pattern, beat, pace, fire): the angles the arrows come from, one beat apart in the
order they reach the shield ("a|b" together, "." a rest, "a/p" its own pace), the beat in seconds (or a list
of the gaps between beats), the pace (speed) of the arrows, and whether they burn.

The curve: the rules tighten level by level (how long an arrow is seen before it arrives, how quickly the
shield must swing between far-apart arrows); the angles widen from +-45 to +-85, the paces rise from 4 to
11 (the steep sides stay slower: they come into view late), sub-waves grow from 2 arrows to 7 and from 2 a
wave to 4; fire arrows from level 6; fruit levels every four or five levels (seen a little longer: fruit
reach him further out), a coin level (nothing is shot) at 8, 16 and 24.
"""
import math
from dataclasses import dataclass, field

import stage

# the throw line's origin in the squad's local frame
LINE_X = stage.LINE_ORIGIN[0] - stage.SQUAD_ANCHOR[0]
LINE_Z = stage.LINE_ORIGIN[1] - stage.SQUAD_ANCHOR[2]

# [SECTION] settings


SETTINGS = {
    "adsConfig": {
        "masterSwitch": 1,
        "switchAdsPlanDays": 3,
        "switchAdsPlanLevel": 20,
        "firstPlanAdLevel": [5, 8],
        "secondPlanIntervalLevel": 3,
        "retryLevelCount": 3,
        "clickbuttonCount": 3,
        "noOperateOnline": 30,
        "upgradAdsOnline": 0,
    },
    "userControl": {
        "maxAngle": 60.0,
        "minAngle": -60.0,
        "tuneUnit": 1.0,
        "swipeControlBase": 400.0,
        "moveMinDistance": 5.0,
        "waveInterval": 2.0,
        "subWaveInterval": 1.5,
        "backgroundInterval": 1.0,
        "backgroundLimit": [0.5, 1.5],
    },
    "rateGame": {"masterSwitch": 1, "displayLevels": [5, 12, 21]},
    "luckyDraw": {"showInterval": 3},
}


# [SECTION] the pieces of a level


@dataclass
class Rules:
    warn: float  # seconds: every arrow is in view at least this long before it meets the shield (9:16)
    gap: float  # seconds between two arrivals more than 50 degrees apart (more for wider swings)


# The warning tightens in nine steps (the last level of each, seconds) and the swing gap in six. The late
# steps are fine because that is where the curve lies: below about 0.33 s a person with a quarter-second
# reaction and a quick thumb begins to miss an arrow from a steep side that needs a long swing, and near
# 0.3 s a dense level is lost more often than won (scripts/bot-curve.sh measures it).
WARN_STEPS = [(3, 0.7), (7, 0.55), (12, 0.42), (15, 0.345), (18, 0.33), (21, 0.322), (24, 0.315), (27, 0.31),
              (99, 0.308)]
GAP_STEPS = [(3, 0.9), (7, 0.75), (12, 0.6), (19, 0.5), (25, 0.42), (99, 0.36)]
# Fruit are round and big: they reach the warrior further out than an arrow's tip, so a fruit level's
# warning is this much longer than its step's.
FRUIT_WARN = 0.045


def rules_of(n, special=""):
    """The rules at level `n` (a fruit level's warning is longer)."""

    def step(steps):
        return next(value for last, value in steps if n <= last)

    return Rules(step(WARN_STEPS) + (FRUIT_WARN if special == "Fruits" else 0.0), step(GAP_STEPS))


@dataclass
class SW:
    pattern: str
    beat: object = 1.0
    pace: float = 4.0
    fire: bool = False


@dataclass
class Squad:
    members: list  # (x, z, type), the squad's local frame: x to the warrior's right, z away from him
    key: int

    def members_as_spots(self):
        return [(x, z, "%d%s" % (t, "*" if i == self.key else "")) for i, (x, z, t) in enumerate(self.members)]


def squad(*rows):
    """Rows (z, "types", spacing[, shift]) as the throw line sees them: the members of a row stand `spacing`
    degrees apart round the line's origin, centred on `shift` degrees (+ to the warrior's right); a type
    marked with * is the key enemy. So a gap in a near row opens a lane to a member behind it."""
    members, key = [], None
    for row in rows:
        z, types, spacing = row[0], row[1].split(), row[2]
        shift = row[3] if len(row) > 3 else 0.0
        for i, t in enumerate(types):
            a = math.radians(shift + (i - (len(types) - 1) / 2) * spacing)
            x = round(LINE_X + math.tan(a) * (z - LINE_Z), 2)
            if t.endswith("*"):
                key = len(members)
                t = t[:-1]
            members.append((x, float(z), int(t)))
    return Squad(members, key)


def spots(*members):
    """Members one by one: (x, z, "type"), the key marked with *."""
    out, key = [], None
    for x, z, t in members:
        if t.endswith("*"):
            key = len(out)
            t = t[:-1]
        out.append((float(x), float(z), int(t)))
    return Squad(out, key)


def line(z, members):
    """One row at depth z of "angle:type" members, each at its own angle round the line's origin."""
    out = []
    for token in members.split():
        a, t = token.split(":")
        x = round(LINE_X + math.tan(math.radians(float(a))) * (z - LINE_Z), 2)
        out.append((x, float(z), t))
    return out


def ring(cx, cz, radius, types, gap=60.0, turn=0.0):
    """Members on a circle round (cx, cz) with a gap of `gap` degrees facing the warrior (turned `turn`
    degrees towards +x), evenly round the rest; the first type, when it is the only one marked with *, stands
    in the middle: "3* 1 2 1 ..." is a captain ringed by his archers."""
    kinds = types.split()
    centre = kinds[0] if kinds[0].endswith("*") and len(kinds) > 1 else None
    around = kinds[1:] if centre else kinds
    out = [(cx, cz, centre)] if centre else []
    n = len(around)
    for i, t in enumerate(around):
        a = math.radians(180.0 + turn + gap / 2 + (360.0 - gap) * (i + 0.5) / n)
        out.append((round(cx + radius * math.sin(a), 2), round(cz + radius * math.cos(a), 2), t))
    return out


def join(*groups):
    """A squad made of several groups: rows from squad(), ring() or spots() lists of (x, z, "type")."""
    members = []
    for g in groups:
        members.extend(g.members_as_spots() if isinstance(g, Squad) else g)
    return spots(*members)


@dataclass
class Level:
    note: str
    squad: Squad
    waves: list
    special: str = ""
    land: int = 0
    rules: Rules = field(default=None)


def volleys_of(n, level, index, ids):
    """The background volleys of sub-wave `index` (counted through the level): [(rounds, shooter id,
    delay)]. Members take turns, more of them and longer volleys as the levels go on."""
    shooters = 1 if n <= 5 else 2 if n <= 19 else 3
    rounds = 2 if n <= 9 else 3 if n <= 19 else 4
    out = []
    for j in range(min(shooters, len(ids))):
        out.append((rounds, ids[(index * shooters + j * 2 + index) % len(ids)], round(0.2 + 0.6 * j, 2)))
    return out


# The coin levels' waves: nothing is shot, the squad only looses its volleys into the sky.
COIN_WAVES = [[SW("0")], [SW("0")], [SW("0")]]

# [SECTION] the levels

LEVELS = [
    # 1: three archers; slow arrows from either side of straight above, one at a time; the last wave's from
    # +-45 are the first that the shield must turn for
    Level("first steps: +-45, pace 4, one at a time",
          squad((0.6, "1 3* 1", 8)),
          [[SW("0 -20", 1.6, 4), SW("20 0", 1.6, 4)],
           [SW("0 -30 0", 1.4, 4), SW("30 0 -30", 1.4, 4)],
           [SW("-45 0 45", 1.3, 4), SW("45 . -45 0", 1.2, 4)]]),
    # 2: a wedge; the arrows alternate sides, still slow
    Level("both sides: +-45, pace 4.5",
          squad((-0.2, "1", 0), (1.2, "1 3*", 14)),
          [[SW("-20 20 0", 1.3, 4.5), SW("30 -30", 1.3, 4.5)],
           [SW("-40 0 40", 1.2, 4.5), SW("0 -30 30 0", 1.1, 4.5)],
           [SW("45 -45 0", 1.1, 4.5), SW("-40 . 45 -20|20", 1.0, 4.5)]]),
    # 3: two rows; pairs arrive together, a third sub-wave in the last wave
    Level("pairs: +-45, pace 5, two at once",
          squad((0.0, "1 1", 12), (1.5, "3*", 0), (0.7, "2", 0, -11)),
          [[SW("-15|15 0 -30", 1.1, 5), SW("30 -10|20 0", 1.1, 5)],
           [SW("-45 -20 . 20 45", 0.8, 5), SW("0 30|45 . -30|-45", 0.9, 5)],
           [SW("-20|20 -45 . 0", 1.0, 5), SW("45 20 0 -20 -45", 0.55, 5), SW("-10|10 -40|-25 30|45", 1.0, 5)]]),
    # 4: fruit; sweeps from one side to the other (fruit are round and big: the shield must reach further)
    Level("fruit: sweeps across +-55, pace 5",
          squad((-0.4, "1", 0), (0.75, "1 3*", 14), (1.9, "2", 0)),
          [[SW("-55 -25 0 25 55", 0.6, 5), SW("55 25 0 -25 -55", 0.6, 5)],
           [SW("-40|-15 0 15|40", 0.9, 5), SW("-55 -30 -10 10 30 55", 0.5, 5)],
           [SW("55 30 10 -10 -30 -55", 0.45, 5), SW("0 -45 . 45 0", 0.8, 5), SW("-30|-5 20|45 -55 55", 1.0, 5)]],
          special="Fruits", land=1),
    # 5: a shallow arc of five; arrows from +-55, three sub-waves in the last wave
    Level("wider: +-55, pace 5.5",
          squad((-0.2, "1 2 2 1", 6.5), (1.6, "3*", 0)),
          [[SW("-55 -30 0 30", 0.7, 5.5), SW("55 30 0 -30", 0.7, 5.5)],
           [SW("-20|10 -55 . 55 0", 0.8, 5.5), SW("0 -30 -55 . 30 55", 0.7, 5.5)],
           [SW("55 . -55 . 0|25", 0.55, 5.5), SW("-40 -15 10 35", 0.5, 5.5), SW("-55 -30|-5 20|45 . -20|10", 0.8, 5.5)]]),
    # 6: fire arrows arrive: a fast burning sub-wave close to the middle in each wave
    Level("fire: fast burning arrows near the middle, pace 7",
          squad((-0.2, "1 1 1", 8), (1.5, "2 3*", 8)),
          [[SW("-30 0 30", 0.8, 5.5), SW("-15 15 -15 15", 0.45, 7, True)],
           [SW("-50 -25 . 25 50", 0.6, 5.5), SW("0 20 -20 0 25 -25", 0.4, 7, True)],
           [SW("50 . -50 . 0", 0.5, 5.5), SW("-20|10 25 -5 -30", 0.5, 7, True), SW("-55 -30 . 30 55 . 0|20", 0.6, 6)]]),
    # 7: slow arrows from the far sides with fast ones overtaking them in the middle
    Level("overtakes: slow +-60 sides, fast middle, pace 7",
          squad((0.0, "1 2 2 1", 6), (1.6, "1 3*", 12)),
          [[SW("-60 0 60 0", 0.9, 7), SW("10 -15 20 . -60", 0.55, 7)],
           [SW("60 0 -20 20 -60", 0.82, 7), SW("-30|0 20 . -60 -35 . 60 35", 0.55, 7)],
           [SW("0 . -60 . 20 -10 . 60", 0.5, 7), SW("-25 0 25 0 -25", 0.4, 7, True), SW("60 30 0 -30 -60 . 0|25", 0.5, 7)]],
          land=1),
    # 8: a coin level: nothing is shot
    Level("coins: a breather, nothing is shot",
          squad((-0.1, "1 1 1", 7), (1.2, "2 3* 2", 7, 3.5)),
          COIN_WAVES, special="Coins", land=1),
    # 9: fruit; the fan of +-60 with denser sub-waves
    Level("fruit: fans over +-60, pace 6",
          join(squad((-0.2, "1", 0, -8), (1.0, "1 2", 6, -8)), squad((-0.2, "1", 0, 8), (1.0, "3* 2", 6, 8))),
          [[SW("-60 -40 -20 0 20 40 60", 0.4, 6), SW("45|20 -45|-20 0", 0.85, 6)],
           [SW("60 40 20 0 -20 -40 -60", 0.4, 6), SW("-30|0 20 . -60 . 60", 0.6, 6)],
           [SW("0 25 50 . -50 -25 0", 0.45, 6), SW("-60 . 60 . -10|15 -35", 0.5, 6), SW("20 40 60 . . -20 -40 -60", 0.4, 6)]],
          special="Fruits", land=1),
    # 10: a step up: three sub-waves a wave in the second and third waves, burning arrows in the middle ones
    Level("three sub-waves: +-60, pace 7, fire",
          squad((-0.2, "1 1 1 1", 7), (0.9, "2 2", 14), (2.0, "3*", 0)),
          [[SW("-60 -30 0 30 60", 0.5, 7), SW("20 -20 . 45 . -45 0", 0.55, 7)],
           [SW("0 -25 . 60 . -60", 0.55, 7), SW("-20 0 20 0 -20", 0.35, 8, True), SW("40|60 . -40|-60 . 0", 0.6, 7)],
           [SW("-60 -40 . 40 60", 0.5, 7), SW("15 -15 25 -25 0", 0.4, 8, True), SW("60 . 0 . -60 -35 -10 15", 0.45, 7)]]),
    # 11: alternating sides: the shield swings from one side to the other on every beat
    Level("swings: alternating +-65, pace 7",
          squad((-0.4, "1 1", 7), (0.4, "2 2", 15), (1.2, "2 2", 21), (2.0, "3*", 0)),
          [[SW("-45 45 -45 45", 0.75, 7), SW("-65 0 65 0", 0.65, 7)],
           [SW("60 -60 . 30|55 -30|-55", 0.72, 7), SW("0 -20 20 . -40 . 40", 0.45, 7, True), SW("-65 . 65 . 0", 0.6, 7)],
           [SW("45 -45 45 -45 0", 0.72, 7), SW("-10|15 -35 40 . -65", 0.65, 7.5, True), SW("65 40 15 -10 -35 -60", 0.35, 7)]]),
    # 12: the key enemy hides in a crowd; pairs at the sides, fire in every wave
    Level("side pairs: +-65, pace 7.5, fire each wave",
          squad((-0.3, "2 1 1 2", 6), (0.9, "1 2 1", 6, 3), (2.1, "3*", 0)),
          [[SW("-65|-40 0 40|65", 0.8, 7.5), SW("-20 0 20 0", 0.35, 8, True)],
           [SW("-50|-30 . 30|50 . 0 -25", 0.55, 7.5), SW("65 35 5 -25 -55", 0.4, 7.5, True), SW("-65 . 0|25 . 65", 0.55, 7.5)],
           [SW("40|60 -10|15 -40|-60", 0.75, 7.5), SW("-30 -10 10 30 10 -10", 0.3, 8, True), SW("0 . -65 . 65 . -20|5 30", 0.5, 7.5)]],
          land=1),
    # 13: fruit; long sweeps over +-70 with a quick return
    Level("fruit: long sweeps over +-70, pace 7",
          join(ring(0.2, 0.9, 1.35, "3* 1 2 1 2 1 1 2", 70), squad((-0.6, "4", 0, -11))),
          [[SW("-70 -50 -30 -10 10 30 50 70", 0.35, 7), SW("0 -35 35 0", 0.65, 7)],
           [SW("70 50 30 10 -10 -30 -50 -70", 0.35, 7), SW("-20|5 30 . -60 . 70", 0.55, 7), SW("0 20 -20 25 -25", 0.4, 7.5)],
           [SW("-70 . 70 . 0 -25 25", 0.5, 7), SW("-40|-15 10|35 60 . -60", 0.65, 7), SW("70 45 20 -5 -30 -55", 0.32, 7.5)]],
          special="Fruits"),
    # 14: four and five arrows a sub-wave; the burning ones come fast down the middle
    Level("denser: five a sub-wave, +-70, pace 8",
          squad((-0.3, "1 1", 5, -6), (-0.3, "1 1", 5, 6), (1.0, "2 2", 5, -6.5), (1.0, "2 2", 5, 6.5), (2.0, "3*", 0)),
          [[SW("-70 -35 0 35 70", 0.45, 8), SW("-15 15 -15 15 0", 0.3, 9, True)],
           [SW("70 . 0 -30 -60", 0.55, 8), SW("-45 -20 5 30 55", 0.32, 8), SW("-10|15 . -40 . 40 . 0", 0.5, 9, True)],
           [SW("-60|-35 0 35|60 0", 0.65, 8), SW("20 -5 -30 -55 . 70", 0.38, 8), SW("0 20 -20 0 25 -25 0", 0.3, 9, True)]],
          land=1),
    # 15: overtakes again, sharper: the steep sides crawl while the middle flies
    Level("overtakes: crawling +-70 sides, fast middle, pace 9",
          squad((-0.4, "1 2 1", 7), (0.6, "2 1 2", 7), (1.6, "1 2 1", 6.5), (2.2, "3*", 0, 3.5)),
          [[SW("-70 0 15 -15 70", 0.6, 9), SW("0 -30 -60 . 20 45 70", 0.4, 9)],
           [SW("70 -10|15 -70 0", 0.7, 9), SW("-25 0 25 0 -25 0", 0.3, 9.5, True), SW("60 35 10 . -50 -70", 0.4, 9)],
           [SW("-50 -25 0 25 50 . -70 . 70", 0.42, 9), SW("10 -10 25 -25 0", 0.32, 9.5, True), SW("-70 . 0|25 50 . -20 -45", 0.5, 9)]]),
    # 16: a coin level
    Level("coins: a breather, nothing is shot",
          join(ring(0.2, 0.7, 1.5, "3* 1 1 2 1 2 1 1", 60)),
          COIN_WAVES, special="Coins"),
    # 17: three sub-waves of five and six in every wave
    Level("three sub-waves in every wave: +-75, pace 9",
          squad((-0.4, "1 1 1 1", 6.5), (0.8, "2 2", 13), (1.5, "1 1", 6), (2.1, "3*", 0)),
          [[SW("-75 -45 -15 15 45 75", 0.35, 9), SW("0 -25 25 0 -25 25", 0.35, 9), SW("75 . 0 . -75", 0.55, 9)],
           [SW("-20|5 30 55 . -55 -30", 0.45, 9), SW("-10 10 -10 10 -10", 0.28, 10, True), SW("75 45 15 -15 -45 -75", 0.32, 9)],
           [SW("0 -60 . 60 . 0 -30", 0.55, 9), SW("-75 -50 -25 0 25 50 75", 0.3, 9.5, True), SW("-40|-15 20|45 . -70 . 70 0", 0.6, 9)]],
          land=1),
    # 18: fruit; a dense fruit storm over +-75
    Level("fruit: a storm over +-75, pace 8",
          join(ring(0.1, 2.0, 2.3, "1 4 2 2 4 1", 200, 180), squad((2.0, "3*", 0, 0.4)), squad((-0.7, "1 1", 16))),
          [[SW("-75 -50 -25 0 25 50 75", 0.3, 8), SW("-10|15 -30 . 40 . -70 . 70", 0.5, 8)],
           [SW("75 50 25 0 -25 -50 -75", 0.3, 8), SW("0 -30 -55 . 30 55 . 0", 0.35, 8.5), SW("-65|-40 . 40|65 . -10|15", 0.55, 8)],
           [SW("-75 . 75 . -20 5 30 55", 0.4, 8), SW("50 25 0 -25 -50", 0.3, 8.5), SW("-70 -45 -20 5 30 55 . . -10|15", 0.3, 8)]],
          special="Fruits", land=1),
    # 19: a burning wave: nearly all of the second wave burns, fast, the sides swinging
    Level("the burning wave: +-75, pace 10, fire",
          squad((-0.3, "2 5 2 5 2", 5), (0.9, "1 1", 10, 2.5), (1.9, "3*", 0, 2.5), (1.8, "2", 0, -3.5), (0.9, "1", 0, -7.5)),
          [[SW("-75 -40 0 40 75", 0.42, 9), SW("20 -20 0 20 -20", 0.3, 10, True)],
           [SW("-60 . 60 . 0|25 -25", 0.48, 10, True), SW("-75 -50 -25 0 25 50 75", 0.3, 10, True), SW("30 5 -20 -45 -70", 0.3, 10, True)],
           [SW("75 . -10|15 . -75 -50", 0.45, 9), SW("0 -25 25 -25 25 0", 0.3, 10.5, True), SW("-70 . 70 . 0 . -40|-15 . 20|45", 0.45, 9)]]),
    # 20: zigzags: the arrows cross the middle on every beat
    Level("zigzags over +-75, pace 10",
          join(line(-0.2, "-12:1 -4:1 4:1 12:1"), line(0.9, "-8:2 0:3* 8:2"), squad((1.9, "2 2 2", 5.5))),
          [[SW("-60 -20 -40 0 -20 20 0 40", 0.3, 10), SW("75 . -75 . 0", 0.5, 9)],
           [SW("60 20 40 0 20 -20 0 -40", 0.3, 10), SW("-75 -50 . 50 75 . 0|25", 0.42, 10, True), SW("-30 0 30 0 -30", 0.28, 10.5)],
           [SW("0 -45 . 45 . -75 . 75", 0.45, 10), SW("-15 15 -15 15 -15 15", 0.26, 11, True), SW("-70 -40 -10 20 50 . -20|5", 0.32, 10)]],
          land=1),
    # 21: the far sides open to +-80; six arrows a sub-wave
    Level("+-80 sides, six a sub-wave, pace 10",
          squad((-0.3, "1 2 1", 6), (0.7, "2 1 2", 6), (1.7, "1 2 1", 6), (2.3, "3*", 0, 3)),
          [[SW("-80 -50 -20 10 40 70", 0.33, 10), SW("0 -25 25 -25 25 0", 0.3, 10.5)],
           [SW("80 50 20 -10 -40 -70", 0.33, 10), SW("-35|-10 . 20|45 . -80 . 80", 0.45, 10, True), SW("0 20 40 20 0 -20", 0.28, 10.5)],
           [SW("-60 -35 . 60 35 . 0", 0.4, 10), SW("-80 -55 -30 -5 20 45 70", 0.3, 10, True), SW("10 -15 . 80 . -80 . 0|25", 0.42, 10)]]),
    # 22: fruit; two sides at once and sweeps back
    Level("fruit: sweeps over +-80, pace 9",
          squad((-0.4, "1 2 2 1", 6.5), (0.7, "4 4", 13), (1.7, "1 1", 12), (2.1, "6*", 0), (1.2, "1 1", 21)),
          [[SW("-80 -55 -30 -5 20 45 70", 0.3, 9), SW("0 -25 25 . -70 . 70", 0.42, 9)],
           [SW("80 55 30 5 -20 -45 -70", 0.3, 9), SW("-40|-15 . 15|40 . -80 . 80 . 0", 0.42, 9.5), SW("-10 15 -10 15 -10", 0.28, 9.5)],
           [SW("-80 . 80 . -30|-5 20 45", 0.42, 9), SW("60 35 10 -15 -40 -65", 0.28, 9.5), SW("0 -50 . 50 . -20|5 . 30|55", 0.45, 9)]],
          special="Fruits"),
    # 23: four sub-waves in the last wave
    Level("four sub-waves in the last wave: +-80, pace 10.5",
          squad((-0.4, "1 1 2 1 1", 5.5), (0.8, "2 1", 5.5, -5.5), (0.8, "2", 0, 8.25), (1.9, "6*", 0, 2.75), (1.9, "1", 0, -6)),
          [[SW("-80 -50 -20 10 40 70", 0.32, 10.5), SW("0 -25 25 0 -25 25 0", 0.28, 10.5, True)],
           [SW("80 . -80 . 0 25 -25", 0.42, 10.5), SW("-70 -45 -20 5 30 55 80", 0.28, 10.5), SW("20|45 . -20|-45 . 0", 0.45, 11, True)],
           [SW("-60 -35 -10 15 40 65", 0.3, 10.5), SW("0 -25 25 0 -25 25", 0.26, 11, True), SW("80 . -80 . 50 25 0", 0.42, 10.5),
            SW("-40|-15 . 10|35 . -75 . 75 . 0", 0.42, 10.5)]],
          land=1),
    # 24: a coin level
    Level("coins: a breather, nothing is shot",
          squad((-0.4, "1 1 1 1", 6.5), (0.7, "2 6* 2", 6.5), (1.8, "1 1 1", 5.5)),
          COIN_WAVES, special="Coins", land=1),
    # 25: fire in every sub-wave of the last two waves
    Level("fire everywhere: +-80, pace 11",
          squad((-0.4, "2 1", 12), (0.5, "2 1 1 2", 6.5), (1.4, "5 5", 13), (2.1, "6*", 0)),
          [[SW("-80 -50 -20 10 40 70", 0.3, 10.5), SW("-10 15 -10 15 -10 15", 0.26, 11, True)],
           [SW("80 . -80 . -20|5 30", 0.42, 11, True), SW("-70 -45 -20 5 30 55 80", 0.28, 11, True), SW("0 -25 25 0 . -60 . 60", 0.3, 11, True)],
           [SW("-75 -50 . 50 75 . 0|25", 0.4, 11, True), SW("20 -5 -30 -55 -80", 0.28, 11, True), SW("80 . -60 -35 -10 15 40", 0.3, 11, True)]]),
    # 26: the steepest sides, +-85, and quicker swings
    Level("+-85: the steepest sides, quick swings, pace 11",
          join(line(-0.6, "-6.8:1 -0.9:1 4.9:1"), line(0.45, "-9:2 -0.9:2 4.9:2 10.8:2"), line(1.5, "-6:1 -0.9:1 4.9:1"), line(2.2, "2:6*")),
          [[SW("-85 -55 -25 5 35 65", 0.3, 11), SW("0 -25 25 -25 25 0", 0.25, 11)],
           [SW("85 . -85 . 0 30 -30", 0.4, 11), SW("-60|-35 . 35|60 . -10|15", 0.42, 11, True), SW("85 55 25 -5 -35 -65", 0.28, 11)],
           [SW("-85 . 85 . -85 . 85", 0.42, 11), SW("0 20 -20 25 -25 20 -20", 0.26, 11, True), SW("-60 -30 0 30 60 . -10|15", 0.3, 11)]]),
    # 27: fruit; the densest fruit, +-85
    Level("fruit: a last storm over +-85, pace 10",
          join(line(-0.6, "-8:1 -2.5:4 3.5:4 9:1"), line(0.5, "-11:2 -5.5:1 6.5:1 11.5:2"), line(1.6, "-3:5 6.5:5"), line(2.2, "0.5:6*")),
          [[SW("-85 -60 -35 -10 15 40 65", 0.28, 10), SW("0 -25 25 . -75 . 75", 0.4, 10)],
           [SW("85 60 35 10 -15 -40 -65", 0.28, 10), SW("-45|-20 . 20|45 . -85 . 85 . 0", 0.42, 10), SW("-10 15 -10 15 -10 15", 0.25, 10.5)],
           [SW("-85 . 85 . -20 5 30 55", 0.42, 10), SW("60 35 10 -15 -40 -65", 0.26, 10.5), SW("0 -50 . 50 . -10|15 . -35|-60", 0.4, 10)]],
          special="Fruits", land=1),
    # 28: dense and burning; four sub-waves in the second and third waves
    Level("dense and burning: +-85, pace 11, four sub-waves",
          join(line(-0.6, "-9:1 -3:2 3:2 9:1"), line(0.45, "-12:2 -6:1 6:1 12:2"), line(1.5, "-3:1 3:1"), line(2.2, "0.5:6*")),
          [[SW("-85 -55 -25 5 35 65", 0.28, 11), SW("20 -5 20 -5 20 -5", 0.24, 11, True), SW("85 . -85 . 0", 0.42, 11)],
           [SW("-60 -35 -10 15 40 65", 0.28, 11, True), SW("85 . -85 . 85 . 0", 0.4, 11), SW("-20 0 20 0 -20 0 20", 0.24, 11, True),
            SW("-85 -55 -25 5 35 65 85", 0.28, 11)],
           [SW("0 -45 . 45 . -85 . 85", 0.4, 11, True), SW("60 35 10 -15 -40 -65 -85", 0.26, 11, True), SW("-10|15 . -60 . 60 . 0", 0.4, 11),
            SW("-85 -60 -35 -10 15 40 65 85", 0.26, 11, True)]]),
    # 29: everything at once: overtakes, pairs, zigzags, fire
    Level("everything: overtakes, pairs, zigzags, +-85, pace 11",
          join(line(-0.6, "-8.5:1 -2.9:2 2.9:2 8.5:1"), line(0.5, "-11:2 -5.5:1 5.5:1 11:2"), line(1.5, "-2.9:1"), line(1.3, "-8:1 7.5:1"), line(2.2, "0.3:6*")),
          [[SW("-85 0 20 -20 85", 0.46, 11), SW("-60 -20 -40 0 -20 20 0 40", 0.26, 11, True), SW("85 55 25 -5 -35 -65", 0.28, 11)],
           [SW("-50|-25 . 25|50 . -85 . 85", 0.42, 11), SW("60 20 40 0 20 -20 0 -40", 0.26, 11, True), SW("0 -25 25 0 -25 25 0", 0.24, 11),
            SW("-85 . -10|15 . 85 . -60 -35", 0.4, 11)],
           [SW("-85 -55 -25 5 35 65 85", 0.26, 11, True), SW("0 -20 20 -20 20 0 -20", 0.24, 11), SW("85 . 0 . -85 . 0|25 50", 0.4, 11, True),
            SW("-60 -35 -10 15 40 65 . -10|15", 0.26, 11)]]),
    # 30: the last level: the whole squad, four sub-waves a wave, a burning finale
    Level("finale: four sub-waves a wave, +-85, pace 11, a burning end",
          join(line(-0.6, "-8.5:2 -2.8:1 2.8:1 8.5:2"), line(0.45, "-11.5:1 -5.7:2 5.7:2 11.5:1"), line(1.3, "-7.5:2"), line(1.4, "-2.8:1 2.8:1"), line(2.2, "0.5:6*")),
          [[SW("-85 -55 -25 5 35 65", 0.28, 11), SW("0 -25 25 -25 25 0 -25", 0.24, 11, True), SW("85 . -85 . 0|25", 0.4, 11),
            SW("-60 -35 -10 15 40 65 85", 0.26, 11)],
           [SW("85 55 25 -5 -35 -65 -85", 0.26, 11, True), SW("-20 0 20 0 -20 0 20", 0.24, 11), SW("-85 . 85 . -85 . 85", 0.4, 11),
            SW("-45|-20 . 20|45 . 0 -25 25", 0.3, 11, True)],
           [SW("-85 -60 -35 -10 15 40 65 85", 0.26, 11, True), SW("0 -25 25 0 -25 25 0", 0.24, 11, True), SW("85 . -85 . -10|15 . 60", 0.4, 11, True),
            SW("-85 -55 -25 5 35 65 85 . 0|25", 0.26, 11, True)]]),
]

for _n, _level in enumerate(LEVELS, start=1):
    _level.rules = rules_of(_n, _level.special)
