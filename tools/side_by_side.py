#!/usr/bin/env python3
"""Puts two screenshots side by side, each scaled down, into one PNG: the before/after pictures of a
look change. Reads and writes 8-bit RGB or RGBA PNGs (what the game's screenshots are) with the
standard library only.

    tools/side_by_side.py BEFORE.png AFTER.png OUT.png [--width 640]

With --sheet, takes any number of pictures and lays them out in a grid of --columns:

    tools/side_by_side.py --sheet OUT.png A.png B.png C.png ... [--columns 4] [--width 320]

--crop X,Y,W,H cuts the same window out of every picture first (a far creature, say), and --width
then enlarges it as it would scale a whole picture down.
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"{path}: only 8-bit RGB/RGBA PNGs without interlacing are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line[x * channels:x * channels + 3]) for x in range(width))
        rows[-1] = b"".join(rows[-1])
        prev = line
    return width, height, rows


def scaled(picture, width):
    w, h, rows = picture
    height = max(1, round(h * width / w))
    out = []
    for y in range(height):
        src = rows[min(h - 1, y * h // height)]
        out.append(b"".join(src[(x * w // width) * 3:(x * w // width) * 3 + 3] for x in range(width)))
    return width, height, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + r for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def cropped(picture, window):
    w, h, rows = picture
    if not window:
        return picture
    x, y, cw, ch = window
    if x < 0 or y < 0 or cw < 1 or ch < 1 or x + cw > w or y + ch > h:
        raise ValueError(f"the crop {x},{y},{cw},{ch} is not inside a {w}x{h} picture")
    return cw, ch, [r[x * 3:(x + cw) * 3] for r in rows[y:y + ch]]


def sheet(out, pictures, columns, width, gap=4, window=None):
    tiles = [scaled(cropped(read_png(p), window), width) for p in pictures]
    tile_h = max(t[1] for t in tiles)
    cols = min(columns, len(tiles))
    lines = (len(tiles) + cols - 1) // cols
    total_w = cols * width + (cols - 1) * gap
    background = b"\x20\x20\x20"
    rows = []
    for line in range(lines):
        for y in range(tile_h):
            parts = []
            for col in range(cols):
                i = line * cols + col
                if i < len(tiles) and y < tiles[i][1]:
                    parts.append(tiles[i][2][y])
                else:
                    parts.append(background * width)
            rows.append((background * gap).join(parts))
        if line + 1 < lines:
            rows.extend([background * total_w] * gap)
    write_png(out, total_w, len(rows), rows)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sheet", metavar="OUT")
    parser.add_argument("--columns", type=int, default=2)
    parser.add_argument("--width", type=int, default=0)
    parser.add_argument("--crop", metavar="X,Y,W,H")
    parser.add_argument("pictures", nargs="+")
    args = parser.parse_args()
    window = None
    if args.crop:
        try:
            window = [int(v) for v in args.crop.split(",")]
        except ValueError:
            window = []
        if len(window) != 4:
            parser.error("--crop takes X,Y,W,H")
    try:
        if args.sheet:
            sheet(args.sheet, args.pictures, args.columns, args.width or 320, window=window)
        else:
            if len(args.pictures) != 3:
                parser.error("give BEFORE.png AFTER.png OUT.png")
            before, after, out = args.pictures
            sheet(out, [before, after], 2, args.width or 640, window=window)
    except (OSError, ValueError, zlib.error) as e:
        sys.exit(f"side_by_side: {e}")


if __name__ == "__main__":
    main()
