"""The page's own browser tests, driven through Chromium's DevTools protocol (cdp.py) with the
browser's real mouse and key events: the pointer lock lost, two tabs, a storage quota, no WebGL 2, a
device pixel ratio of 2, play without a network, the manifest and precompressed files, the loading
bar, the screen kept awake.

Each case is a function of a Context that returns its faults (empty when it passed). Where a case
needs the game in a certain place first, a script of tests/web/ takes it there; what the case is
about is done with real input and checked in the page (its console, its elements, its pixels).
"""
import base64
import os
import subprocess
import tempfile
import time
import urllib.parse

import cdp

# Where the privacy notice's Accept button sits on a 1280x720 page (see start_to_menu's screenshot).
ACCEPT = (810, 541)
NOTICE_COLOUR = (58, 42, 16)  # the page's own notice box (index.html)


class Context:
    def __init__(self, server, runs, out, timeout, read_png):
        self.server, self.runs, self.out, self.timeout, self.read_png = server, runs, out, timeout, read_png
        self.base = "http://127.0.0.1:%d" % server.server_address[1]
        self.profiles = []

    def serve(self, site):
        """Serves another build from now on; returns the one served before."""
        handler = self.server.RequestHandlerClass
        before, handler.site = handler.site, site
        return before

    def profile(self):
        p = tempfile.mkdtemp(prefix="fh-web-cdp-")
        self.profiles.append(p)
        return p

    def browser(self, name, args=(), profile=None):
        return cdp.Browser(profile or self.profile(), args, os.path.join(self.out, name + ".chromium.log"))

    def url(self, run, script=None, **query):
        q = [("report", "/report/" + run)]
        if script:
            q.insert(0, ("script", "/tests/" + script))
        q += list(query.items())
        return self.base + "/?" + urllib.parse.urlencode(q)

    def ended(self, run, timeout=None):
        """The exit code the page reported for `run`, or None when it did not end in time."""
        if not self.runs.event(run).wait(timeout or self.timeout):
            return None
        return self.runs.exits.get(run)

    def keep(self, name, png):
        with open(os.path.join(self.out, name), "wb") as f:
            f.write(png)

    def save_console(self, name, page):
        with open(os.path.join(self.out, name + ".console.txt"), "w") as f:
            f.write("\n".join(page.console) + "\n")


def near(p, q, tol=8):
    return all(abs(a - b) <= tol for a, b in zip(p, q))


def exit_fault(ctx, run):
    code = ctx.ended(run)
    if code is None:
        return ["the page of %s did not end within %d s" % (run, ctx.timeout)]
    return [] if code == 0 else ["%s ended with exit code %s (an expect failed: see its console)" % (run, code)]


def page_end(ctx, run, page):
    """The faults of how a script's page ended (its exit code); its console lines are kept."""
    ctx.save_console(run, page)
    return exit_fault(ctx, run)


def pointer_lock_lost(ctx):
    faults = []
    with ctx.browser("pointer_lock_lost") as browser:
        page = browser.new_page(ctx.url("pointer_lock_lost", "level_paused.script"))
        try:
            page.wait_console("Level under way", ctx.timeout)
            time.sleep(0.5)
            # A click on the open view: the game takes the pointer (the browser grants it to a click
            # that comes after the game asked, so a player's second click may be the one).
            for _ in range(3):
                page.click(640, 360)
                time.sleep(0.5)
                if page.evaluate("document.pointerLockElement === canvas"):
                    break
            if page.evaluate("document.pointerLockElement === canvas") is not True:
                faults.append("a click on the level did not lock the pointer")
            page.key("Escape")  # the browser keeps this Escape: it ends the lock
            page.wait_console("The browser took the pointer back", 10)
            time.sleep(0.5)
            # The pause dialog now takes clicks: one on it must not lock the pointer (or fire) again.
            page.click(640, 600)
            time.sleep(0.5)
            if page.evaluate("document.pointerLockElement === null") is not True:
                faults.append("a click after the lock was lost locked the pointer again")
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        faults += page_end(ctx, "pointer_lock_lost", page)
    return faults


