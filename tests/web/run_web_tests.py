"""The browser tests: serves the web build, runs headless Chromium on scripts, reads the page's console
lines and checks the screenshots the page hands back; then the page's own cases (page_tests.py),
driven through the DevTools protocol with the browser's real input events.

Usage: run_web_tests.py SITE_DIR [--only NAME ...] [--keep DIR]
Each case is a script under tests/web/ played by the page (?script=...), with the program's arguments
and a browser profile of its own, or one shared with an earlier case (a reload keeps its storage).
A case passes when the script ends with exit code 0, every console line it expects appeared (and
the ones it forbids did not) and every screenshot check holds.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import urllib.parse
import zlib

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import page_tests  # noqa: E402
import webserver  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CONSOLE = re.compile(r':CONSOLE[^\]]*\] "(.*)", source: ')
# New headless Chromium gives the page its window less 143 pixels of height.
CHROME_HEIGHT = 143
PAGE = (1280, 720)


def read_png(data):
    """(width, height, rows of (r, g, b) tuples) of an 8-bit, non-interlaced RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
    width, height = int.from_bytes(header[0:4], "big"), int.from_bytes(header[4:8], "big")
    depth, colour, interlace = header[8], header[9], header[12]
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError("unsupported PNG (depth %d, colour type %d)" % (depth, colour))
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def near(p, q, tol=6):
    return all(abs(a - b) <= tol for a, b in zip(p, q))


def share(rows, colour, box=None, step=4):
    """The share of pixels (sampled every `step`) near `colour`, in box (x0, y0, x1, y1) as fractions."""
    h, w = len(rows), len(rows[0])
    x0, y0, x1, y1 = box or (0, 0, 1, 1)
    hits = total = 0
    for y in range(int(y0 * h), int(y1 * h), step):
        for x in range(int(x0 * w), int(x1 * w), step):
            total += 1
            hits += near(rows[y][x], colour)
    return hits / max(total, 1)


def colours(rows, step=4):
    return len({rows[y][x] for y in range(0, len(rows), step) for x in range(0, len(rows[0]), step)})


# What the game draws that the checks look for.
AD_BACKGROUND = (26, 26, 41)  # a full-screen test ad
SKY_BAND = None


def not_blank(rows):
    n = colours(rows)
    return n >= 40, "%d colours" % n


def ad_share(rows):
    # Tight: the game's dark dialog panels are a few steps away from the ad's background.
    return share(rows, AD_BACKGROUND, (0.1, 0.3, 0.9, 0.9))


def full_screen_ad(rows):
    s = ad_share(rows)
    return s > 0.8, "%.0f%% of the middle is the test ad's background" % (100 * s)


def no_full_screen_ad(rows):
    s = ad_share(rows)
    ok, why = not_blank(rows)
    return s < 0.05 and ok, "%.0f%% of the middle is the test ad's background, %s" % (100 * s, why)


