"""The play scene's geometry as the level checks need it: where the camera, the warrior's aim point, the
squad's island and the throw line stand, and what a screen of a given shape shows.

The stage's places (the cameras, the warrior, the squad, its island and its shape, the throw line's base) and
the squad's figures (their scales, the shield's trigger) are read from the game's own assets/looks/stage.json
and enemies.json; the rig's and the figures' sizes and the throw line's reach from its code (game_source.py).
What is left here is the tool's own (the shield's reach and cover, the bot's aim) or mirrors the code: the
islands' jag hash (IslandBuilder.cpp's Jag) and the throw's bounces (ThrowPath); change those together.
"""
import json
import math
import os

from game_source import constant, vector

with open(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "looks", "stage.json"), encoding="utf-8") as _f:
    LOOK = json.load(_f)

# [SECTION] the fight's camera and the warrior
CAMERA = tuple(LOOK["camera"]["position"])
CAMERA_PITCH = LOOK["camera"]["angles"][0]  # degrees down
OVERVIEW_CAMERA = tuple(LOOK["godCamera"]["position"])
OVERVIEW_PITCH = LOOK["godCamera"]["angles"][0]
FIELD_OF_VIEW = LOOK["fieldOfView"]  # vertical, degrees
_FEET = LOOK["warriorFeet"]
RIG_TARGET = vector("content/WarriorRig.h", "kTargetPoint")[1]  # the rig's target point above his feet
AIM_POINT = (_FEET[0], _FEET[1] + RIG_TARGET, _FEET[2])
SHIELD_REACH = 1.0  # an arrow's tip meets the raised shield about this far from the aim point
SHIELD_COVER = 33.0  # degrees either side of the shield's position

ASPECTS = {"3:4": 3 / 4, "9:16": 9 / 16, "9:19.5": 9 / 19.5}

# [SECTION] the squad and its island
SQUAD_ANCHOR = tuple(LOOK["squadPosition"])
ISLAND_CENTRE_Z = LOOK["squadIslandAhead"]  # the island's top, in the squad's local frame
ISLAND_HALF = tuple(LOOK["squadIsland"]["size"])
ISLAND_SEED = LOOK["squadIsland"]["shape"]["seed"]
ISLAND_BUSHES = LOOK["squadIsland"]["shape"]["bushes"]
SHADOW_SHARE = constant("content/Island.cpp", "kFootprintShare")  # the shadows' footprint, of the half extents
FIGURE_HEIGHT = constant("content/EnemyBuilder.h", "kFigureHeight")
with open(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "looks", "enemies.json"), encoding="utf-8") as _f:
    _ENEMIES = json.load(_f)
COLLIDER_RADIUS = _ENEMIES["colliderRadius"]
# Enemy types 1..6 (assets/looks/enemies.json): the figure's scale, and which are captains
TYPE_SCALE = {t: look["height"] for t, look in enumerate(_ENEMIES["types"], start=1)}
CAPTAINS = tuple(t for t, look in enumerate(_ENEMIES["types"], start=1) if look["captain"])

# [SECTION] the throw line: horizontal, from above and behind the warrior, 0 degrees along +z
LINE_ORIGIN = (_FEET[0], _FEET[2] - LOOK["throwLineBehind"])  # (x, z)
CHAIN_REACH = constant("throw/ThrowPath.h", "kChainReach")
MAX_BOUNCES = int(constant("throw/ThrowPath.h", "kMaxBounces"))
LINE_REACH = constant("throw/ThrowPath.h", "kReach")
WIDEST_AIM = 60  # the bot tries whole degrees this far either side


def _view(point, camera, pitch):
    d = [point[i] - camera[i] for i in range(3)]
    p = math.radians(pitch)
    z = -d[1] * math.sin(p) + d[2] * math.cos(p)
    y = d[1] * math.cos(p) + d[2] * math.sin(p)
    return d[0], y, z


def on_screen(point, aspect, camera=CAMERA, pitch=CAMERA_PITCH, margin=0.0):
    """Whether `point` is inside the picture of a screen `aspect` wide (width / height); `margin` shrinks it
    by that share of its half size."""
    x, y, z = _view(point, camera, pitch)
    if z <= 0.1:
        return False
    t = math.tan(math.radians(FIELD_OF_VIEW / 2)) * (1 - margin)
    return abs(y / z) < t and abs(x / z) < t * aspect


def around_aim(r, angle):
    """The point `r` from the aim point at data angle `angle` (0 above him, 90 towards +x)."""
    a = math.radians(angle)
    return (AIM_POINT[0] + r * math.sin(a), AIM_POINT[1] + r * math.cos(a), AIM_POINT[2])


