"""Numbers the level tool needs read from the game's own code, so that nothing is kept twice: a constant
written `name = 1.5f;` or `name{0.f, 1.1f, 0.f}` in a file under game/."""
import os
import re

_GAME = os.path.join(os.path.dirname(__file__), "..", "..", "game")
_NUMBER = r"-?[0-9.]+(?:e-?[0-9]+)?"


def _text(path):
    with open(os.path.join(_GAME, path), encoding="utf-8") as f:
        return f.read()


def constant(path, name):
    """The number given to `name` in game/`path`."""
    m = re.search(r"\b%s\s*=\s*(%s)f?\s*;" % (re.escape(name), _NUMBER), _text(path))
    if not m:
        raise SystemExit("game/%s: no constant %s, which the level tool reads" % (path, name))
    return float(m.group(1))


def vector(path, name):
    """The numbers of the braced value of `name` in game/`path`."""
    m = re.search(r"\b%s\s*\{([^}]*)\}" % re.escape(name), _text(path))
    values = re.findall(_NUMBER, m.group(1)) if m else []
    if not values:
        raise SystemExit("game/%s: no value %s, which the level tool reads" % (path, name))
    return [float(v) for v in values]
