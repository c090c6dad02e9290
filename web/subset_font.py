#!/usr/bin/python3
"""Cuts the Chinese face down to the characters the game can show, for the browser page.

The full face is about 5 MB and the page's budget is 5 MB for everything, but the game only ever
draws the texts of its language tables, its game data and the few fixed texts in its code. This reads
every such file that is there at build time, keeps the characters they use (plus printable ASCII and
the common CJK punctuation, so that a new text in those ranges still shows), and writes a one-face
collection with the same name as the full one.

Usage: subset_font.py FONT.ttc OUT.ttc DIR_OR_FILE...   (needs Debian's python3-fonttools)
"""
import logging
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

TEXT_SUFFIXES = (".json", ".cpp", ".h", ".txt")
ALWAYS = set(chr(c) for c in range(0x20, 0x7F))
ALWAYS |= set("，。、！？：；“”‘’（）《》【】…—·～￥「」『』〈〉")


def texts(paths):
    for path in paths:
        if os.path.isfile(path):
            yield path
            continue
        for root, _, files in os.walk(path):
            for name in sorted(files):
                if name.endswith(TEXT_SUFFIXES):
                    yield os.path.join(root, name)


def characters(paths):
    chars = set(ALWAYS)
    for path in texts(paths):
        with open(path, encoding="utf-8", errors="replace") as f:
            chars |= {c for c in f.read() if ord(c) > 0x7F and c != "\ufffd"}
    return chars


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    source, out, sources = argv[1], argv[2], argv[3:]
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops are no concern here
    chars = characters(sources)
    font = TTFont(source, fontNumber=0, lazy=False, recalcTimestamp=False)  # the same cut, the same bytes
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    collection = TTCollection()
    collection.fonts.append(font)
    tmp = out + ".tmp"
    collection.save(tmp)
    os.replace(tmp, out)
    missing = sorted(c for c in chars if ord(c) not in font.getBestCmap() and ord(c) > 0x7F)
    print(f"subset_font: {len(chars)} characters, {os.path.getsize(out)} bytes -> {out}")
    if missing:
        print(f"subset_font: not in the face (drawn by the Latin face or not at all): {''.join(missing)}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