def page_hidden(ctx):
    """In a level: the page loses the focus but stays in view (the app stays in the foreground),
    then another tab hides the page (play pauses; back in view the app returns to the foreground,
    which is when an app-open ad may show)."""
    faults = []
    with ctx.browser("page_hidden") as browser:
        page = browser.new_page(ctx.url("page_hidden", "level_paused.script"))
        try:
            page.wait_console("Level under way", ctx.timeout)
            # A blur, as the browser sends when its address bar or another window takes the focus
            # (headless Chromium keeps a page focused whatever window is in front, so the test
            # sends the event itself).
            mark = len(page.console)
            page.evaluate("window.dispatchEvent(new FocusEvent('blur'))")
            time.sleep(1)
            if any("App State is" in line for line in page.console[mark:]):
                faults.append("a blur of the page in view sent the app to the background")
            page.evaluate("window.dispatchEvent(new FocusEvent('focus'))")
            time.sleep(0.3)
            mark = len(page.console)
            tab = browser.send("Target.createTarget", {"url": "about:blank", "newWindow": False})["targetId"]
            browser.send("Target.activateTarget", {"targetId": tab})
            time.sleep(1)
            if page.evaluate("document.visibilityState") != "hidden":
                faults.append("the other tab did not hide the page")
            browser.send("Target.closeTarget", {"targetId": tab})
            browser.send("Target.activateTarget", {"targetId": page.target})
            page.wait_console("App State is Foreground", 10, after=mark)
            order = [line for line in page.console[mark:] if "App State is" in line]
            if order[:2] != ["App State is Background", "App State is Foreground"]:
                faults.append("the app states around the hidden page: %r" % order)
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        faults += page_end(ctx, "page_hidden", page)
    return faults


def two_tabs(ctx):
    faults = []
    profile = ctx.profile()
    with ctx.browser("two_tabs", profile=profile) as browser:
        first = browser.new_page(ctx.url("two_tabs_first", "two_tabs_first.script"))
        second = None
        try:
            first.wait_console("First tab wrote", ctx.timeout)
            time.sleep(1)  # its copy reaches the browser's storage
            second = browser.new_page(ctx.url("two_tabs_second", "two_tabs_second.script"))
            second.wait_console("the game is open in another tab", ctx.timeout)
            shown = second.evaluate("!document.getElementById('elsewhere').classList.contains('gone')")
            if not shown:
                faults.append("the second tab does not say the game is open elsewhere")
            ctx.keep("two_tabs.second_offer.png", second.screenshot())
            box = second.evaluate("(() => { const r = document.getElementById('take-over')"
                                  ".getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()")
            second.click(*box)
            first.wait_console("the game moved to another tab", 15)
            second.wait_console("this tab now holds the game", 15)
            stopped = first.evaluate("document.getElementById('elsewhere').textContent")
            if "stopped" not in stopped:
                faults.append("the first tab does not say it stopped: %r" % stopped)
            ctx.keep("two_tabs.first_stopped.png", first.screenshot())
            faults += exit_fault(ctx, "two_tabs_second")
            # Past the first tab's late write, had it kept running.
            time.sleep(max(0.0, 13 - 4))
            if any("First tab wrote late" in line for line in first.console):
                faults.append("the stopped tab kept playing (its late write ran)")
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        ctx.save_console("two_tabs_first", first)
        if second:
            ctx.save_console("two_tabs_second", second)
            second.close()
        first.close()
        check = browser.new_page(ctx.url("two_tabs_check", "two_tabs_check.script"))
        faults += exit_fault(ctx, "two_tabs_check")
        ctx.save_console("two_tabs_check", check)
    return faults


