#!/usr/bin/env python3
"""Builds the levels of assets/game_data.json from the hand-written table in level_table.py, checks them
against the play scene's geometry and a human's reach, and prints what each level asks of the player.

    python3 tools/levels/make_levels.py            # check, report, write assets/game_data.json
    python3 tools/levels/make_levels.py --check    # check and report, and fail when the file differs from
                                                   # what the table makes (CI runs this)

The file's other tables (shields, outfits, unlock goods, prices, push message) are kept as they are; the
levels, waves, sub-waves, arrows, enemies and background volleys are made anew with ids in table order, and
the settings come from level_table.SETTINGS.

How a sub-wave is written and made into records:
  - a pattern of beats: "-30 0 30" is three arrows arriving one beat apart; "-20|15" two arriving together;
    "." a beat with none; "45/3" an arrow with its own pace;
  - every arrow of a sub-wave starts its flight far enough out to come from beyond the screen's edge and
    gets the delay that makes it reach the shield on its beat (the sub-wave's first beat has the longest
    flight before it, so its first arrow leaves at once);
  - an arrow flies at the sub-wave's pace, but never faster than the level's warning time allows from its
    side: arrows from the steep sides come into view late and fly slower;
  - the throw begins soon after the last sub-wave's last arrow leaves: when a slower one of it would still
    be flying then, a closing shot (a fast arrow from straight above, after the others) ends the level.
"""
import argparse
import json
import math
import os
import sys
from collections import OrderedDict

sys.dont_write_bytecode = True  # nothing left beside the table
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import level_table  # noqa: E402
import stage  # noqa: E402
import timeline  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DATA = os.path.join(ROOT, "assets", "game_data.json")

# [SECTION] what a human can block (the checks' rules)
# The screen the warning times are measured on: the narrowest most phones have is 9:19.5, but the game's
# own window is 9:16; both are reported, 9:16 is checked.
DESIGN_ASPECT = "9:16"
LANDED_BEFORE_THROW = 0.4  # seconds between the last arrival and the throw
CLOSING_PACE = 9.0  # the closing shot's speed, when the level's warning allows it
TOGETHER = 50.0  # degrees: arrows this close in angle are covered by one shield position (it covers +-33)
SWING_PER_DEGREE = 1.0 / 600.0  # seconds more per degree of swing beyond TOGETHER


def swing_gap(rule_gap, delta):
    """The least time between two arrivals `delta` degrees apart."""
    return 0.0 if delta <= TOGETHER else rule_gap + (delta - TOGETHER) * SWING_PER_DEGREE


_REACH = {}


def warning_distance(angle, aspect=DESIGN_ASPECT):
    key = (round(angle, 2), aspect)
    if key not in _REACH:
        _REACH[key] = stage.visible_reach(angle, stage.ASPECTS[aspect]) - stage.SHIELD_REACH
    return _REACH[key]


def speed_cap(angle, warn):
    """The fastest an arrow from `angle` may fly to be seen `warn` seconds before it meets the shield."""
    return math.floor(warning_distance(angle) / warn * 2) / 2


def start_distance(angle, speed):
    """A data distance that starts the arrow beyond every screen's edge: a little further out for faster
    arrows, so that they come from afar."""
    off = stage.visible_reach(angle, stage.ASPECTS["3:4"]) - timeline.START_BEYOND + 0.4
    return max(math.ceil(off * 2) / 2, round((5.0 + 0.5 * speed) * 2) / 2)


# [SECTION] building


class Problem(Exception):
    pass


def parse_pattern(pattern, pace):
    """[(beat index, angle, pace or None)]."""
    out = []
    for i, token in enumerate(pattern.split()):
        if token == ".":
            continue
        for arrow in token.split("|"):
            parts = arrow.split("/")
            angle = float(parts[0])
            own = float(parts[1]) if len(parts) > 1 else None
            out.append((i, angle, own))
    return out


def beat_times(sub, count):
    beat = sub.beat
    if isinstance(beat, (list, tuple)):
        times = [0.0]
        for g in beat:
            times.append(times[-1] + g)
        if len(times) < count:
            raise Problem("sub-wave %r: %d gaps for %d beats" % (sub.pattern, len(beat), count))
        return times
    return [i * beat for i in range(count)]


def closing_shot(made, rules):
    """The throw begins a pause after the last sub-wave's largest delay: when an arrow of it would still fly
    by then, a last fast arrow from straight above closes the level, its delay holding the throw back."""
    interval = level_table.SETTINGS["userControl"]["subWaveInterval"]
    largest = max(m[3] for m in made)
    arrivals = [m[3] + timeline.flight(m[2], m[1]) for m in made]
    if max(arrivals) <= largest + interval - LANDED_BEFORE_THROW:
        return
    speed = min(CLOSING_PACE, speed_cap(0.0, rules.warn))
    distance = start_distance(0.0, 0.0)  # from just beyond the top of the screen
    after = max(t + (swing_gap(rules.gap, abs(m[0])) or rules.gap) for m, t in zip(made, arrivals))
    delay = math.ceil(max(after - timeline.flight(distance, speed), largest) * 100) / 100
    made.append([0.0, speed, distance, delay])


