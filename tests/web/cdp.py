"""A small client of Chromium's DevTools protocol over --remote-debugging-pipe, for browser tests that
act as a person would: real mouse, key and touch events, a phone's screen, the network cut off.

Chromium reads commands on its fd 3 and writes answers and events on its fd 4, each a JSON message
ended by a NUL byte. One Browser runs one headless Chromium with its own profile; each Page is a tab
attached in flat mode (its messages carry a sessionId).

    with Browser(profile) as browser:
        page = browser.new_page(url, size=(844, 390), touch=True)
        page.wait_console("First frame shown")
        page.tap(700, 300)
        png = page.screenshot()
"""
import base64
import fcntl
import json
import os
import signal
import subprocess
import threading
import time

CHROMIUM_ARGS = ["--headless=new", "--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                 "--enable-logging=stderr", "--v=0", "--no-first-run", "--disable-extensions",
                 "--autoplay-policy=no-user-gesture-required", "--remote-debugging-pipe"]

# Keys by the name the page's KeyboardEvent.key gives: (code, Windows virtual key code).
KEYS = {"Escape": ("Escape", 27), "Tab": ("Tab", 9), "Enter": ("Enter", 13), " ": ("Space", 32),
        "w": ("KeyW", 87), "a": ("KeyA", 65), "s": ("KeyS", 83), "d": ("KeyD", 68), "r": ("KeyR", 82)}


class ProtocolError(Exception):
    pass