def storage_quota(ctx):
    faults = []
    with ctx.browser("storage_quota") as browser:
        page = browser.new_page()
        page.send("Storage.overrideQuotaForOrigin", {"origin": ctx.base, "quotaSize": 4096})
        page.navigate(ctx.url("storage_quota", "storage_quota.script"))
        try:
            page.wait_console("Privacy notice up", ctx.timeout)
            page.click(*ACCEPT)
            page.wait_console("progress could not be written to the browser storage", 15)
            text = page.evaluate("(() => { const n = document.getElementById('notice');"
                                 " return n.classList.contains('gone') ? '' : n.textContent; })()")
            if "could not be saved" not in (text or ""):
                faults.append("no notice on the page: %r" % text)
            png = page.screenshot()
            ctx.keep("storage_quota.notice.png", png)
            w, h, rows = ctx.read_png(png)
            hits = sum(near(rows[y][x], NOTICE_COLOUR) for y in range(0, h // 5, 2) for x in range(0, w, 4))
            if hits < 200:
                faults.append("the notice is not seen at the top of the page (%d pixels of its colour)" % hits)
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        faults += exit_fault(ctx, "storage_quota")
        n = sum("progress could not be written" in line for line in page.console)
        if n != 1:
            faults.append("%d console lines on the failed write, not 1" % n)
        ctx.save_console("storage_quota", page)
    return faults


def no_webgl2(ctx):
    faults = []
    ctx.runs.sent.clear()
    # No GPU and no software rasteriser: the browser offers no WebGL at all.
    with ctx.browser("no_webgl2", args=["--disable-gpu", "--disable-software-rasterizer", "--disable-webgl2"]) as b:
        page = b.new_page(ctx.url("no_webgl2"))
        try:
            page.wait_console("needs WebGL 2", 20)
            state = page.evaluate("[document.getElementById('fault').classList.contains('gone'),"
                                  " document.getElementById('loading').classList.contains('gone'),"
                                  " document.getElementById('fault').textContent]")
            if state[0] or not state[1]:
                faults.append("the page does not show its message in place of the loading bar: %r" % state)
            png = page.screenshot()
            ctx.keep("no_webgl2.png", png)
            w, h, rows = ctx.read_png(png)
            light = sum(1 for y in range(0, h, 2) for x in range(0, w, 2) if sum(rows[y][x]) > 500)
            if light < 100:
                faults.append("no message is seen on the page (%d light pixels)" % light)
            time.sleep(1)
            if any(p.endswith(".wasm") or p.endswith(".data") for p, _, _ in ctx.runs.sent):
                faults.append("the game was downloaded though it cannot run")
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        ctx.save_console("no_webgl2", page)
    return faults


def luminance(rows):
    return [[(r * 299 + g * 587 + b * 114) // 1000 for r, g, b in row] for row in rows]


def edge_steepness(lum):
    """The mean step between neighbouring pixels (across and down) where a step is an edge's (over
    20 of 255): a text drawn at the screen's own pixels steps from its ground to its ink within about
    a pixel; one stretched from half the pixels takes two, in steps half as high."""
    steps = [abs(row[x + 1] - row[x]) for row in lum for x in range(len(row) - 1)]
    steps += [abs(lum[y + 1][x] - lum[y][x]) for y in range(len(lum) - 1) for x in range(len(lum[0]))]
    edges = [v for v in steps if v > 20]
    return sum(edges) / max(len(edges), 1)


def stretched(lum):
    """The picture a canvas of half the resolution gives on a ratio-2 screen: each pixel linearly
    between its neighbours (the browser's scaling)."""
    h, w = len(lum), len(lum[0])
    out = []
    for y in range(2 * h):
        sy = max(0.0, min(h - 1.0, (y + 0.5) / 2 - 0.5))
        y0 = int(sy)
        y1, fy = min(y0 + 1, h - 1), sy - int(sy)
        row = []
        for x in range(2 * w):
            sx = max(0.0, min(w - 1.0, (x + 0.5) / 2 - 0.5))
            x0 = int(sx)
            x1, fx = min(x0 + 1, w - 1), sx - int(sx)
            top = lum[y0][x0] * (1 - fx) + lum[y0][x1] * fx
            bottom = lum[y1][x0] * (1 - fx) + lum[y1][x1] * fx
            row.append(top * (1 - fy) + bottom * fy)
        out.append(row)
    return out


def pixel_ratio_2(ctx):
    """The privacy notice's title at ratios 1 and 2 of the same CSS page: the same place and size in
    CSS pixels, and at 2 its letters' edges as sharp as the screen's pixels, not stretched."""
    faults = []
    # The title's band on the notice, in CSS pixels of a 1280x720 page.
    clip = {"x": 440, "y": 215, "width": 400, "height": 60}
    shots, panels = {}, {}
    for scale in (1, 2):
        with ctx.browser("pixel_ratio_%d" % scale) as browser:
            page = browser.new_page(ctx.url("pixel_ratio_%d" % scale, "privacy_wait.script"), scale=scale)
            try:
                page.wait_console("Privacy notice up", ctx.timeout)
                time.sleep(0.5)
                size = page.evaluate("[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]")
                if size != [1280 * scale, 720 * scale, 1280, 720]:
                    faults.append("ratio %d: the canvas is %r, not %dx%d drawn in 1280x720" %
                                  (scale, size, 1280 * scale, 720 * scale))
                whole = page.screenshot()
                ctx.keep("pixel_ratio_%d.png" % scale, whole)
                shots[scale] = page.send("Page.captureScreenshot", {"format": "png", "clip": dict(clip, scale=1)})
                ctx.keep("pixel_ratio_%d.title.png" % scale, base64.b64decode(shots[scale]["data"]))
                panels[scale] = panel_box(ctx.read_png(whole))
            except (TimeoutError, cdp.ProtocolError) as e:
                faults.append("ratio %d: %s" % (scale, e))
            ctx.save_console("pixel_ratio_%d" % scale, page)
    if faults:
        return faults
    lum = {s: luminance(ctx.read_png(base64.b64decode(shots[s]["data"]))[2]) for s in shots}
    if len(lum[2]) != 2 * len(lum[1]):
        return ["the ratio-2 clip is %d rows high, not %d" % (len(lum[2]), 2 * len(lum[1]))]
    sharp, soft = edge_steepness(lum[2]), edge_steepness(stretched(lum[1]))
    print("    pixel ratio 2: the title's edges step %.0f of 255 a pixel at ratio 2, %.0f stretched from ratio 1"
          % (sharp, soft))
    if sharp < 1.5 * soft:
        faults.append("the ratio-2 text is not sharper than a stretched canvas (%.2f against %.2f)" % (sharp, soft))
    # The notice's panel in CSS pixels: the UI keeps its size at either ratio.
    a, b = panels[1], [v / 2 for v in panels[2]]
    if a[2] - a[0] < 100:
        faults.append("the notice's panel is not seen at ratio 1")
    elif any(abs(p - q) > 4 for p, q in zip(a, b)):
        faults.append("the notice's panel moved or changed size with the ratio: %r at 1, %r at 2 (CSS px)" % (a, b))
    return faults


def on_panel(pixel):
    """A pixel of the privacy notice's panel face or border (green enough and bright enough)."""
    r, g, b = pixel[0], pixel[1], pixel[2]
    return g >= 45 and g - r >= 18 and g >= b


def orange_button(png):
    """The middle of the orange button on the screen (the start screen's Play, or the privacy notice's
    Accept: each screen has one), or None while none of a button's size shows."""
    w, h, rows = png
    xs, ys = [], []
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            r, g, b = rows[y][x][:3]
            if r > 200 and 110 < g < 200 and b < 100:
                xs.append(x)
                ys.append(y)
    if len(xs) < 400:
        return None
    return ((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2)


def play_button(png):
    """The start screen's Play, centred on the screen; the notice's Accept sits right of the middle."""
    middle = orange_button(png)
    return middle if middle and abs(middle[0] - png[0] // 2) < 60 else None


def accept_button(png):
    middle = orange_button(png)
    return middle if middle and middle[0] > png[0] // 2 + 60 else None

def panel_box(png):
    """The bounding box (x0, y0, x1, y1) of the privacy notice's panel, in the shot's pixels: its face
    is a green gradient inside a light green border, brighter and greener than the dark backdrop and
    the greyed title behind it, so the box is found by that and not by one exact colour."""
    w, h, rows = png
    xs, ys = [], []
    for y in range(0, h, 2):
        for x in range(0, w, 2):
            if on_panel(rows[y][x]):
                xs.append(x)
                ys.append(y)
    return [min(xs), min(ys), max(xs), max(ys)] if xs else [0, 0, 0, 0]


def share_of(png, colour, tol=6):
    w, h, rows = png
    hits = total = 0
    for y in range(0, h, 4):
        for x in range(0, w, 4):
            total += 1
            hits += near(rows[y][x], colour, tol)
    return hits / max(total, 1)



def changed_share(a, b):
    rows_a, rows_b = a[2], b[2]
    hits = total = 0
    for y in range(0, len(rows_a), 4):
        for x in range(0, len(rows_a[0]), 4):
            total += 1
            hits += not near(rows_a[y][x], rows_b[y][x], 12)
    return hits / max(total, 1)


def wait_screen(ctx, page, test, timeout):
    """The first screenshot (decoded) within `timeout` seconds for which `test` holds, else None."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        png = ctx.read_png(page.screenshot())
        if test(png):
            return png
        time.sleep(0.5)
    return None


def offline_reload(ctx):
    """Loaded once, the network cut off (the page's and the server's: it answers nothing), reloaded:
    the game starts from the kept build and its menu takes a click on Play. Then the kept build cut
    short, and gone whole: each reload says on the page that the network is needed."""
    faults = []
    with ctx.browser("offline_reload") as browser:
        page = browser.new_page(ctx.url("offline_reload"))
        try:
            page.wait_console("is kept for play without a network", ctx.timeout)
            page.offline(True)
            ctx.runs.down = True
            mark = len(page.console)
            page.reload()
            first = page.wait_console("Page: first frame", ctx.timeout, after=mark)
            print("    offline reload: %s" % first.replace("Page: ", ""))
            # Offline the game goes on to its menu (the privacy notice, when the game shows it, is
            # accepted with a click); then Play with a click.
            seen = wait_screen(ctx, page, lambda png: play_button(png) or accept_button(png), 20)
            if seen and accept_button(seen):
                page.click(*accept_button(seen))
                seen = wait_screen(ctx, page, play_button, 10)
            if not seen:
                ctx.keep("offline_reload.not_menu.png", page.screenshot())
                faults.append("the game did not reach its menu offline")
            else:
                page.click(*play_button(seen))
                time.sleep(2)
                shot = page.screenshot()
                ctx.keep("offline_reload.after_play.png", shot)
                changed = changed_share(seen, ctx.read_png(shot))
                if changed < 0.05:
                    faults.append("Play offline did not leave the menu (%.0f%% of the screen changed)" % (100 * changed))
            # A second reload with the kept build cut short: the page says it needs the network.
            page.evaluate("caches.keys().then((ks) => Promise.all(ks.map((k) => caches.open(k)"
                          ".then((c) => c.delete('foresthunt.wasm')))))")
            mark = len(page.console)
            page.reload()
            page.wait_console("The game could not be loaded", 30, after=mark)
            text = page.evaluate("document.getElementById('fault').textContent")
            if "no network" not in text:
                faults.append("a partial cache offline does not say the network is needed: %r" % text)
            ctx.keep("offline_reload.partial.png", page.screenshot())
            # The kept build gone whole (the worker stays): the page itself is an answer that says so.
            page.evaluate("caches.keys().then((ks) => Promise.all(ks.map((k) => caches.delete(k))))")
            page.reload()
            time.sleep(2)
            text = page.evaluate("(document.getElementById('offline') || {}).textContent || ''")
            if "there is no network" not in text:
                faults.append("with nothing kept, an offline reload does not say the network is needed: %r" % text)
            ctx.keep("offline_reload.nothing_kept.png", page.screenshot())
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        finally:
            ctx.runs.down = False
        ctx.save_console("offline_reload", page)
    return faults


def app_manifest(ctx):
    """The manifest as the browser reads it, the icons it names, the files sent gzipped; then a server
    without the manifest and icons: the game starts all the same."""
    faults = []
    ctx.runs.sent.clear()
    with ctx.browser("app_manifest") as browser:
        page = browser.new_page(ctx.url("app_manifest"))
        try:
            page.wait_console("Page: first frame", ctx.timeout)
            manifest = page.send("Page.getAppManifest")
            if manifest.get("errors"):
                faults.append("manifest errors: %r" % manifest["errors"])
            import json
            data = json.loads(manifest.get("data") or "{}")
            if data.get("display") != "fullscreen" or data.get("orientation") != "landscape":
                faults.append("the manifest does not ask for full screen in landscape: %r" % data)
            for icon in data.get("icons", []):
                ok = page.evaluate("fetch(%r).then((r) => r.blob()).then(createImageBitmap)"
                                   ".then((b) => b.width + 'x' + b.height)" % icon["src"])
                if ok != icon["sizes"]:
                    faults.append("icon %s is %s, not %s" % (icon["src"], ok, icon["sizes"]))
            favicon = page.evaluate("fetch(document.querySelector('link[rel=icon]').href).then((r) => r.blob())"
                                    ".then(createImageBitmap).then((b) => b.width + 'x' + b.height)")
            if favicon != "32x32":
                faults.append("the favicon is %r, not a 32x32 picture" % favicon)
            # Chromium takes brotli, so the build's brotli copies are what it gets.
            packed = {p for p, enc, _ in ctx.runs.sent if enc == "br"}
            for name in ("/foresthunt.wasm", "/foresthunt.data", "/foresthunt.js"):
                if name not in packed:
                    faults.append("%s was not sent in brotli" % name)
            faults += precompressed_answers(ctx)
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        ctx.save_console("app_manifest", page)
    ctx.runs.broken.update({"/manifest.webmanifest", "/icon-32.png", "/icon-192.png", "/icon-512.png"})
    try:
        with ctx.browser("app_manifest_missing") as browser:
            page = browser.new_page(ctx.url("app_manifest_missing"))
            try:
                page.wait_console("Page: first frame", ctx.timeout)
            except TimeoutError as e:
                faults.append("without its manifest and icons: " + str(e))
            ctx.save_console("app_manifest_missing", page)
    finally:
        ctx.runs.broken.clear()
    return faults


def precompressed_answers(ctx):
    """What each kind of client gets for the data file: the copy of the best coding it takes, else the
    file as it is, and always the same bytes once decoded."""
    import gzip
    import urllib.request
    with open(os.path.join(ctx.server.RequestHandlerClass.site, "foresthunt.data"), "rb") as f:
        plain = f.read()
    faults = []
    for accept, want in (("gzip, deflate, br", "br"), ("gzip", "gzip"), ("br;q=0, gzip", "gzip"),
                         ("identity", ""), (None, ""), ("br;q=0, gzip;q=0", "")):
        request = urllib.request.Request(ctx.base + "/foresthunt.data")
        if accept is not None:
            request.add_header("Accept-Encoding", accept)
        with urllib.request.urlopen(request, timeout=30) as answer:
            coding, body = answer.headers.get("Content-Encoding", ""), answer.read()
        if coding != want:
            faults.append("Accept-Encoding %r got %r, not %r" % (accept, coding, want))
            continue
        if want == "br":
            body = subprocess.run(["brotli", "-d", "-c"], input=body, stdout=subprocess.PIPE, check=True).stdout
        elif want == "gzip":
            body = gzip.decompress(body)
        if body != plain:
            faults.append("Accept-Encoding %r: the decoded body is not the data file" % accept)
    return faults


def loading_bar(ctx):
    """On a slow network the bar moves with the WebAssembly as with the data, and is full only when
    the last of them has arrived."""
    faults = []
    with ctx.browser("loading_bar") as browser:
        page = browser.new_page()
        page.throttle(8e6)
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
            window.fhBar = [];
            const sample = () => {
              const f = document.querySelector('#loading .fill');
              if (f) window.fhBar.push([performance.now(), parseFloat(f.style.width) || 0]);
              if (!document.getElementById('loading') || !document.getElementById('loading').classList.contains('gone'))
                setTimeout(sample, 50);
            };
            sample();"""})
        page.navigate(ctx.url("loading_bar"))
        try:
            page.wait_console("Page: first frame", ctx.timeout)
            bar = page.evaluate("window.fhBar")
            ends = page.evaluate("['foresthunt.wasm', 'foresthunt.data'].map((n) => performance"
                                 ".getEntriesByType('resource').find((e) => e.name.endsWith(n)).responseEnd)")
            full = next((t for t, w in bar if w >= 99.9), None)
            steps = len({round(w) for t, w in bar})
            print("    loading bar: %d steps; the WebAssembly in at %.0f ms, the data at %.0f ms, the bar full at %s ms"
                  % (steps, ends[0], ends[1], "%.0f" % full if full is not None else "never"))
            if steps < 5:
                faults.append("the bar took only %d values" % steps)
            if full is not None and full < max(ends) - 150:
                faults.append("the bar was full at %.0f ms, before the last download ended at %.0f ms" % (full, max(ends)))
            if any(b[1] < a[1] - 0.01 for a, b in zip(bar, bar[1:])):
                faults.append("the bar went backwards")
        except (TimeoutError, cdp.ProtocolError, StopIteration, AttributeError) as e:
            faults.append(str(e))
        ctx.save_console("loading_bar", page)
    return faults


def screen_awake(ctx):
    faults = []
    with ctx.browser("screen_awake") as browser:
        browser.send("Browser.grantPermissions", {"permissions": ["wakeLockScreen"], "origin": ctx.base})
        page = browser.new_page(ctx.url("screen_awake", "screen_awake.script"))
        try:
            page.wait_console("Page: the screen is kept awake", ctx.timeout)
        except TimeoutError as e:
            faults.append(str(e))
        faults += page_end(ctx, "screen_awake", page)
    return faults


def another_build(site, into, digest_of_data=None):
    """A copy of the build at `site` with a changed page (so another version), made as the build makes
    it; with `digest_of_data`, its build.js names that digest for the data file (a deploy cut short)."""
    import json
    import shutil
    import subprocess
    import sys
    shutil.copytree(site, into)
    page = os.path.join(into, "index.html")
    with open(page) as f:
        text = f.read()
    with open(page, "w") as f:
        f.write(text.replace("</head>", '<meta name="fh-build-mark" content="next">\n</head>'))
    tools = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "web_site.py")
    subprocess.run([sys.executable, tools, into], check=True, stdout=subprocess.DEVNULL)
    build = os.path.join(into, "build.js")
    with open(build) as f:
        text = f.read()
    data = json.loads(text[text.index("{"):text.rindex("}") + 1])
    if digest_of_data:
        data["files"]["foresthunt.data"]["sha256"] = digest_of_data
        data["version"] = "cut-short"
        with open(build, "w") as f:
            f.write("self.FH_BUILD = %s;\n" % json.dumps(data))
        os.remove(build + ".gz")
    return data["version"]


def kept_state(page):
    return page.evaluate("(async () => { const ks = await caches.keys(); const out = {};"
                         " for (const k of ks) out[k] = (await (await caches.open(k)).keys()).length;"
                         " return [self.FH_BUILD.version, !!document.querySelector('meta[name=fh-build-mark]'),"
                         " out]; })()")


def build_update(ctx):
    """A kept build, then the server's next one: the open page plays on the build it began with; the
    next build takes over whole once no page of the old one is open, its cache alone; an entry lost
    from the cache comes back from the network; a deploy whose files do not match its build.js is
    never kept and the build before plays on."""
    faults = []
    site = ctx.server.RequestHandlerClass.site
    work = tempfile.mkdtemp(prefix="fh-web-builds-")
    old_version = None
    with ctx.browser("build_update") as browser:
        page = browser.new_page(ctx.url("build_update"))
        try:
            page.wait_console("is kept for play without a network", ctx.timeout)
            old_version, _, kept = kept_state(page)
            # An entry lost from the cache: fetched again and put back.
            page.evaluate("caches.open('foresthunt-%s').then((c) => c.delete('foresthunt.data'))" % old_version)
            mark = len(page.console)
            page.reload()
            page.wait_console("Page: first frame", ctx.timeout, after=mark)
            if kept_state(page)[2] != kept:
                faults.append("the cache was not made whole again: %r, was %r" % (kept_state(page)[2], kept))
            new_version = another_build(site, os.path.join(work, "next"))
            ctx.serve(os.path.join(work, "next"))
            mark = len(page.console)
            page.reload()
            page.wait_console("Page: first frame", ctx.timeout, after=mark)
            state = kept_state(page)
            if state[0] != old_version or state[1]:
                faults.append("the open page mixed in the next build: %r" % state)
            waiting = page.evaluate("(async () => { for (let i = 0; i < 100; ++i) {"
                                    " const r = await navigator.serviceWorker.getRegistration();"
                                    " if (r && r.waiting) return true; await new Promise((d) => setTimeout(d, 100)); }"
                                    " return false; })()", timeout=20)
            if not waiting:
                faults.append("the next build's worker did not install beside the open page")
            page.close()
            time.sleep(2)  # the last page of the old build is gone: the next build's worker takes over
            page = browser.new_page(ctx.url("build_update_next"))
            page.wait_console("is kept for play without a network", ctx.timeout)
            state = kept_state(page)
            if state[0] != new_version or not state[1] or list(state[2]) != ["foresthunt-" + new_version]:
                faults.append("the next build did not take over whole: %r (want %s alone)" % (state, new_version))
            # A deploy cut short: its build.js names a data file the server does not hold.
            cut = another_build(site, os.path.join(work, "cut"), digest_of_data="0" * 64)
            ctx.serve(os.path.join(work, "cut"))
            page.close()
            page = browser.new_page(ctx.url("build_update_cut"))
            page.wait_console("Page: first frame", ctx.timeout)
            # The cut deploy's worker tries and fails: none is left installing or waiting.
            left = page.evaluate("(async () => { const r = await navigator.serviceWorker.getRegistration();"
                                 " await r.update().catch(() => {});"
                                 " for (let i = 0; i < 100 && r.installing; ++i) await new Promise((d) => setTimeout(d, 100));"
                                 " return [!!r.installing, !!r.waiting]; })()", timeout=20)
            state = kept_state(page)
            if left != [False, False] or list(state[2]) != ["foresthunt-" + new_version] or state[0] != new_version:
                faults.append("a deploy cut short (%s) changed what is kept: %r, worker installing/waiting %r" %
                              (cut, state, left))
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        finally:
            ctx.serve(site)
        ctx.save_console("build_update", page)
    return faults


def phone_page(ctx):
    """A landscape phone (844x390 CSS pixels at a pixel ratio of 3, touch, a notch and a home bar):
    the canvas draws at the capped ratio of 2, the safe area reaches the game in window pixels, and
    the first tap asks for full screen (landscape is asked too; a browser's refusal is quiet)."""
    faults = []
    with ctx.browser("phone_page") as browser:
        page = browser.new_page(size=(844, 390), scale=3, touch=True, mobile=True)
        insets = {"left": 47, "top": 0, "right": 47, "bottom": 21}
        try:
            page.send("Emulation.setSafeAreaInsetsOverride", {"insets": insets})
        except cdp.ProtocolError as e:
            faults.append("this Chromium cannot emulate a safe area: %s" % e)
        page.navigate(ctx.url("phone_page", "privacy_wait.script"))
        try:
            page.wait_console("Privacy notice up", ctx.timeout)
            size = page.evaluate("[canvas.width, canvas.height, canvas.clientWidth, canvas.clientHeight]")
            if size != [1688, 780, 844, 390]:
                faults.append("the canvas is %r, not 1688x780 drawn in 844x390" % size)
            want = "Safe area insets %d %d %d %d" % tuple(2 * insets[k] for k in ("left", "top", "right", "bottom"))
            if not any(want in line for line in page.console):
                faults.append("no console line %r: %r" % (want, [l for l in page.console if "Safe area" in l]))
            page.tap(422, 60)  # the title above the notice: no button there
            page.wait_console("Page: full screen", 10)
            ctx.keep("phone_page.png", page.screenshot())
        except (TimeoutError, cdp.ProtocolError) as e:
            faults.append(str(e))
        ctx.save_console("phone_page", page)
    return faults


CASES = [("pointer_lock_lost", pointer_lock_lost), ("page_hidden", page_hidden), ("two_tabs", two_tabs), ("storage_quota", storage_quota),
         ("no_webgl2", no_webgl2), ("pixel_ratio_2", pixel_ratio_2), ("offline_reload", offline_reload),
         ("app_manifest", app_manifest), ("build_update", build_update), ("loading_bar", loading_bar), ("phone_page", phone_page), ("screen_awake", screen_awake)]