def world_drawn(rows):
    """A level: the upper half has sky or trees in it (many colours), not a dialog's flat panel."""
    top = [row for row in rows[:len(rows) // 2]]
    n = colours(top)
    return n >= 60, "%d colours in the upper half" % n


CASES = [
    {"name": "start_to_menu", "script": "start_to_menu.script",
     "console": ["WebGL 2.0", "Page: first frame", "Page: the game ended with exit code 0"],
     "shots": {"privacy_notice.png": [not_blank], "main_menu.png": [not_blank]}},
    # A phone-shaped page (Chromium keeps windows 500 wide at least): the canvas, and so the game,
    # stand upright.
    {"name": "portrait_page", "script": "start_to_menu.script", "page": (500, 900),
     "console": ["Window 500x900", "Page: the game ended with exit code 0"],
     "shots": {"privacy_notice.png": [not_blank], "main_menu.png": [not_blank]}},
    {"name": "level_won", "script": "level_won.script", "profile": "player",
     "console": ["Page: the game ended with exit code 0"],
     "shots": {"interstitial.png": [full_screen_ad], "level_start.png": [no_full_screen_ad],
               "level_shot.png": [world_drawn], "level_won.png": [no_full_screen_ad]}},
    {"name": "progress_kept", "script": "progress_kept.script", "profile": "player",
     "console": ["Page: the game ended with exit code 0"], "shots": {}},
    {"name": "storage_off", "script": "storage_off.script", "query": {"storage": "none"},
     "console": ["Progress is kept for this visit only", "Page: the game ended with exit code 0"],
     "once": ["Progress is kept for this visit only"], "shots": {}},
    {"name": "frame_cost", "script": "frame_cost.script",
     "console": ["Frame cost over 120 frames at 1280x720", "Page: the game ended with exit code 0"],
     "shots": {"frame_cost.png": [world_drawn]}},
    {"name": "remote_sheet", "script": "remote_sheet.script", "args": ["--sheet-url", "{base}/exec"],
     "console": ["Lenght count 1", "version 1.0", "Page: the game ended with exit code 0"],
     "sheet_requests": 1, "shots": {}},
    {"name": "remote_sheet_over_cap", "script": "remote_sheet_over_cap.script",
     "args": ["--sheet-url", "{base}/exec-huge"],
     "console": ["Page: the game ended with exit code 0"],
     "errors": ["E: Connection error after", "seconds: the answer is larger than 1048576 bytes"], "shots": {}},
    {"name": "remote_sheet_over_cap_stalled", "script": "remote_sheet_over_cap_stalled.script",
     "args": ["--sheet-url", "{base}/exec-huge-stalled"],
     "console": ["Page: the game ended with exit code 0"],
     "errors": ["E: Connection error after", "seconds: the answer is larger than 1048576 bytes"], "shots": {}},
]


def run_case(case, base, runs, profiles, out, timeout):
    run = case["name"]
    args = [a.format(base=base) for a in case.get("args", [])]
    query = [("script", "/tests/" + case["script"]), ("report", "/report/" + run)]
    query += [("arg", a) for a in args] + list(case.get("query", {}).items())
    url = base + "/?" + urllib.parse.urlencode(query)
    profile = profiles.setdefault(case.get("profile", run), tempfile.mkdtemp(prefix="fh-web-profile-"))
    page = case.get("page", PAGE)
    log_path = os.path.join(out, run + ".chromium.log")
    started = time.monotonic()
    with open(log_path, "w") as log:
        proc = subprocess.Popen(
            ["chromium", "--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--enable-logging=stderr", "--v=0", "--no-first-run", "--disable-extensions",
             "--autoplay-policy=no-user-gesture-required", "--user-data-dir=" + profile,
             "--window-size=%d,%d" % (page[0], page[1] + CHROME_HEIGHT), url],
            stdout=subprocess.DEVNULL, stderr=log, start_new_session=True)
        finished = runs.event(run).wait(timeout)
        if finished:
            time.sleep(1)  # the console lines of the page's last moment reach Chromium's log
        # Chromium leaves its helpers behind unless the whole group it leads is ended.
        try:
            os.killpg(proc.pid, signal.SIGTERM)
            proc.wait(10)
        except (ProcessLookupError, subprocess.TimeoutExpired):
            os.killpg(proc.pid, signal.SIGKILL)
    seconds = time.monotonic() - started
    with open(log_path, errors="replace") as f:
        console = [m.group(1) for m in map(CONSOLE.search, f) if m]
    with open(os.path.join(out, run + ".console.txt"), "w") as f:
        f.write("\n".join(console) + "\n")
    faults = []
    if not finished:
        faults.append("the page did not end within %d s" % timeout)
    elif runs.exits.get(run) != 0:
        faults.append("exit code %s" % runs.exits.get(run))
    for want in case["console"]:
        if not any(want in line for line in console):
            faults.append("no console line with %r" % want)
    for want in case.get("once", []):
        n = sum(want in line for line in console)
        if n != 1:
            faults.append("%d console lines with %r, not 1" % (n, want))
    if "sheet_requests" in case and len(runs.sheet_requests) < case["sheet_requests"]:
        faults.append("the sheet service was not asked")
    shots = runs.shots.get(run, {})
    for name, checks in case["shots"].items():
        if name not in shots:
            faults.append("no screenshot %s" % name)
            continue
        path = os.path.join(out, run + "." + name)
        with open(path, "wb") as f:
            f.write(shots[name])
        width, height, rows = read_png(shots[name])
        if (width, height) != tuple(page):
            faults.append("%s is %dx%d, not the page's %dx%d" % (name, width, height, page[0], page[1]))
        for check in checks:
            ok, why = check(rows)
            if not ok:
                faults.append("%s: %s fails (%s)" % (name, check.__name__, why))
    expected_errors = case.get("errors", [])
    if expected_errors and not any(all(e in line for e in expected_errors) for line in console):
        faults.append("no error line with %r" % expected_errors)
    for line in console:
        if line.startswith("E: ") and not all(e in line for e in expected_errors):
            faults.append("console: " + line)
        # A trap in a browser callback into the game leaves the main loop running: the game may
        # still end well on corrupted memory.
        elif line.startswith("Uncaught "):
            faults.append("console: " + line)
    return faults, seconds, console


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--only", action="append", default=[])
    parser.add_argument("--keep", help="a folder for the screenshots, console lines and Chromium logs")
    parser.add_argument("--timeout", type=float, default=120)
    opts = parser.parse_args()
    out = opts.keep or tempfile.mkdtemp(prefix="fh-web-tests-")
    os.makedirs(out, exist_ok=True)
    server, runs = webserver.start(opts.site, HERE)
    base = "http://127.0.0.1:%d" % server.server_address[1]
    profiles, failed = {}, []
    try:
        for case in CASES:
            if opts.only and case["name"] not in opts.only:
                continue
            faults, seconds, console = run_case(case, base, runs, profiles, out, opts.timeout)
            first = next((l for l in console if l.startswith("Page: first frame")), "")
            print("web test %-24s %s  %5.1f s  %s" % (case["name"], "FAILED" if faults else "passed", seconds,
                                                       first.replace("Page: ", "")), flush=True)
            for line in console:
                if line.startswith("Frame cost"):
                    print("    " + line)
            for f in faults:
                print("    " + f)
            if faults:
                failed.append(case["name"])
        # The page's own cases, through the DevTools protocol with the browser's real input.
        ctx = page_tests.Context(server, runs, out, opts.timeout, read_png)
        for name, case in page_tests.CASES:
            if opts.only and name not in opts.only:
                continue
            started = time.monotonic()
            try:
                faults = case(ctx)
            except Exception as e:  # a broken case fails, the others still run
                faults = ["%s: %s" % (type(e).__name__, e)]
            print("web test %-24s %s  %5.1f s  (DevTools input)" % (name, "FAILED" if faults else "passed",
                                                                  time.monotonic() - started), flush=True)
            for f in faults:
                print("    " + f)
            if faults:
                failed.append(name)
        profiles.update({p: p for p in ctx.profiles})
    finally:
        server.shutdown()
        for p in profiles.values():
            shutil.rmtree(p, ignore_errors=True)
    print("web tests: %d failed; screenshots and console lines in %s" % (len(failed), out))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
