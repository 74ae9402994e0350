"""A new player's way through the game on a landscape phone, by touch only, in headless Chromium.

Usage: touch_path_tests.py SITE_DIR [--keep DIR] [--docs DIR] [--timeout S]

An 844x390 page at a device pixel ratio of 2 with touch emulation (cdp.py), and only the browser's own
touch events (Input.dispatchTouchEvent): the privacy notice accepted, the menu, the weapon shop of a
first visit, level 1's list, the interstitial closed, level 1 started; the stick walks, a drag turns
the view, the Fire button held by a second finger while the stick is still pushed; the phone turned
upright (the "turn your phone" panel holds play) and back; the beasts found on the HUD's radar and
shot to the level's result dialog. Then the network is cut off, the page reloaded, and a level played
again by touch from the kept build. No script runs: the game is only told --touch-log and --sdk-log
(?arg=), and every step is checked in its console lines and in the screenshot's pixels.

Buttons are found where the game says they are: a grid of fingers goes down over the screen, the touch
log names each finger's owner ("Touch N down X,Y (frame F): button Play"), and every finger is dragged
off its button before it lifts, so nothing is pressed (the patches of button colour in a screenshot
are tried first, the whole grid after). The HUD's Fire button and radar are taken from the HUD's layout
(their corner offsets at the screen's scale), the Fire button checked in the log as the finger lands.
"""
import argparse
import base64
import math
import os
import re
import shutil
import sys
import tempfile
import time
import urllib.parse

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import cdp  # noqa: E402
import webserver  # noqa: E402
from run_web_tests import read_png  # noqa: E402

PAGE = (844, 390)  # a landscape phone, CSS pixels
RATIO = 2
REFERENCE_SHORT_SIDE = 720  # the game lays out for 1280x720 and scales by the short side
SCALE = PAGE[1] / REFERENCE_SHORT_SIDE  # CSS pixels per reference pixel
DEGREES_PER_REFERENCE_PIXEL = 0.25  # TouchLook at the standard sensitivity
STICK_RADIUS = 90  # reference pixels: a push of the whole radius is full speed, and runs
# The right Fire button: its lower-right corner 60, 50 reference pixels in from the screen's, 170 square.
FIRE = (PAGE[0] - (60 + 85) * SCALE, PAGE[1] - (50 + 85) * SCALE)

def on_button_face(pixel):
    """A pixel of a menu's or dialog's button face: the green of the plain buttons' gradient, or the
    orange of the one primary button a screen has (the world's grass is darker and less green)."""
    r, g, b = pixel[0], pixel[1], pixel[2]
    return (g >= 105 and g - r >= 45 and g - b >= 30) or (r > 200 and 110 < g < 200 and b < 100)

TOUCH = re.compile(r"^Touch (\d+) (down|move|up|cancel|released by the game)(?: (-?\d+),(-?\d+))? "
                   r"\(frame (\d+)\): (.*)$")
SHOT = re.compile(r"^Shot (\d+) \(frame (\d+)\)$")


class Fault(Exception):
    pass


def near(p, q, tol=10):
    return all(abs(a - b) <= tol for a, b in zip(p, q))


