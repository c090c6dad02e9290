#!/usr/bin/python3
"""Turns the linked program (bulwark.html, .js, .wasm, .data) into the page's folder, ready to serve.

Every file but the page itself, its service worker and its manifest gets its content's hash in its name
(bulwark.0123456789ab.wasm), so that a server may let browsers keep it for good and a new build is new
names; the page learns the names and their decoded sizes (for its loading bar) from a table written into
it. Beside them: the loading screen's font (cut to the characters the page shows), the app icons (made
from the game's logo), the web manifest and the service worker that keeps the files for playing offline.
Each file that compresses is also written as NAME.br and NAME.gz for the server to send as they are.

A file already there with the same content is left alone (not rewritten, not recompressed), and files of
older builds are removed; files.json lists what the folder holds, with each file's sizes.

Usage: package.py --program DIR --web DIR --logo PNG --font TTF --out DIR [--brotli PROGRAM]
(needs Debian's python3-pil and python3-fonttools, and the brotli program)
"""
import argparse
import gzip
import hashlib
import io
import json
import os
import re
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont
from PIL import Image, ImageChops, ImageDraw

# The characters of the page's own texts in the Latin face (the Chinese ones fall back to the system's).
PAGE_CHARACTERS = "".join(chr(c) for c in range(0x20, 0x7F)) + "…’“”–—·"
COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest", ".ttf", ".json")
THEME = "#8FD3FF"
BACKGROUND = "#1B2A41"
# The shield disc of the logo (1024 x 512): the app icon. The title's letters cover the disc's lowest
# rows from LOGO_LETTERS down; those are taken from the disc's top, mirrored (rim and cross are symmetric),
# faded in over the BLEND rows above (fewer than lie between the mirrored highlight and the letters).
LOGO_DISC = (342, 12, 682, 352)
LOGO_LETTERS = 300
BLEND = 14


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def hashed(stem, ext, data):
    return "%s.%s%s" % (stem, digest(data), ext)


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def shield_disc(logo):
    """The logo's shield alone: its disc, the letters' rows mended, everything outside the circle clear."""
    disc = logo.crop(LOGO_DISC)
    side = disc.size[0]
    cut = LOGO_LETTERS - LOGO_DISC[1]
    mirrored = disc.transpose(Image.FLIP_TOP_BOTTOM)
    fade = Image.new("L", (side, side), 0)
    for y in range(cut - BLEND, side):
        fade.paste(min(255, round(255 * (y - cut + BLEND) / BLEND)), (0, y, side, y + 1))
    disc = Image.composite(mirrored, disc, fade)
    big = Image.new("L", (side * 4, side * 4), 0)
    ImageDraw.Draw(big).ellipse((0, 0, side * 4 - 1, side * 4 - 1), fill=255)
    circle = ImageChops.multiply(big.resize((side, side), Image.LANCZOS), disc.getchannel("A"))
    disc.putalpha(circle)
    return disc