def make_sub_wave(sub, rules, wave, last_in_wave):
    """[(angle, speed, distance, delay)] of one sub-wave."""
    arrows = parse_pattern(sub.pattern, sub.pace)
    if not arrows:
        raise Problem("sub-wave %r has no arrow" % sub.pattern)
    times = beat_times(sub, len(sub.pattern.split()))
    made = []
    for beat, angle, own in arrows:
        if not -85.0 <= angle <= 85.0:
            raise Problem("angle %g is beyond 85 degrees" % angle)
        speed = min(own if own else sub.pace, speed_cap(angle, rules.warn))
        speed = max(speed, 2.5)
        distance = start_distance(angle, speed)
        made.append([angle, speed, distance, times[beat]])
    lead = max(timeline.flight(d, s) - t for _, s, d, t in made)
    for m in made:
        m[3] = round(m[3] + lead - timeline.flight(m[2], m[1]), 2)
    # The projectiles are made a while after their sub-wave starts; the next sub-wave must not start
    # before that (it would take their place): its largest delay plus the pause must outlast the wait.
    if wave == 2 and last_in_wave:
        closing_shot(made, rules)
    largest = max(m[3] for m in made)
    least = timeline.creation_delay(wave) - level_table.SETTINGS["userControl"]["subWaveInterval"] + 0.15
    if not last_in_wave and largest < least:
        for m in made:
            m[3] = round(m[3] + least - largest, 2)
    return [tuple(m) for m in made]


def after_the_last(earlier, arrows, rules, wave):
    """`arrows` (a sub-wave) held back until its first arrival follows the earlier sub-waves' last by a
    breath, and every swing from one of theirs to one of its own has its time."""
    if not earlier:
        return arrows
    interval = level_table.SETTINGS["userControl"]["subWaveInterval"]

    def arrivals(subs):
        out, made = [], 0.0
        for k, s in enumerate(subs):
            made = (k + 1) * interval + sum(max([0.0] + [a[3] for a in x]) for x in subs[:k])
            out.append([(a[0], made + a[3] + timeline.flight(a[2], a[1])) for a in s])
        return out

    before = [p for s in arrivals(earlier) for p in s]
    mine = arrivals(earlier + [arrows])[-1]
    shift = 0.0
    for angle, t in mine:
        for other, u in before:
            need = swing_gap(rules.gap, abs(angle - other)) or rules.gap / 2
            shift = max(shift, u + need - t)
    shift = math.ceil(shift * 100 - 1e-6) / 100
    return [(a, s, d, round(dl + shift, 2)) for a, s, d, dl in arrows]


class Builder:
    def __init__(self):
        self.arrows = OrderedDict()  # (distance, angle, speed) -> id
        self.volleys = OrderedDict()  # (count, area, speed) -> id
        self.levels, self.waves, self.sub_waves, self.enemys = [], [], [], []
        self.reports = []

    def arrow_id(self, angle, speed, distance):
        key = (distance, angle, speed)
        if key not in self.arrows:
            self.arrows[key] = len(self.arrows) + 1
        return self.arrows[key]

    def volley_id(self, count, area, speed):
        key = (count, area, speed)
        if key not in self.volleys:
            self.volleys[key] = len(self.volleys) + 1
        return self.volleys[key]

    def add_level(self, n, level):
        members = level.squad.members
        if not 3 <= len(members) <= 12:
            raise Problem("a squad of %d; 3 to 12 archers stand on the island" % len(members))
        first_enemy = len(self.enemys) + 1
        ids = []
        for x, z, t in members:
            ids.append(len(self.enemys) + 1)
            self.enemys.append(OrderedDict(id=ids[-1], type=t, localX=x, localY=0.0, localZ=z))
        made_waves = []
        wave_ids = []
        sub_count = 0
        for w, subs in enumerate(level.waves):
            sub_ids = []
            made = []
            for k, sub in enumerate(subs):
                arrows = make_sub_wave(sub, level.rules, w, k == len(subs) - 1)
                arrows = after_the_last(made, arrows, level.rules, w)
                made.append(arrows)
                volleys = level_table.volleys_of(n, level, sub_count, ids)
                sub_count += 1
                record = OrderedDict(id=len(self.sub_waves) + 1)
                record["arrows"] = [self.arrow_id(a, s, d) for a, s, d, _ in arrows]
                record["delays"] = [dl for _, _, _, dl in arrows]
                record["isFireArrow"] = 1 if sub.fire else 0
                record["backgroundArrows"] = [self.volley_id(c, str(area), 12.0) for c, area, _ in volleys]
                record["backgroundArrowsDelay"] = [dl for _, _, dl in volleys]
                self.sub_waves.append(record)
                sub_ids.append(record["id"])
            made_waves.append(made)
            self.waves.append(OrderedDict(id=len(self.waves) + 1, subWavesData=sub_ids))
            wave_ids.append(self.waves[-1]["id"])
        if len(wave_ids) != 3:
            raise Problem("a level has 3 waves")
        self.levels.append(
            OrderedDict(
                id=n,
                waves=wave_ids,
                showAd=1 if n in level_table.SETTINGS["adsConfig"]["firstPlanAdLevel"] else 0,
                special=level.special,
                landId=level.land,
                enemys=ids,
                point=first_enemy + level.squad.key,
            )
        )
        self.reports.append(check_level(n, level, made_waves))

    def tables(self):
        return OrderedDict(
            levels=self.levels,
            waves=self.waves,
            enemys=self.enemys,
            subWaves=self.sub_waves,
            arrows=[
                OrderedDict(id=i, distance=d, angle=a, origin=0, speed=s) for (d, a, s), i in self.arrows.items()
            ],
            backgroundArrows=[
                OrderedDict(id=i, count=c, originHeight=2.0, area=area, speed=s)
                for (c, area, s), i in self.volleys.items()
            ],
        )