class Browser:
    def __init__(self, profile, args=(), log_path=None, timeout=30, prefix=()):
        """prefix: a command Chromium runs under (say, taskset to keep it and its helpers on some cores)."""
        self.timeout = timeout
        to_chrome_r, self._out = os.pipe()
        self._in, from_chrome_w = os.pipe()

        def fds():
            # Moved clear of 3 and 4 first: a pipe's own end may be one of them.
            a = fcntl.fcntl(to_chrome_r, fcntl.F_DUPFD, 10)
            b = fcntl.fcntl(from_chrome_w, fcntl.F_DUPFD, 10)
            os.dup2(a, 3)
            os.dup2(b, 4)

        self._log = open(log_path, "w") if log_path else subprocess.DEVNULL
        self.proc = subprocess.Popen(list(prefix) + ["chromium"] + CHROMIUM_ARGS + ["--user-data-dir=" + profile] + list(args) +
                                     ["about:blank"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=self._log, preexec_fn=fds, close_fds=False, start_new_session=True)
        os.close(to_chrome_r)
        os.close(from_chrome_w)
        self._lock = threading.Condition()
        self._next = 1
        self._answers = {}
        self._listeners = []  # (sessionId or None, callback(method, params))
        self._closed = False
        threading.Thread(target=self._read, daemon=True).start()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def _read(self):
        buffer = b""
        while True:
            try:
                chunk = os.read(self._in, 1 << 16)
            except OSError:
                chunk = b""
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    with self._lock:
                        self._answers[message["id"]] = message
                        self._lock.notify_all()
                else:
                    with self._lock:
                        listeners = list(self._listeners)
                    for session, callback in listeners:
                        if session is None or session == message.get("sessionId"):
                            callback(message["method"], message.get("params", {}))
        with self._lock:
            self._closed = True
            self._lock.notify_all()

    def send(self, method, params=None, session=None, timeout=None):
        """Sends a command and returns its result; a protocol error raises ProtocolError."""
        with self._lock:
            ident = self._next
            self._next += 1
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._out, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + (timeout or self.timeout)
        with self._lock:
            while ident not in self._answers:
                left = deadline - time.monotonic()
                if left <= 0 or self._closed:
                    raise ProtocolError("%s: no answer%s" % (method, " (Chromium ended)" if self._closed else ""))
                self._lock.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise ProtocolError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def listen(self, session, callback):
        with self._lock:
            self._listeners.append((session, callback))

    def new_page(self, url="about:blank", size=(1280, 720), scale=1, touch=False, mobile=False):
        """A new tab at `url` showing a page of `size` CSS pixels at device pixel ratio `scale`."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, target, session)
        page.emulate(size, scale, touch, mobile)
        if url != "about:blank":
            page.navigate(url)
        return page

    def close(self):
        if self.proc.poll() is None:
            try:
                self.send("Browser.close", timeout=5)
                self.proc.wait(10)
            except (ProtocolError, OSError, subprocess.TimeoutExpired):
                pass
        # Chromium leaves its helpers behind unless the whole group it leads is ended.
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.proc.pid, sig)
                self.proc.wait(5)
                break
            except ProcessLookupError:
                break
            except subprocess.TimeoutExpired:
                continue
        for fd in (self._in, self._out):
            try:
                os.close(fd)
            except OSError:
                pass
        if self._log is not subprocess.DEVNULL:
            self._log.close()


class Page:
    """One attached tab: commands on its session, its console lines as they come."""

    def __init__(self, browser, target, session):
        self.browser, self.target, self.session = browser, target, session
        self.console = []
        self._seen = threading.Condition()
        browser.listen(session, self._event)
        for domain in ("Runtime", "Page"):
            self.send(domain + ".enable")

    def send(self, method, params=None, timeout=None):
        return self.browser.send(method, params, self.session, timeout)

    def _event(self, method, params):
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            with self._seen:
                self.console.append(text)
                self._seen.notify_all()
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            text = "Uncaught " + str(d.get("exception", {}).get("description", d.get("text", "")))
            with self._seen:
                self.console.append(text)
                self._seen.notify_all()

    def emulate(self, size, scale=1, touch=False, mobile=False):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": size[0], "height": size[1], "deviceScaleFactor": scale, "mobile": mobile,
                   "screenWidth": size[0], "screenHeight": size[1],
                   "screenOrientation": {"type": "landscapePrimary" if size[0] >= size[1] else "portraitPrimary",
                                         "angle": 90 if size[0] >= size[1] else 0}})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": bool(touch), "maxTouchPoints": 5 if touch else 1})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.send("Page.reload", {"ignoreCache": False})

    def wait_console(self, text, timeout=60, after=0):
        """Waits for a console line holding `text` (among lines from index `after` on); returns it."""
        deadline = time.monotonic() + timeout
        with self._seen:
            while True:
                for line in self.console[after:]:
                    if text in line:
                        return line
                left = deadline - time.monotonic()
                if left <= 0:
                    raise TimeoutError("no console line with %r within %d s" % (text, timeout))
                self._seen.wait(left)

    def evaluate(self, expression, timeout=None):
        """The value of a JavaScript expression in the page (promises awaited)."""
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True}, timeout)
        if "exceptionDetails" in result:
            raise ProtocolError("evaluate %s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result.get("result", {}).get("value")

    def screenshot(self):
        return base64.b64decode(self.send("Page.captureScreenshot", {"format": "png"})["data"])

    # ---- Input, as the browser's own events ----
    def mouse(self, kind, x, y, button="none", buttons=0, clicks=0):
        self.send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": button, "buttons": buttons,
                                               "clickCount": clicks, "pointerType": "mouse"})

    def click(self, x, y, hold=0.05):
        self.mouse("mouseMoved", x, y)
        self.mouse("mousePressed", x, y, "left", 1, 1)
        time.sleep(hold)
        self.mouse("mouseReleased", x, y, "left", 0, 1)

    def move_mouse(self, x, y):
        self.mouse("mouseMoved", x, y)

    def key(self, name, hold=0.05):
        code, vk = KEYS.get(name, (name, 0))
        common = {"key": name, "code": code, "windowsVirtualKeyCode": vk, "nativeVirtualKeyCode": vk}
        self.send("Input.dispatchKeyEvent", dict(common, type="rawKeyDown"))
        time.sleep(hold)
        self.send("Input.dispatchKeyEvent", dict(common, type="keyUp"))

    def touch(self, kind, points):
        """kind: touchStart, touchMove, touchEnd or touchCancel; points: [(x, y, id), ...] down now."""
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [
            {"x": x, "y": y, "id": i, "radiusX": 4, "radiusY": 4, "force": 1} for x, y, i in points]})

    def tap(self, x, y, hold=0.08):
        self.touch("touchStart", [(x, y, 0)])
        time.sleep(hold)
        self.touch("touchEnd", [])

    # ---- The page's surroundings ----
    def offline(self, on):
        self.send("Network.enable")
        self.send("Network.emulateNetworkConditions", {"offline": bool(on), "latency": 0, "downloadThroughput": -1,
                                                       "uploadThroughput": -1})

    def throttle(self, bits_per_second, latency_ms=0):
        self.send("Network.enable")
        self.send("Network.emulateNetworkConditions", {"offline": False, "latency": latency_ms,
                                                       "downloadThroughput": bits_per_second / 8,
                                                       "uploadThroughput": bits_per_second / 8})

    def close(self):
        try:
            self.browser.send("Target.closeTarget", {"targetId": self.target})
        except ProtocolError:
            pass
