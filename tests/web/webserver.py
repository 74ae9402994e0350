"""The local server of the browser build and its tests.

Serves the built page, the browser test scripts under /tests/, a stand-in of the remote sheet service
at /exec (this app's row, and the promotion pictures it names under /img/; /exec-huge and
/exec-huge-stalled answer over the sheet's cap, the second with its tail held back), and takes what
a test page hands back: POST /report/RUN/shot?name=N (a screenshot) and POST /report/RUN/exit?code=C.
A file with precompressed copies beside it (FILE.br and FILE.gz, made by the build) is sent as the
brotli copy to a browser that accepts brotli, else as the gzip copy to one that accepts gzip, with
that Content-Encoding; to any other, as it is. Every file is revalidated on each use (no-cache);
paths in Runs.broken answer 404, as a server missing them would; with Runs.down set nothing is
answered, as with no network.
"""
import http.server
import io
import json
import os
import struct
import threading
import time
import urllib.parse
import zlib

APP_ID = "com.foresthunt.game"


def solid_png(width, height, rgb):
    """A PNG of one colour: the promotion pictures the stand-in sheet names."""
    row = b"\x00" + bytes(rgb) * width
    raw = row * height

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


# The copies the build makes, in the order they are preferred: (encoding, file suffix).
PACKED = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The content codings an Accept-Encoding header takes (a quality of 0 refuses one)."""
    taken = set()
    for part in (header or "").split(","):
        coding, _, params = part.strip().partition(";")
        quality = 1.0
        for p in params.split(";"):
            key, _, value = p.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if coding and quality > 0:
            taken.add(coding.strip().lower())
    return taken


class Runs:
    """What each test page has handed back, by run name."""

    def __init__(self):
        self.lock = threading.Lock()
        self.shots = {}
        self.exits = {}
        self.events = {}
        self.sheet_requests = []
        self.broken = set()
        self.down = False  # as a network that is gone: every request is dropped unanswered
        self.sent = []  # (path, Content-Encoding or "", bytes sent) of every file served

    def event(self, run):
        with self.lock:
            return self.events.setdefault(run, threading.Event())


class Handler(http.server.SimpleHTTPRequestHandler):
    runs = None
    site = None
    tests = None

    def log_message(self, *args):
        pass

    def translate_path(self, path):
        path = urllib.parse.urlsplit(path).path
        if path.startswith("/tests/"):
            base, rest = self.tests, path[len("/tests/"):]
        else:
            base, rest = self.site, path.lstrip("/")
        full = os.path.realpath(os.path.join(base, urllib.parse.unquote(rest)))
        # Nothing outside the two folders is served.
        if not full.startswith(os.path.realpath(base)):
            return os.path.join(base, "missing")
        return full

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def copyfile(self, source, outputfile):
        # A page closed mid-download (the tests close tabs) is no fault of the server's.
        try:
            super().copyfile(source, outputfile)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and urllib.parse.urlsplit(self.path).path.endswith("/"):
            path = os.path.join(path, "index.html")
        taken = accepted(self.headers.get("Accept-Encoding"))
        choice = next(((enc, path + suffix) for enc, suffix in PACKED
                       if enc in taken and os.path.isfile(path + suffix)), None)
        if not choice or not os.path.isfile(path):
            return super().send_head()
        encoding, packed = choice
        # The copy's body under the plain file's type and date.
        with open(packed, "rb") as f:
            body = f.read()
        stat = os.stat(path)
        if self.headers.get("If-Modified-Since") == self.date_time_string(stat.st_mtime):
            self.send_response(304)
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", self.date_time_string(stat.st_mtime))
        self.end_headers()
        self.runs.sent.append((urllib.parse.urlsplit(self.path).path, encoding, len(body)))
        return io.BytesIO(body)

    def send_body(self, code, kind, body):
        self.send_response(code)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def handle_one_request(self):
        if self.runs.down:
            self.close_connection = True
            self.rfile.readline(65537)
            return
        super().handle_one_request()

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        if url.path in self.runs.broken:
            return self.send_body(404, "text/plain", b"not here")
        if url.path == "/exec":
            query = urllib.parse.parse_qs(url.query)
            self.runs.sheet_requests.append(query)
            host = "http://%s" % self.headers.get("Host", "127.0.0.1")
            rows = [{"bundleIdentifier": APP_ID, "Version": "1.0",
                     "MoreGamesLink": ",".join("https://play.google.com/store/apps/details?id=com.example.game%d" % i
                                               for i in (1, 2, 3)),
                     "moreGamesImageLink": ",".join("%s/img/%d.png" % (host, i) for i in (1, 2, 3))}]
            return self.send_body(200, "application/json", json.dumps(rows).encode())
        if url.path.startswith("/img/"):
            return self.send_body(200, "image/png", solid_png(320, 180, (40, 120, 200)))
        if url.path == "/exec-huge":
            # Over the sheet's 1 MiB cap.
            return self.send_body(200, "application/json", b"[" + b" " * (2 << 20) + b"]")
        if url.path == "/exec-huge-stalled":
            # Over the cap, with its tail held back: the page refuses the answer while it still loads,
            # and the tail's arrival must find nothing of the refused request left.
            body = b"[" + b" " * (2 << 20) + b"]"
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                self.wfile.write(body[:3 << 19])
                self.wfile.flush()
                time.sleep(1.5)
                self.wfile.write(body[3 << 19:])
            except (BrokenPipeError, ConnectionResetError):
                pass  # the page stopped the request, as it should
            return None
        return super().do_GET()

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        parts = url.path.split("/")
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else b""
        query = urllib.parse.parse_qs(url.query)
        if len(parts) == 4 and parts[1] == "report":
            run, what = parts[2], parts[3]
            with self.runs.lock:
                if what == "shot":
                    self.runs.shots.setdefault(run, {})[query["name"][0]] = body
                elif what == "exit":
                    self.runs.exits[run] = int(query["code"][0])
            if what == "exit":
                self.runs.event(run).set()
            return self.send_body(200, "text/plain", b"ok")
        return self.send_body(404, "text/plain", b"no such report")


def start(site, tests, port=0, host="127.0.0.1"):
    """Starts serving on a thread; returns (server, runs). Port 0 picks a free one."""
    runs = Runs()
    handler = type("BoundHandler", (Handler,), {"runs": runs, "site": site, "tests": tests})
    handler.extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map)
    handler.extensions_map[".wasm"] = "application/wasm"
    server = http.server.ThreadingHTTPServer((host, port), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, runs