# [SECTION] checking


def check_squad(level):
    squad = level.squad
    out = {}
    members = squad.members
    key = squad.key
    if members[key][2] not in stage.CAPTAINS:
        raise Problem("the key enemy is a captain (type 3 or 6), so that the player can tell it")
    for i, (x, z, t) in enumerate(members):
        if t not in stage.TYPE_SCALE:
            raise Problem("enemy type %d has no look" % t)
        r = stage.COLLIDER_RADIUS * stage.TYPE_SCALE[t]
        if not stage.inside_rim(x, z, r) or not stage.on_shadow_footprint(x, z):
            raise Problem("member %d at (%g, %g) stands off the island" % (i, x, z))
        for bx, bz, s in stage.island_bushes():
            if math.hypot(x - bx, z - bz) < r + 0.5 * s:
                raise Problem("member %d at (%g, %g) stands in a bush" % (i, x, z))
        for j in range(i):
            if math.hypot(x - members[j][0], z - members[j][1]) < 0.95:
                raise Problem("members %d and %d stand closer than 0.95" % (j, i))
        for dy in (0.0, stage.FIGURE_HEIGHT * stage.TYPE_SCALE[t]):
            p = (x + stage.SQUAD_ANCHOR[0], stage.SQUAD_ANCHOR[1] + dy, z + stage.SQUAD_ANCHOR[2])
            for name, aspect in stage.ASPECTS.items():
                if not stage.on_screen(p, aspect, stage.OVERVIEW_CAMERA, stage.OVERVIEW_PITCH, 0.05):
                    raise Problem("member %d is out of the overview at %s" % (i, name))
                if not stage.on_screen(p, aspect, margin=0.02):
                    raise Problem("member %d is out of the fight's view at %s" % (i, name))
    circles = [(x, z, stage.COLLIDER_RADIUS * stage.TYPE_SCALE[t]) for x, z, t in members]
    window, best = [], 0
    for a in range(-stage.WIDEST_AIM, stage.WIDEST_AIM + 1):
        kind, hits = stage.throw_path(circles, key, a)
        if kind == "chain":
            window.append(a)
        else:
            best = max(best, len(set(hits)))
    if not window:
        raise Problem("no whole-degree aim hits the key enemy first")
    if best >= len(members):
        raise Problem("a bounce kills the whole squad: the chain is worth nothing more")
    out["window"] = window
    out["bounce"] = best
    return out