class Phone:
    """The tab, its console as the game's log, and a few fingers."""

    def __init__(self, page, out):
        self.page, self.out = page, out
        self.next_id = 100  # probing fingers; the player's own are 1 to 9
        self.shots = {}

    # ---- The game's log ----
    def mark(self):
        return len(self.page.console)

    def lines(self, after=0):
        with self.page._seen:
            return list(self.page.console[after:])

    def wait_line(self, test, timeout=15, after=0, what="a console line"):
        """The first line from `after` on for which test(line) is true (a match object or True)."""
        deadline = time.monotonic() + timeout
        while True:
            for line in self.lines(after):
                m = test(line)
                if m:
                    return m
            if time.monotonic() > deadline:
                raise Fault("no %s within %.0f s" % (what, timeout))
            time.sleep(0.03)

    def wait_text(self, text, timeout=15, after=0):
        return self.wait_line(lambda line: text in line and line, timeout, after, "line with %r" % text)

    def touch_lines(self, after=0, finger=None, kind=None):
        out = []
        for line in self.lines(after):
            m = TOUCH.match(line)
            if m and (finger is None or int(m.group(1)) == finger) and (kind is None or m.group(2) == kind):
                out.append(m)
        return out

    def owner_at_down(self, finger, after, timeout=10):
        m = self.wait_line(lambda line: (lambda t: t if t and int(t.group(1)) == finger and t.group(2) == "down"
                                         else None)(TOUCH.match(line)), timeout, after,
                           "touch log line of finger %d going down" % finger)
        return m.group(6), int(m.group(5))

    # ---- Pictures ----
    def shot(self, name=None, scale=None):
        """A screenshot, decoded; kept under `name` in the output folder. `scale` < 1 shrinks it."""
        if scale:
            data = base64.b64decode(self.page.send("Page.captureScreenshot", {"format": "png", "clip": {
                "x": 0, "y": 0, "width": PAGE[0], "height": PAGE[1], "scale": scale}})["data"])
        else:
            data = self.page.screenshot()
        if name:
            with open(os.path.join(self.out, name), "wb") as f:
                f.write(data)
            self.shots[name] = data
        return read_png(data)

    # ---- Fingers ----
    def down(self, points):
        self.page.touch("touchStart", points)

    def move(self, points):
        self.page.touch("touchMove", points)

    def up(self, lifted=()):
        """Lifts the fingers of `lifted` (points where they are), the others staying down; with none
        given, every finger."""
        self.page.touch("touchEnd", list(lifted))

    def owners(self, points, step_ids=True):
        """What owns a finger landing on each point, from the touch log; every finger is dragged off
        (straight up or down to the screen's other half) before it lifts, so no button is pressed and
        no sideways swipe turns the level select's page."""
        mark = self.mark()
        wanted = {}
        for k in range(0, len(points), 10):  # Chromium takes 16 touch points at most
            batch = points[k:k + 10]
            ids = list(range(self.next_id, self.next_id + len(batch)))
            self.next_id += len(batch)
            wanted.update(zip(ids, batch))
            self.down([(x, y, i) for (x, y), i in zip(batch, ids)])
            self.move([(x, (y + PAGE[1] / 2) % PAGE[1], i) for (x, y), i in zip(batch, ids)])
            self.up()
        found = {}
        deadline = time.monotonic() + 10
        while len(found) < len(wanted) and time.monotonic() < deadline:
            for m in self.touch_lines(mark, kind="down"):
                if int(m.group(1)) in wanted:
                    found[int(m.group(1))] = m.group(6)
            time.sleep(0.05)
        # A finger the log never mentions landed on an ad (the ads take their fingers first).
        return {wanted[i]: found.get(i, "(an ad)") for i in wanted}

    def button_candidates(self):
        """The middles of the patches of the menus' button colour in a small screenshot."""
        w, h, rows = self.shot(scale=0.25)
        f = PAGE[0] / w
        marked = {(x, y) for y in range(0, h, 2) for x in range(0, w, 2) if on_button_face(rows[y][x])}
        out = []
        while marked:
            todo = [marked.pop()]
            patch = []
            while todo:
                x, y = todo.pop()
                patch.append((x, y))
                for q in ((x + 2, y), (x - 2, y), (x, y + 2), (x, y - 2)):
                    if q in marked:
                        marked.remove(q)
                        todo.append(q)
            if len(patch) >= 12:
                xs, ys = [p[0] for p in patch], [p[1] for p in patch]
                out.append(((min(xs) + max(xs)) / 2 * f, (min(ys) + max(ys)) / 2 * f))
        return out

    def find_button(self, name, step=32, box=(0, 0, PAGE[0], PAGE[1])):
        """A point on the button object `name`: first the middles of the patches of button colour the
        screen shows, as the touch log names their owners; else the middle of the fingers of a grid
        over the screen that the button owned."""
        cands = self.button_candidates()
        for p, o in self.owners(cands).items():
            if o == "button " + name:
                return p
        pts = [(x, y) for y in range(box[1] + step // 2, box[3], step) for x in range(box[0] + step // 2, box[2], step)]
        owners = self.owners(pts)
        hits = [p for p, o in owners.items() if o == "button " + name]
        if not hits:
            seen = sorted({o for o in owners.values() if o.startswith("button ")})
            raise Fault("no button %s on screen (the touch log names %s)" % (name, ", ".join(seen) or "none"))
        mx = sum(x for x, _ in hits) / len(hits)
        my = sum(y for _, y in hits) / len(hits)
        return min(hits, key=lambda q: (q[0] - mx) ** 2 + (q[1] - my) ** 2)


def wait_button(phone, name, timeout=20, step=40):
    """Finds `name`, looking again until a screen shows it (scenes take a moment to come)."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            return phone.find_button(name, step=step)
        except Fault:
            if time.monotonic() > deadline:
                raise
            time.sleep(0.4)


def tap_when_shown(phone, name, timeout=20, step=40):
    x, y = wait_button(phone, name, timeout, step)
    mark = phone.mark()
    phone.down([(x, y, 1)])
    time.sleep(0.08)
    phone.up()
    owner, _ = phone.owner_at_down(1, mark)
    if owner != "button " + name:
        raise Fault("a tap at %d,%d landed on %s, not button %s" % (x, y, owner, name))
    return mark


def close_interstitial(phone, after):
    """The full-screen test ad the SDK presents: its close button is the light disc in its top-right
    corner of the picture; a tap there must dismiss it (the SDK's own log says so)."""
    phone.wait_text("SDK: present interstitial", 15, after)
    time.sleep(0.3)
    w, h, rows = phone.shot(scale=0.25)
    f = PAGE[0] / w
    disc = [(x, y) for y in range(h // 3) for x in range(w * 2 // 3, w) if sum(rows[y][x]) > 600]
    if len(disc) < 20:
        raise Fault("no close button seen on the interstitial (%d light pixels in its corner)" % len(disc))
    x = sum(p[0] for p in disc) / len(disc) * f
    y = sum(p[1] for p in disc) / len(disc) * f
    mark = phone.mark()
    phone.down([(x, y, 1)])
    time.sleep(0.08)
    phone.up()
    phone.wait_text("SDK: dismiss interstitial", 10, mark)
    return mark


def drag(phone, dx, dy=0, finger=2, start=(470, 200), steps=6, pause=0.03):
    """A finger drags on the look area: `dx` CSS pixels to the right, `dy` down."""
    x, y = start
    mark = phone.mark()
    phone.down([(x, y, finger)])
    for k in range(1, steps + 1):
        phone.move([(x + dx * k / steps, y + dy * k / steps, finger)])
        time.sleep(pause)
    phone.up()
    return mark


def turn(phone, degrees, pitch=0.0, finger=2):
    """Turns the view by a drag (several for a wide turn); positive turns right (and looks down)."""
    per = DEGREES_PER_REFERENCE_PIXEL / SCALE  # degrees per CSS pixel
    total = degrees / per
    while abs(total) > 0.5:
        step = max(-340.0, min(340.0, total))
        start = (450, 200) if step > 0 else (830, 200)
        drag(phone, step, pitch / per, finger, start)
        pitch = 0
        total -= step
    if pitch:
        drag(phone, 0, pitch / per, finger, (640, 200))


# The radar: the HUD's 150-pixel Minimap element, its upper-right corner 360 reference pixels in from
# the screen's right edge and 110 down; the player an arrow at its middle, heading up; enemies red
# dots 45 m to the rim (the rim 5 pixels inside the disc of 72).
RADAR_CENTRE = (PAGE[0] - (360 + 75) * SCALE, (110 + 75) * SCALE)
RADAR_METRES_PER_CSS_PIXEL = 45 / (67 * SCALE)
ENEMY_DOT = (242, 64, 51)


def radar(phone):
    """The enemies' bearings (degrees right of the view) and distances (metres) on the radar."""
    half = 42
    data = base64.b64decode(phone.page.send("Page.captureScreenshot", {"format": "png", "clip": {
        "x": RADAR_CENTRE[0] - half, "y": RADAR_CENTRE[1] - half, "width": 2 * half, "height": 2 * half,
        "scale": 1}})["data"])
    w, h, rows = read_png(data)
    f = 2 * half / w
    red = [(x, y) for y in range(h) for x in range(w) if near(rows[y][x], ENEMY_DOT, 40)]
    dots = []
    for p in red:
        for d in dots:
            if abs(d[0][0] - p[0]) <= 12 and abs(d[0][1] - p[1]) <= 12:
                d.append(p)
                break
        else:
            dots.append([p])
    out = []
    for d in dots:
        if len(d) < 3:
            continue
        x = (sum(p[0] for p in d) / len(d)) * f - half
        y = (sum(p[1] for p in d) / len(d)) * f - half
        out.append((math.degrees(math.atan2(x, -y)), math.hypot(x, y) * RADAR_METRES_PER_CSS_PIXEL))
    return out


def light_share(rows, box, f, test):
    """The share of a CSS box's pixels for which test(rgb) holds, in a shot scaled by 1/f."""
    x0, y0, x1, y1 = [int(v / f) for v in box]
    pts = [rows[y][x] for y in range(y0, y1) for x in range(x0, x1)]
    return sum(1 for p in pts if test(p)) / max(len(pts), 1)


def changed(a, b, tol=12):
    ra, rb = a[2], b[2]
    n = hits = 0
    for y in range(0, len(ra), 2):
        for x in range(0, len(ra[0]), 2):
            n += 1
            hits += not near(ra[y][x], rb[y][x], tol)
    return hits / max(n, 1)


def fire(phone, finger=3, hold=0.12):
    """A finger on the HUD's Fire button: the log must give it to Shoot1; returns its down frame."""
    mark = phone.mark()
    phone.down(phone.held + [(FIRE[0], FIRE[1], finger)])
    time.sleep(hold)
    phone.up([(FIRE[0], FIRE[1], finger)] if phone.held else [])
    owner, frame = phone.owner_at_down(finger, mark)
    if owner != "button Shoot1":
        raise Fault("the finger on Fire at %.0f,%.0f landed on %s" % (FIRE[0], FIRE[1], owner))
    return mark, frame


def journey(phone, page, out, results):
    faults = []
    phone.held = []
    # ---- The privacy notice, the loading screen's Play, the menu ----
    phone.wait_text("First frame shown", 60)
    time.sleep(0.5)
    # A touch the browser cancels (a system gesture takes it) lets go of the button, clicking nothing.
    x, y = wait_button(phone, "Accept")
    mark = phone.mark()
    phone.down([(x, y, 1)])
    time.sleep(0.1)
    phone.page.touch("touchCancel", [])
    cancel = phone.wait_line(lambda line: (lambda t: t and int(t.group(1)) == 1 and t.group(2) in ("up", "cancel")
                                           and t)(TOUCH.match(line)), 10, mark, "end of the cancelled touch")
    time.sleep(0.5)
    try:
        phone.find_button("Accept")
    except Fault:
        raise Fault("a cancelled touch on Accept clicked it (the log: %s)" % cancel.group(0))
    results.append("privacy notice: a cancelled touch on Accept clicked nothing (%s)" % cancel.group(0))
    tap_when_shown(phone, "Accept")
    results.append("privacy notice: Accept tapped")
    tap_when_shown(phone, "Play", timeout=20)  # the loading screen's, once the wait is over
    wait_button(phone, "Settings")
    phone.shot("menu.png")
    tap_when_shown(phone, "Play")
    wait_button(phone, "FreeCash")
    time.sleep(0.3)
    shop = phone.shot("shop.png")
    results.append("shop: first visit shown")
    tap_when_shown(phone, "Play")
    mark = tap_when_shown(phone, "Level1")
    close_interstitial(phone, mark)
    results.append("level list: Level1 tapped, the interstitial closed with its own button")
    tap_when_shown(phone, "Start")
    time.sleep(0.5)
    start = phone.shot("level_start.png")

    # ---- Walk with the stick, turn by dragging, fire while walking ----
    stick = (150, 300)
    mark = phone.mark()
    phone.down([(stick[0], stick[1], 1)])
    owner, _ = phone.owner_at_down(1, mark)
    if owner != "stick":
        raise Fault("the left thumb at %r landed on %s, not the stick" % (stick, owner))
    push = 0.8 * STICK_RADIUS * SCALE  # walking, short of running
    phone.move([(stick[0], stick[1] - push, 1)])
    phone.held = [(stick[0], stick[1] - push, 1)]
    time.sleep(1.0)
    # A drag on the right while the thumb walks: the shot is taken mid-drag.
    x, y = 600, 200
    mark = phone.mark()
    phone.down(phone.held + [(x, y, 2)])
    for k in range(1, 4):
        phone.move(phone.held + [(x + 12 * k, y, 2)])
        time.sleep(0.05)
    both = phone.shot("level_stick_and_drag.png")
    for k in range(4, 7):
        phone.move(phone.held + [(x + 12 * k, y, 2)])
        time.sleep(0.05)
    phone.up([(x + 72, y, 2)])
    owner, _ = phone.owner_at_down(2, mark)
    looks = [m for m in phone.touch_lines(mark, finger=2, kind="move") if m.group(6) == "look"]
    if owner != "look" or len(looks) < 5:
        faults.append("the drag on the right was not the look area's (%s, %d look moves)" % (owner, len(looks)))
    walked = changed(start, both)
    results.append("stick held (finger 1: stick) and a drag (finger 2: look, %d moves): %.0f%% of the "
                   "screen changed since the level started" % (len(looks), 100 * walked))
    if walked < 0.1:
        faults.append("walking and turning changed only %.0f%% of the screen" % (100 * walked))
    # The stick's ring and knob are drawn where the thumb landed (light discs over the grass).
    f = PAGE[0] / both[0]
    ring = light_share(both[2], (stick[0] - 40, stick[1] - 70, stick[0] + 40, stick[1] + 20), f,
                       lambda p: sum(p) > 450)
    if ring < 0.05:
        faults.append("no stick drawn under the thumb (%.0f%% light pixels there)" % (100 * ring))
    # Fire with a third finger while the thumb still pushes the stick.
    mark, down_frame = fire(phone)
    shot = phone.wait_line(lambda line: SHOT.match(line), 10, mark, "Shot line after the touch on Fire")
    frames = int(shot.group(2)) - down_frame
    phone.wait_line(lambda line: (lambda t: t and int(t.group(1)) == 3 and t.group(2) == "up")(TOUCH.match(line)),
                    10, mark, "lift of the finger on Fire")
    time.sleep(0.3)
    released = [m for m in phone.touch_lines(mark, finger=1) if m.group(2) in ("up", "cancel", "released by the game")]
    results.append("fire while walking: finger 3 down on button Shoot1 at frame %d, Shot %s at frame %s: "
                   "%d frames from the touch to the shot" % (down_frame, shot.group(1), shot.group(2), frames))
    if released:
        faults.append("the stick's thumb was let go while firing: %s" % released[0].group(0))
    phone.frames_to_shot = frames
    phone.up()
    phone.held = []
    return faults


def portrait(phone, page, results):
    """The phone turned upright mid-level: the panel holds play (a thumb on the lower left walks
    nothing, the picture stands still); turned back, play goes on."""
    faults = []
    page.emulate((PAGE[1], PAGE[0]), RATIO, True, True)
    time.sleep(1.5)
    a = phone.shot("portrait_panel.png")
    time.sleep(1.5)
    b = phone.shot()
    moved = changed(a, b, 6)
    f = PAGE[1] / a[0]
    # The panel: dark green over the middle of the upright screen (a gradient: dark, green the
    # strongest channel), its title in light yellow.
    panel = light_share(a[2], (40, 300, 350, 600), f, lambda p: p[1] < 60 and p[1] >= p[0] and p[1] >= p[2])
    title = light_share(a[2], (20, 100, 370, 700), f, lambda p: p[0] > 200 and p[1] > 170 and p[2] < 140)
    mark = phone.mark()
    phone.down([(60, 780, 1)])
    time.sleep(0.1)
    phone.up()
    owner, _ = phone.owner_at_down(1, mark)
    results.append("portrait 390x844: the panel covers %.0f%% of the middle, its title %.1f%% of the screen; "
                   "%.1f%% of the picture changed in 1.5 s; a thumb on the lower left: %s"
                   % (100 * panel, 100 * title, 100 * moved, owner))
    if panel < 0.6 or title < 0.002:
        faults.append("no turn-your-phone panel on the upright page")
    if moved > 0.01:
        faults.append("play went on behind the panel (%.1f%% of the picture changed)" % (100 * moved))
    if owner == "stick":
        faults.append("the stick still walks behind the panel")
    page.emulate(PAGE, RATIO, True, True)
    time.sleep(1.0)
    mark = phone.mark()
    phone.down([(150, 300, 1)])
    time.sleep(0.1)
    phone.up()
    owner, _ = phone.owner_at_down(1, mark)
    results.append("turned back to 844x390: a thumb on the lower left: %s" % owner)
    if owner != "stick":
        faults.append("play did not go on when the phone was turned back (the thumb landed on %s)" % owner)
    return faults


def hunt(phone, results, seconds=75):
    """Turns to the nearest enemy on the radar and fires until the level's result. The crosshair is
    at the eyes' height (1.6 m): the view goes down to a beast's middle (0.8 m up) for the shot and
    back up after it."""
    deadline = time.monotonic() + seconds
    shots = 0
    seen = []
    mark0 = phone.mark()
    while time.monotonic() < deadline:
        if any("SDK: present interstitial" in line for line in phone.lines(mark0)):
            break
        dots = radar(phone)
        seen.append(len(dots))
        if not dots:
            time.sleep(0.3)
            continue
        bearing, dist = min(dots, key=lambda d: d[1])
        if abs(bearing) > 3:
            turn(phone, bearing)
            time.sleep(0.1)
            continue
        pitch = math.degrees(math.atan2(0.8, max(dist, 2.0)))
        turn(phone, 0, pitch)
        fire(phone)
        shots += 1
        turn(phone, 0, -pitch)
        time.sleep(0.75)
    # The enemies on the radar as the hunt went (each count once, in order).
    counts = [n for i, n in enumerate(seen) if i == 0 or n != seen[i - 1]]
    results.append("hunt: %d shots by the Fire button; enemies on the radar: %s"
                   % (shots, " -> ".join(map(str, counts))))
    return shots


def result_dialog(phone, results, mark):
    """The level's end: the interstitial the SDK brings is closed by touch, then the result dialog's
    buttons stand where the touch log finds them."""
    close_interstitial(phone, mark)
    time.sleep(1.0)
    owners = phone.owners([(x, y) for y in range(60, 390, 30) for x in range(20, 844, 40)])
    names = sorted({o for o in owners.values() if o.startswith("button ")})
    phone.shot("result_dialog.png")
    results.append("result dialog: its buttons by the touch log: %s" % ", ".join(names))
    # Won: the dialog offers the next level.
    return [] if "button NextLevel" in names else ["no level-complete dialog (its buttons: %s)" % names]


def offline_play(phone, page, runs, results):
    """The network gone (the page's and the server's), the page reloaded: the kept build starts, and
    a level is played by touch again: a walk and a shot."""
    faults = []
    page.offline(True)
    runs.down = True
    try:
        mark = phone.mark()
        page.reload()
        first = phone.wait_text("Page: first frame", 60, mark)
        results.append("offline reload: " + first.replace("Page: ", ""))
        tap_when_shown(phone, "Play", timeout=25)  # the loading screen's
        tap_when_shown(phone, "Play")  # the menu's
        wait_button(phone, "FreeCash")
        tap_when_shown(phone, "Play")
        tap_when_shown(phone, "Level1")
        # With no network the SDK has no interstitial to show: the level comes straight.
        tap_when_shown(phone, "Start")
        time.sleep(0.5)
        phone.held = []
        m = phone.mark()
        phone.down([(150, 300, 1)])
        phone.move([(150, 300 - 0.8 * STICK_RADIUS * SCALE, 1)])
        phone.held = [(150, 300 - 0.8 * STICK_RADIUS * SCALE, 1)]
        owner, _ = phone.owner_at_down(1, m)
        time.sleep(0.5)
        m2, frame = fire(phone)
        shot = phone.wait_line(lambda line: SHOT.match(line), 10, m2, "Shot line offline")
        phone.up()
        phone.held = []
        phone.shot("offline_level.png")
        results.append("offline play: thumb on the %s, Fire at frame %d, Shot %s at frame %s"
                       % (owner, frame, shot.group(1), shot.group(2)))
        if owner != "stick":
            faults.append("offline, the thumb landed on %s" % owner)
    finally:
        runs.down = False
        page.offline(False)
    return faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--keep", help="a folder for the screenshots and the console lines")
    parser.add_argument("--docs", help="also copy the screenshots a doc shows here")
    opts = parser.parse_args()
    out = opts.keep or tempfile.mkdtemp(prefix="fh-touch-path-")
    os.makedirs(out, exist_ok=True)
    server, runs = webserver.start(opts.site, HERE)
    base = "http://127.0.0.1:%d" % server.server_address[1]
    url = base + "/?" + urllib.parse.urlencode([("arg", "--touch-log"), ("arg", "--sdk-log")])
    profile = tempfile.mkdtemp(prefix="fh-touch-path-profile-")
    results, faults = [], []
    started = time.monotonic()
    browser = cdp.Browser(profile, log_path=os.path.join(out, "touch_path.chromium.log"))
    page = None
    try:
        page = browser.new_page(size=PAGE, scale=RATIO, touch=True, mobile=True)
        page.navigate(url)
        phone = Phone(page, out)
        for name, step in (("journey", lambda: journey(phone, page, out, results)),
                           ("portrait", lambda: portrait(phone, page, results)),
                           ("hunt", lambda: hunt_to_result(phone, results)),
                           ("offline", lambda: offline_play(phone, page, runs, results))):
            t = time.monotonic()
            try:
                got = step()
            except (Fault, TimeoutError, cdp.ProtocolError) as e:
                got = ["%s: %s" % (name, e)]
            faults += got
            results.append("(%s: %.1f s%s)" % (name, time.monotonic() - t, ", FAILED" if got else ""))
            if got and name == "journey":
                break
    finally:
        if page:
            with open(os.path.join(out, "touch_path.console.txt"), "w") as f:
                f.write("\n".join(page.console) + "\n")
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    delays = frames_to_shots(page.console if page else [])
    if delays:
        results.append("frames from a finger's touch on Fire to its shot (touch log): %s over %d shots "
                       "(min %d, max %d)" % (" ".join(map(str, delays)), len(delays), min(delays), max(delays)))
    else:
        faults.append("no touch on Fire was followed by a shot")
    print("web test %-24s %s  %5.1f s  (DevTools touch input)" % ("touch_path", "FAILED" if faults else "passed",
                                                                time.monotonic() - started))
    for line in results:
        print("    " + line)
    for line in faults:
        print("    FAULT: " + line)
    if opts.docs:
        os.makedirs(opts.docs, exist_ok=True)
        for name in ("level_stick_and_drag.png", "menu.png", "shop.png", "result_dialog.png", "portrait_panel.png"):
            if os.path.exists(os.path.join(out, name)):
                shutil.copy(os.path.join(out, name), os.path.join(opts.docs, name))
    print("touch path: screenshots and console lines in %s" % out)
    return 1 if faults else 0


def frames_to_shots(console):
    """For each finger that went down on Fire, the frames from its touch to the next Shot line."""
    out, pending = [], None
    for line in console:
        t = TOUCH.match(line)
        if t and t.group(2) == "down" and t.group(6) == "button Shoot1":
            pending = int(t.group(5))
            continue
        m = SHOT.match(line)
        if m and pending is not None:
            out.append(int(m.group(2)) - pending)
            pending = None
    return out


def hunt_to_result(phone, results):
    mark = phone.mark()
    shots = hunt(phone, results)
    if not any("SDK: present interstitial" in line for line in phone.lines(mark)):
        return ["no result after %d shots" % shots]
    return result_dialog(phone, results, mark)


if __name__ == "__main__":
    sys.exit(main())
