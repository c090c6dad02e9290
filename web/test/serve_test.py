#!/usr/bin/python3
"""The page's server (web/serve.py) on a small folder: which encoding it sends for which Accept-Encoding,
its cache headers, revalidation, the paths it refuses, and its command line (--host, --port 0).

Run: python3 web/test/serve_test.py   (standard library only)
"""
import gzip
import http.client
import os
import re
import subprocess
import sys
import tempfile
import threading
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, ".."))
import serve  # noqa: E402

HASHED = "bulwark.0123456789ab.wasm"
PAGE = b"<!doctype html><title>page</title>" * 20
PROGRAM = bytes(range(256)) * 64


class Served(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        root = cls.folder.name
        files = {
            "index.html": PAGE,
            "index.html.gz": gzip.compress(PAGE, mtime=0),
            HASHED: PROGRAM,
            HASHED + ".br": b"brotli bytes as the build wrote them",
            HASHED + ".gz": gzip.compress(PROGRAM, mtime=0),
            "plain.txt": b"no compressed copies",
            ".hidden": b"secret",
        }
        for name, data in files.items():
            with open(os.path.join(root, name), "wb") as f:
                f.write(data)
        serve.Handler.root = os.path.realpath(root)
        serve.Handler.quiet = True
        cls.server = serve.http.server.ThreadingHTTPServer(("127.0.0.1", 0), serve.Handler)
        cls.port = cls.server.server_address[1]
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        cls.server.server_close()
        cls.folder.cleanup()

    def get(self, path, method="GET", **headers):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=10)
        connection.request(method, path, headers=headers)
        response = connection.getresponse()
        body = response.read()
        connection.close()
        return response, body

    def test_the_best_encoding_the_browser_accepts(self):
        cases = [
            ("gzip, deflate, br", "br"),
            ("br;q=1.0, gzip;q=0.8", "br"),
            ("gzip", "gzip"),
            ("br;q=0, gzip", "gzip"),
            ("*", "br"),
            ("gzip;q=0, *", "br"),
            ("identity", None),
            ("", None),
            ("deflate", None),
        ]
        for accept, expected in cases:
            with self.subTest(accept=accept):
                response, body = self.get("/" + HASHED, **{"Accept-Encoding": accept})
                self.assertEqual(response.status, 200)
                self.assertEqual(response.getheader("Content-Encoding"), expected)
                self.assertEqual(response.getheader("Vary"), "Accept-Encoding")
                self.assertEqual(response.getheader("Content-Type"), "application/wasm")
                self.assertEqual(int(response.getheader("Content-Length")), len(body))
                if expected == "gzip":
                    self.assertEqual(gzip.decompress(body), PROGRAM)
                elif expected is None:
                    self.assertEqual(body, PROGRAM)

    def test_hashed_names_are_kept_for_good_the_rest_revalidated(self):
        self.assertIn("immutable", self.get("/" + HASHED)[0].getheader("Cache-Control"))
        for path in ("/", "/index.html", "/plain.txt", "/?autoplay=1"):
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0].getheader("Cache-Control"), "no-cache")
        response, _ = self.get("/plain.txt", **{"Accept-Encoding": "br, gzip"})
        self.assertIsNone(response.getheader("Content-Encoding"))
        self.assertIsNone(response.getheader("Vary"), "one variant: nothing varies")

    def test_an_unchanged_page_is_answered_not_modified_per_encoding(self):
        first, body = self.get("/", **{"Accept-Encoding": "gzip"})
        self.assertEqual(gzip.decompress(body), PAGE)
        again, empty = self.get("/", **{"Accept-Encoding": "gzip", "If-None-Match": first.getheader("ETag")})
        self.assertEqual((again.status, empty), (304, b""))
        other, body = self.get("/", **{"If-None-Match": first.getheader("ETag")})
        self.assertEqual((other.status, body), (200, PAGE), "the gzip copy's tag is not the plain file's")

    def test_head_sends_the_headers_alone(self):
        response, body = self.get("/" + HASHED, method="HEAD", **{"Accept-Encoding": "gzip"})
        self.assertEqual(body, b"")
        self.assertEqual(int(response.getheader("Content-Length")), len(gzip.compress(PROGRAM, mtime=0)))

    def test_nothing_outside_the_folder_hidden_or_missing(self):
        for path in ("/../serve_test.py", "/%2e%2e/serve_test.py", "/.hidden", "/missing.js", "/sub/"):
            with self.subTest(path=path):
                self.assertEqual(self.get(path)[0].status, 404)


class CommandLine(unittest.TestCase):
    def test_every_address_with_a_free_port_reached_through_this_machine(self):
        with tempfile.TemporaryDirectory() as root:
            with open(os.path.join(root, "index.html"), "wb") as f:
                f.write(PAGE)
            child = subprocess.Popen([sys.executable, os.path.join(HERE, "..", "serve.py"), "--dir", root,
                                      "--host", "0.0.0.0", "--port", "0", "--quiet"], stdout=subprocess.PIPE, text=True)
            try:
                line = child.stdout.readline()
                found = re.match(r"^serve: http://0\.0\.0\.0:(\d+)/ from ", line)
                self.assertIsNotNone(found, line)
                port = int(found.group(1))
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
                connection.request("GET", "/")
                self.assertEqual(connection.getresponse().read(), PAGE)
                connection.close()
            finally:
                child.terminate()
                child.wait(10)

    def test_a_folder_without_a_page_is_refused_in_one_line(self):
        with tempfile.TemporaryDirectory() as root:
            run = subprocess.run([sys.executable, os.path.join(HERE, "..", "serve.py"), "--dir", root, "--port", "0"],
                                 capture_output=True, text=True, timeout=10)
            self.assertEqual(run.returncode, 1)
            self.assertIn("no index.html", run.stderr)


if __name__ == "__main__":
    result = unittest.main(exit=False, verbosity=1).result
    failed = len(result.failures) + len(result.errors)
    print("%d passed, %d failed" % (result.testsRun - failed, failed))
    sys.exit(1 if failed else 0)