def check_level(n, level, made_waves):
    rules = level.rules
    squad = check_squad(level)
    settings = level_table.SETTINGS["userControl"]
    shots, starts, finish = timeline.schedule(made_waves, settings["subWaveInterval"], settings["waveInterval"])
    for w, subs in enumerate(made_waves):
        for k, s in enumerate(subs[:-1]):
            if max(a[3] for a in s) + settings["subWaveInterval"] <= timeline.creation_delay(w):
                raise Problem("wave %d sub-wave %d: the next sub-wave starts before its arrows are made" % (w, k))
    # The throw begins a pause and 2 s after the last sub-wave's largest delay: every arrow is down by then.
    if level.special != "Coins" and shots[-1].arrives > finish - LANDED_BEFORE_THROW + 0.05:
        raise Problem("the last arrow arrives %.2f s after the throw begins" % (shots[-1].arrives - finish))
    warn = {name: 9.0 for name in stage.ASPECTS}
    tight = 9.0
    late = []
    for s in shots:
        for name in stage.ASPECTS:
            warn[name] = min(warn[name], warning_distance(s.angle, name) / s.speed)
        if stage.visible_reach(s.angle, stage.ASPECTS["3:4"]) >= s.distance + timeline.START_BEYOND:
            raise Problem("an arrow from %g starts in view" % s.angle)
    if level.special != "Coins":
        if warn[DESIGN_ASPECT] < rules.warn - 1e-6:
            raise Problem("an arrow is seen %.2f s before it arrives" % warn[DESIGN_ASPECT])
        for i, a in enumerate(shots):
            for b in shots[i + 1 :]:
                gap = b.arrives - a.arrives
                if gap > 1.5:
                    break
                need = swing_gap(rules.gap, abs(a.angle - b.angle))
                if need > 0:
                    tight = min(tight, gap - need + rules.gap)
                if gap < need - 1e-6:
                    late.append(
                        "wave %d: arrows from %g and %g arrive %.2f s apart (%.2f s needed) at %.2f s"
                        % (a.wave, a.angle, b.angle, gap, need, a.arrives)
                    )
    if late:
        raise Problem("\n  ".join([""] + late))
    angles = sorted({s.angle for s in shots})
    return OrderedDict(
        level=n,
        special=level.special or "-",
        squad=len(level.squad.members),
        keyAims=len(squad["window"]),
        bounceBest=squad["bounce"],
        arrows=len(shots),
        subWaves=sum(len(w) for w in made_waves),
        fire=sum(1 for w in level.waves for s in w if s.fire),
        widest=max(abs(a) for a in angles),
        angles=len(angles),
        speeds="%g-%g" % (min(s.speed for s in shots), max(s.speed for s in shots)),
        warn169=warn["9:16"],
        warn9195=warn["9:19.5"],
        swing=tight,
        seconds=finish,
        note=level.note,
    )


def report(rows):
    head = "lvl special sq key bnc arr sub fire wide ang speeds   warn9:16 9:19.5 swing  secs  note"
    print(head)
    for r in rows:
        print(
            "%3d %-7s %2d %3d %3d %3d %3d %4d %4g %3d %-8s %6.2f %6.2f %6s %5.0f  %s"
            % (
                r["level"],
                r["special"],
                r["squad"],
                r["keyAims"],
                r["bounceBest"],
                r["arrows"],
                r["subWaves"],
                r["fire"],
                r["widest"],
                r["angles"],
                r["speeds"],
                r["warn169"],
                r["warn9195"],
                "%.2f" % r["swing"] if r["swing"] < 9 else "-",
                r["seconds"],
                r["note"],
            )
        )


# [SECTION] writing, one record a line as the file has always been laid out


def dump(data):
    lines = ["{"]
    keys = list(data.keys())
    for i, k in enumerate(keys):
        v = data[k]
        comma = "," if i < len(keys) - 1 else ""
        if isinstance(v, list):
            lines.append('  "%s": [' % k)
            for j, rec in enumerate(v):
                lines.append("    " + json.dumps(rec, ensure_ascii=False) + ("," if j < len(v) - 1 else ""))
            lines.append("  ]" + comma)
        else:
            lines.append('  "%s": %s%s' % (k, json.dumps(v, ensure_ascii=False), comma))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--check", action="store_true",
                        help="check and report, write nothing; fail when the file differs from what the table makes")
    parser.add_argument("--out", default=DATA, help="the game-data file to write (default: the packaged one)")
    args = parser.parse_args()
    with open(DATA, encoding="utf-8") as f:
        old = json.load(f, object_pairs_hook=OrderedDict)
    b = Builder()
    failed = []
    for n, level in enumerate(level_table.LEVELS, start=1):
        try:
            b.add_level(n, level)
        except Problem as e:
            failed.append("level %d: %s" % (n, e))
    report(b.reports)
    if failed:
        sys.exit("\n".join(failed))
    made = b.tables()
    out = OrderedDict()
    for k in old.keys():
        out[k] = made.get(k, old[k])
    for k, v in level_table.SETTINGS.items():
        out[k] = v
    if args.check:
        with open(args.out, encoding="utf-8") as f:
            committed = f.read()
        if committed != dump(out):
            sys.exit("%s differs from what level_table.py makes: run make_levels.py and commit the result" % args.out)
        print("%s is what level_table.py makes" % args.out)
    else:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(dump(out))
        print("wrote %s: %d levels, %d arrows, %d sub-waves" % (args.out, len(b.levels), len(b.arrows), len(b.sub_waves)))


if __name__ == "__main__":
    main()
