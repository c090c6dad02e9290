#!/usr/bin/python3
"""Serves the built page (build/web) the way a player's browser should get it: compressed, cached right.

Each file is sent as the build precompressed it (NAME.br, else NAME.gz) when the browser accepts that
encoding, with Content-Encoding and Vary: Accept-Encoding, so that 5.8 MB of page travel as about 1.8 MB.
Files whose names carry their content's hash (bulwark.0123456789ab.wasm) never change under that name and
are cached for a year; the rest (the page, its service worker, its manifest) are revalidated on every
visit through their ETag, so that a new build is seen at once.

Usage: serve.py [--dir DIR] [--host HOST] [--port PORT] [--quiet]
  --host 0.0.0.0 lets a phone on the same network open the page; --port 0 picks a free port. The first
  line printed is "serve: http://HOST:PORT/ from DIR".
"""
import argparse
import hashlib
import http.server
import os
import re
import sys
import urllib.parse

HASHED = re.compile(r"\.[0-9a-f]{12,}\.[A-Za-z0-9]+$")
LONG_CACHE = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".ttf": "font/ttf",
    ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
}
# The encodings the build writes beside a file, best first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q above 0); '*' stands for any other."""
    allowed, refused = set(), set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        name = name.strip().lower()
        if not name:
            continue
        q = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key.strip().lower() == "q":
                try:
                    q = float(value)
                except ValueError:
                    q = 0.0
        (allowed if q > 0 else refused).add(name)
    if "*" in allowed:
        allowed |= {name for name, _ in ENCODINGS} - refused
    return allowed


def choose_encoding(header, available):
    """The first of the build's encodings, among those `available`, that the header accepts; None: as is."""
    allowed = accepted_encodings(header)
    for name, _ in ENCODINGS:
        if name in allowed and name in available:
            return name
    return None


class Handler(http.server.BaseHTTPRequestHandler):
    server_version = "bulwark-serve"
    protocol_version = "HTTP/1.1"
    root = "."
    quiet = False

    def do_GET(self):
        self.send_file(head=False)

    def do_HEAD(self):
        self.send_file(head=True)

    def log_message(self, format, *args):
        if not self.quiet:
            sys.stderr.write("serve: %s %s\n" % (self.address_string(), format % args))

    def local_path(self):
        """The file under the root that the request names, or None (outside the root, hidden, missing)."""
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        parts = [p for p in path.split("/") if p]
        if any(p.startswith(".") or p in ("..",) for p in parts):
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        if os.path.commonpath([full, self.root]) != self.root or not os.path.isfile(full):
            return None
        return full

    def send_file(self, head):
        full = self.local_path()
        if full is None:
            self.send_error(404, "Not found")
            return
        available = {name: full + suffix for name, suffix in ENCODINGS if os.path.isfile(full + suffix)}
        encoding = choose_encoding(self.headers.get("Accept-Encoding"), available)
        sent = available[encoding] if encoding else full
        try:
            with open(sent, "rb") as f:
                body = f.read()
        except OSError:
            self.send_error(404, "Not found")
            return
        # One tag per variant: a cache must not answer a gzip request with the brotli bytes it kept.
        tag = '"%s%s"' % (hashlib.sha256(body).hexdigest()[:20], "-" + encoding if encoding else "")
        name = os.path.basename(full)
        cache = LONG_CACHE if HASHED.search(name) else REVALIDATE
        if tag in [t.strip() for t in (self.headers.get("If-None-Match") or "").split(",")]:
            self.send_response(304)
            self.common_headers(cache, tag, available)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_response(200)
        self.common_headers(cache, tag, available)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if not head:
            self.wfile.write(body)

    def common_headers(self, cache, tag, available):
        self.send_header("Cache-Control", cache)
        self.send_header("ETag", tag)
        if available:
            self.send_header("Vary", "Accept-Encoding")
        self.send_header("X-Content-Type-Options", "nosniff")


def main(argv):
    parser = argparse.ArgumentParser(description="Serves the built page, compressed and cached right.")
    parser.add_argument("--dir", default=os.path.join(os.path.dirname(__file__), "..", "build", "web"))
    parser.add_argument("--host", default="127.0.0.1", help="0.0.0.0 lets other machines on the network in")
    parser.add_argument("--port", type=int, default=8080, help="0 picks a free one")
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    args = parser.parse_args(argv[1:])
    root = os.path.realpath(args.dir)
    if not os.path.isfile(os.path.join(root, "index.html")):
        sys.stderr.write("serve: no index.html in %s (build the page first: scripts/web.sh build)\n" % root)
        return 1
    Handler.root = root
    Handler.quiet = args.quiet
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), Handler)
    except OSError as e:
        sys.stderr.write("serve: cannot listen on %s:%d: %s\n" % (args.host, args.port, e.strerror or e))
        return 1
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print("serve: http://%s:%d/ from %s" % (host, port, root), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