def visible_reach(angle, aspect):
    """How far from the aim point an arrow coming from `angle` comes into view."""
    r = 0.0
    while r < 30.0 and on_screen(around_aim(r, angle), aspect):
        r += 0.01
    return r


# [SECTION] the island's rim, as IslandBuilder draws it from the shape in stage.json


def _jag(seed, i):
    m = 0xFFFFFFFF
    h = ((seed * 0x9E3779B1) & m) ^ (((i + 0x7F4A7C15) & m) * 0x85EBCA77 & m)
    h ^= h >> 15
    h = (h * 0x2C1B3C6D) & m
    h ^= h >> 12
    return (h & 0xFFFF) / 32767.5 - 1.0


_SHAPE = LOOK["islandShape"]


def island_rim():
    """The top face's rim corners, in the squad's local frame (x, z)."""
    rx, rz = ISLAND_HALF
    n = _SHAPE["corners"]
    out = []
    for i in range(n):
        a = 2 * math.pi * i / n + _SHAPE["angleJag"] * _jag(ISLAND_SEED, i)
        r = 1 + _SHAPE["rimJag"] * _jag(ISLAND_SEED, 100 + i)
        out.append((rx * r * math.sin(a), ISLAND_CENTRE_Z + rz * r * math.cos(a)))
    return out


def island_bushes():
    """The bushes on the far rim: (x, z, size) in the squad's local frame."""
    rx, rz = ISLAND_HALF
    b = _SHAPE["bushes"]
    out = []
    for i in range(ISLAND_BUSHES):
        a = math.pi * (b["start"] + b["span"] * (i + 0.5) / ISLAND_BUSHES) + b["jag"] * _jag(ISLAND_SEED, 700 + i)
        s = b["size"] + b["sizeJag"] * _jag(ISLAND_SEED, 720 + i)
        out.append((rx * b["ring"] * math.sin(a), ISLAND_CENTRE_Z + rz * b["ring"] * math.cos(a), s))
    return out


def inside_rim(x, z, clearance):
    """Whether a circle of `clearance` at (x, z) lies inside the rim polygon."""
    rim = island_rim()
    n = len(rim)
    for i in range(n):
        ax, az = rim[i]
        bx, bz = rim[(i + 1) % n]
        ex, ez = bx - ax, bz - az
        # the rim runs round with the inside on one side: the signed distance must be at least the clearance
        cross = (ex * (z - az) - ez * (x - ax)) / math.hypot(ex, ez)
        if cross > -clearance:
            return False
    return True


def on_shadow_footprint(x, z):
    rx, rz = ISLAND_HALF[0] * SHADOW_SHARE, ISLAND_HALF[1] * SHADOW_SHARE
    return (x / rx) ** 2 + ((z - ISLAND_CENTRE_Z) / rz) ** 2 <= 1.0


# [SECTION] the throw


def _ray_circle(o, d, c, r):
    ox, oz = o[0] - c[0], o[1] - c[1]
    b = ox * d[0] + oz * d[1]
    cc = ox * ox + oz * oz - r * r
    disc = b * b - cc
    if disc < 0:
        return None
    s = math.sqrt(disc)
    for t in (-b - s, -b + s):
        if t > 1e-4:
            return t
    return None


def throw_path(members, key, angle):
    """The line at whole-degree `angle` through `members` [(x, z, radius)] (squad local frame): ("chain", [])
    when its first hit is member `key`, else ("bounce", [members hit in order])."""
    pts = [(m[0] + SQUAD_ANCHOR[0], m[1] + SQUAD_ANCHOR[2], m[2]) for m in members]
    o = LINE_ORIGIN
    a = math.radians(angle)
    d = (math.sin(a), math.cos(a))
    hits = []
    while len(hits) < MAX_BOUNCES:
        best, bi = None, -1
        for i, (cx, cz, r) in enumerate(pts):
            t = _ray_circle(o, d, (cx, cz), r)
            if t is not None and (best is None or t < best):
                best, bi = t, i
        if bi < 0:
            break
        if not hits and bi == key:
            return "chain", []
        hx, hz = o[0] + d[0] * best, o[1] + d[1] * best
        nx, nz = hx - pts[bi][0], hz - pts[bi][1]
        ln = math.hypot(nx, nz)
        nx, nz = nx / ln, nz / ln
        dot = d[0] * nx + d[1] * nz
        d = (d[0] - 2 * dot * nx, d[1] - 2 * dot * nz)
        o = (hx + nx * 1e-4, hz + nz * 1e-4)
        hits.append(bi)
    return "bounce", hits
