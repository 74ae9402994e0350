#!/usr/bin/env python3
"""Finishes the browser build's site folder: draws the game's icons, writes build.js (the build's
version and the files the service worker keeps for offline play, with their sizes and digests) and
a gzip and a brotli copy beside each file worth compressing, for servers that send precompressed
files (brotli where the browser takes it, gzip elsewhere).

Usage: web_site.py SITE_DIR
Prints the page's weight: each file's size as built, gzipped and in brotli.
"""
import gzip
import hashlib
import json
import math
import os
import shutil
import struct
import subprocess
import sys
import zlib

# What the page needs to start and play, fetched up front by the service worker. build.js names
# these and is kept beside them; sw.js itself the browser keeps.
OFFLINE_FILES = ["index.html", "page.js", "manifest.webmanifest", "icon-32.png", "icon-192.png", "icon-512.png",
                 "foresthunt.js", "foresthunt.wasm", "foresthunt.data"]
COMPRESSED_KINDS = (".html", ".js", ".wasm", ".data", ".webmanifest")

BACKGROUND = (12, 26, 16)
RING = (232, 240, 224)
TREE = (143, 212, 107)
TRUNK = (120, 84, 52)


def png(width, height, rows):
    """An 8-bit RGB PNG from rows of bytes (3 per pixel)."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def triangle_distance(px, py, a, b, c):
    """Signed distance (negative inside) from a point to a triangle given counter-clockwise or not."""
    pts = (a, b, c)
    dmin, inside = 1e9, True
    sign = None
    for i in range(3):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % 3]
        ex, ey = x1 - x0, y1 - y0
        wx, wy = px - x0, py - y0
        t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
        dx, dy = wx - ex * t, wy - ey * t
        dmin = min(dmin, math.hypot(dx, dy))
        cross = ex * wy - ey * wx
        s = cross >= 0
        if sign is None:
            sign = s
        elif s != sign:
            inside = False
    return -dmin if inside else dmin


def mark(size):
    """The game's mark: a pine inside a scope's ring on the forest's dark green, full bleed so a
    launcher may mask it to any shape (the drawing keeps to the middle 80 %)."""
    rows = []
    px_unit = 1.0 / size
    tiers = [((0.5, 0.22), (0.33, 0.45), (0.67, 0.45)), ((0.5, 0.32), (0.29, 0.58), (0.71, 0.58)),
             ((0.5, 0.44), (0.25, 0.71), (0.75, 0.71))]
    for y in range(size):
        row = bytearray()
        v = (y + 0.5) / size
        for x in range(size):
            u = (x + 0.5) / size
            colour = BACKGROUND

            def over(c, distance):
                nonlocal colour
                a = max(0.0, min(1.0, 0.5 - distance / px_unit))
                if a > 0:
                    colour = tuple(round(p + (q - p) * a) for p, q in zip(colour, c))

            r = math.hypot(u - 0.5, v - 0.5)
            # The trunk, then the tree's three tiers.
            over(TRUNK, max(abs(u - 0.5) - 0.035, abs(v - 0.755) - 0.05))
            for t in tiers:
                over(TREE, triangle_distance(u, v, *t))
            # The ring and its four ticks toward the middle.
            over(RING, abs(r - 0.37) - 0.022)
            tick = min(max(abs(u - 0.5) - 0.012, abs(abs(v - 0.5) - 0.36) - 0.06),
                       max(abs(v - 0.5) - 0.012, abs(abs(u - 0.5) - 0.36) - 0.06))
            over(RING, tick)
            row += bytes(colour)
        rows.append(row)
    return png(size, size, rows)


def manifest():
    return {
        "name": "Forest Hunt",
        "short_name": "Forest Hunt",
        "description": "A first-person hunting game in the forest.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "theme_color": "#0c1a10",
        "background_color": "#0c1a10",
        "icons": [{"src": "icon-%d.png" % s, "sizes": "%dx%d" % (s, s), "type": "image/png", "purpose": "any maskable"}
                  for s in (192, 512)],
    }


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def brotli(data):
    """The brotli copy of data at the best quality, from Debian's brotli tool."""
    tool = shutil.which("brotli")
    if not tool:
        sys.exit("web_site.py: no brotli tool (Debian's package brotli) for the precompressed copies")
    return subprocess.run([tool, "-c", "-q", "11", "-"], input=data, stdout=subprocess.PIPE, check=True).stdout


def main():
    site = sys.argv[1]
    for s in (32, 192, 512):
        write_if_changed(os.path.join(site, "icon-%d.png" % s), mark(s))
    write_if_changed(os.path.join(site, "manifest.webmanifest"), (json.dumps(manifest(), indent=2) + "\n").encode())

    files = {}
    for name in OFFLINE_FILES:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        files[name] = {"size": len(data), "sha256": hashlib.sha256(data).hexdigest()}
    version = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    build = {"version": version, "files": files}
    write_if_changed(os.path.join(site, "build.js"),
                     ("// Written by the build: this build's version and its files.\nself.FH_BUILD = %s;\n" %
                      json.dumps(build, indent=1, sort_keys=True)).encode())

    weight = []
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        if not name.endswith(COMPRESSED_KINDS) or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, 9, mtime=0)
        write_if_changed(path + ".gz", packed)
        # Brotli's best quality takes seconds on the WebAssembly: a copy newer than its file stands.
        if os.path.isfile(path + ".br") and os.path.getmtime(path + ".br") >= os.path.getmtime(path):
            with open(path + ".br", "rb") as f:
                squeezed = f.read()
        else:
            squeezed = brotli(data)
            with open(path + ".br", "wb") as f:
                f.write(squeezed)
        weight.append((name, len(data), len(packed), len(squeezed)))
    for name, plain, packed, squeezed in weight:
        print("web: %-22s %9d bytes, %9d gzipped, %9d in brotli" % (name, plain, packed, squeezed))
    print("web: %-22s %9d bytes, %9d gzipped, %9d in brotli (version %s)" % (
        "in all", sum(w[1] for w in weight), sum(w[2] for w in weight), sum(w[3] for w in weight), version))


if __name__ == "__main__":
    main()