def icons(logo_file):
    """The app icons: the logo's shield on the page's sky colour, plain and with room for a mask's cut."""
    disc = shield_disc(Image.open(logo_file).convert("RGBA"))
    made = {}
    for size, share, name in ((192, 0.86, "icon-192"), (512, 0.86, "icon-512"), (512, 0.62, "icon-maskable")):
        canvas = Image.new("RGBA", (size, size), THEME)
        side = round(size * share)
        shield = disc.resize((side, side), Image.LANCZOS)
        canvas.alpha_composite(shield, ((size - side) // 2, (size - side) // 2))
        made[name] = png_bytes(canvas.convert("RGB"))
    return made


def page_font(font_file):
    """The Latin face cut to the page's own characters (the loading screen's title and lines)."""
    font = TTFont(font_file, recalcTimestamp=False)  # the same cut every build: the same name
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=PAGE_CHARACTERS)
    subsetter.subset(font)
    out = io.BytesIO()
    font.save(out)
    return out.getvalue()


def manifest(names):
    return json.dumps({
        "id": "./",
        "name": "Bulwark",
        "short_name": "Bulwark",
        "description": "Turn the shield, block the arrows, throw it back.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "portrait",
        "theme_color": THEME,
        "background_color": BACKGROUND,
        "icons": [
            {"src": names["icon-192"], "sizes": "192x192", "type": "image/png", "purpose": "any"},
            {"src": names["icon-512"], "sizes": "512x512", "type": "image/png", "purpose": "any"},
            {"src": names["icon-maskable"], "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
        ],
    }, indent=2).encode() + b"\n"


def fill(template, values, what):
    """`template` with each __BULWARK_NAME__ replaced; every such mark must have a value."""
    def one(match):
        key = match.group(1)
        if key not in values:
            raise SystemExit("package: %s has no value for __BULWARK_%s__" % (what, key))
        return values[key]
    return re.sub(r"__BULWARK_([A-Z0-9_]+)__", one, template)


def page(program_html, values):
    # The program's own script tag (emscripten's, kept inert in a template): the page loads the program
    # itself, once it knows the browser can run it.
    html = re.sub(r'<template id="program">.*?</template>\s*', "", program_html, flags=re.S)
    return fill(html, values, "the page").encode()


class Folder:
    """The output folder: writes only what changed and remembers every file it holds now."""

    def __init__(self, path, brotli):
        self.path = path
        self.brotli = brotli
        self.kept = {}  # name -> sizes
        self.changed = []
        os.makedirs(path, exist_ok=True)

    def put(self, name, data):
        file = os.path.join(self.path, name)
        same = os.path.isfile(file) and os.path.getsize(file) == len(data) and open(file, "rb").read() == data
        if not same:
            tmp = file + ".tmp"
            with open(tmp, "wb") as f:
                f.write(data)
            os.replace(tmp, file)
            self.changed.append(name)
        sizes = {"bytes": len(data)}
        if name.endswith(COMPRESSED):
            sizes["br"] = self.compressed(file, ".br", data, not same, self.write_brotli)
            sizes["gz"] = self.compressed(file, ".gz", data, not same, self.write_gzip)
        self.kept[name] = sizes

    def compressed(self, file, suffix, data, stale, write):
        target = file + suffix
        if stale or not os.path.isfile(target) or os.path.getmtime(target) < os.path.getmtime(file):
            write(file, target + ".tmp")
            os.replace(target + ".tmp", target)
        return os.path.getsize(target)

    def write_brotli(self, file, target):
        subprocess.run([self.brotli, "-f", "-q", "11", "-o", target, file], check=True)

    @staticmethod
    def write_gzip(file, target):
        with open(file, "rb") as f, open(target, "wb") as out:
            out.write(gzip.compress(f.read(), 9, mtime=0))

    def remove_the_rest(self):
        keep = set(self.kept) | {n + s for n in self.kept for s in (".br", ".gz")} | {"files.json"}
        for name in os.listdir(self.path):
            if name not in keep and os.path.isfile(os.path.join(self.path, name)):
                os.remove(os.path.join(self.path, name))


def main(argv):
    parser = argparse.ArgumentParser(description="Packs the linked program into the page's folder.")
    parser.add_argument("--program", required=True, help="the folder with bulwark.html, .js, .wasm, .data")
    parser.add_argument("--web", required=True, help="the page's sources (sw.js)")
    parser.add_argument("--logo", required=True)
    parser.add_argument("--font", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--brotli", default="brotli")
    args = parser.parse_args(argv[1:])

    def read(folder, name, mode="rb"):
        with open(os.path.join(folder, name), mode) as f:
            return f.read()

    folder = Folder(args.out, args.brotli)
    names, sizes = {}, {}
    program = {ext: read(args.program, "bulwark" + ext) for ext in (".js", ".wasm", ".data")}
    made = dict(icons(args.logo))
    made["font"] = page_font(args.font)
    for ext, data in program.items():
        names[ext[1:]] = hashed("bulwark", ext, data)
        sizes[ext[1:]] = len(data)
        folder.put(names[ext[1:]], data)
    for key, data in made.items():
        names[key] = hashed(key if key != "font" else "comfortaa", ".ttf" if key == "font" else ".png", data)
        folder.put(names[key], data)

    # The build's version: every versioned file's name, so that any change makes a new one.
    version = digest("\n".join(sorted(names.values())).encode())
    table = {k: {"url": names[k], "bytes": sizes[k]} for k in ("js", "wasm", "data")}
    values = {
        "FILES": json.dumps(table, separators=(",", ":")),
        "VERSION": version,
        "FONT": names["font"],
        "ICON": names["icon-192"],
        "ICON_LARGE": names["icon-512"],
        "THEME": THEME,
        "BACKGROUND": BACKGROUND,
    }
    folder.put("manifest.webmanifest", manifest(names))
    folder.put("index.html", page(read(args.program, "bulwark.html", "r"), values))
    cached = sorted(names.values()) + ["manifest.webmanifest"]
    worker = dict(values, CACHED=json.dumps(cached))
    folder.put("sw.js", fill(read(args.web, "sw.js", "r"), worker, "the service worker").encode())
    folder.remove_the_rest()

    listing = json.dumps({"version": version, "files": folder.kept}, indent=1, sort_keys=True) + "\n"
    listing_file = os.path.join(args.out, "files.json")
    if not os.path.isfile(listing_file) or read(args.out, "files.json", "r") != listing:
        with open(listing_file, "w") as f:
            f.write(listing)
    else:
        os.utime(listing_file)  # the build's mark that the folder is up to date with its sources
    if folder.changed:
        print("package: %s: %s" % (args.out, ", ".join(folder.changed)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
