"""When each projectile of a level leaves and arrives, as the wave spawner schedules them.

A wave starts right away (the first), or after the previous wave's largest delays, its sub-wave pauses and
waveInterval (plus 3 s of warning before the last). Sub-wave k of a wave starts (k + 1) x subWaveInterval plus
the largest delays of the sub-waves before it after the wave; its projectiles are made 1 s later (2 s in the
third wave) and each leaves after its own delay, from distance + 1.5 out, at its speed.

The timings are read from the game's own code (game/combat/SpawnTimings.h and G::WARNING_DURATION in
game/core/G.h), so that the tool schedules as the game does.
"""
from dataclasses import dataclass

import stage
from game_source import constant

WARNING_DURATION = constant("core/G.h", "WARNING_DURATION")
CREATION_DELAY = constant("combat/SpawnTimings.h", "kCreationDelay")
LAST_WAVE_CREATION_DELAY = constant("combat/SpawnTimings.h", "kLastWaveCreationDelay")
FLAG_TO_THROW = constant("combat/SpawnTimings.h", "kFlagToWarning") + constant("combat/SpawnTimings.h",
                                                                                 "kWarningToFinish")
START_BEYOND = constant("combat/SpawnTimings.h", "kStartBeyond")


@dataclass
class Shot:
    wave: int
    sub: int
    angle: float
    speed: float
    distance: float
    made: float  # seconds from the fight's start
    leaves: float
    arrives: float  # at the shield


def flight(distance, speed):
    return (distance + START_BEYOND - stage.SHIELD_REACH) / speed


def creation_delay(wave):
    return LAST_WAVE_CREATION_DELAY if wave == 2 else CREATION_DELAY


def schedule(waves, sub_wave_interval, wave_interval):
    """`waves`: three lists of sub-waves, each a list of (angle, speed, distance, delay). Returns the shots
    in arrival order, the times the waves start and when the throw begins."""
    shots, starts = [], []
    t = 0.0
    previous = 0.0
    for w, subs in enumerate(waves):
        if w > 0:
            t += previous + wave_interval
        if w == len(waves) - 1:
            t += WARNING_DURATION
        starts.append(t)
        largest = [max([0.0] + [a[3] for a in s]) for s in subs]
        for k, s in enumerate(subs):
            made = t + (k + 1) * sub_wave_interval + sum(largest[:k]) + creation_delay(w)
            for angle, speed, distance, delay in s:
                leaves = made + delay
                shots.append(Shot(w, k, angle, speed, distance, made, leaves, leaves + flight(distance, speed)))
        previous = sum(largest) + sub_wave_interval * len(subs)
    # the third wave's flag rises a pause after its last sub-wave; the throw follows FLAG_TO_THROW later
    finish = starts[-1] + sub_wave_interval + previous + FLAG_TO_THROW
    shots.sort(key=lambda s: s.arrives)
    return shots, starts, finish
