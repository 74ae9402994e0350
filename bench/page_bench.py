#!/usr/bin/env python3
"""The page as a phone player gets it: what it sends, how soon its first frame comes, its frame
against the desktop's on the same software path and size, and the renderer's memory in a level.
Each figure with a target is the median of --runs runs taken in turn, with the spread, and MET or
NOT MET.

Usage: bench/page_bench.py [--site build-web/web] [--against OTHER_SITE] [--desktop build/src/foresthunt]
                           [--runs 5] [--cores 0,1] [--host-cores] [--chromium-args A,B]
                           [--only weight,first,frame[,calls]]
  --against  another build's site (say, the one before a change), measured in turn with --site
  weight  every file the page loads on a cold visit, as sent (bytes on the wire) and as built
  first   the first frame after a load from a cold cache and after a reload from the offline cache
          (the service worker), unthrottled and at 10 Mbit/s (Chromium's throttling over DevTools)
  frame   tests/web/frame_cost.script in the page (SwiftShader) and in the desktop game under Xvfb
          (Mesa's software renderer) at 1280x720, in turn; the renderer's peak resident memory
          with the page in that level
  calls   (a diagnosis, no target) the WebGL context's attributes and the WebGL calls a frame in
          that level, read-backs and waits first
Chromium and the desktop game run on --cores (two, as a phone's big cores; both sides the same).
Chromium is told the machine has as many cores as it may run on (bench/page_cores.c, preloaded), as
Mesa on the desktop counts them itself: else SwiftShader starts a worker for each of the machine's
cores and time-slices them on the two. --host-cores leaves it the machine's count; --chromium-args adds
Chromium flags (say, --disable-gpu-compositing) to the tests' own.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import urllib.parse

sys.dont_write_bytecode = True
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TESTS = os.path.join(ROOT, "tests", "web")
sys.path.insert(0, TESTS)
import cdp  # noqa: E402
import webserver  # noqa: E402

MB = 1e6
SLOW_LINE = 10e6  # bits per second
COST = re.compile(r"Frame cost over (\d+) frames at (\d+)x(\d+): median ([\d.]+) ms, slowest ([\d.]+) ms")
FIRST = re.compile(r"first frame (\d+) ms after the page began loading")


def verdict(ok):
    return "MET" if ok else "NOT MET"


def spread(values, unit="", digits=1):
    med = statistics.median(values)
    f = "%%.%df%s" % (digits, unit)
    return med, "%s (%s-%s, %d runs)" % (f % med, f % min(values), f % max(values), len(values))


class Site:
    def __init__(self, label, folder):
        self.label, self.folder = label, folder
        self.server, self.runs = webserver.start(folder, TESTS)
        self.base = "http://127.0.0.1:%d" % self.server.server_address[1]

    def url(self, run, script=None):
        q = [("report", "/report/" + run)]
        if script:
            q.insert(0, ("script", "/tests/" + script))
        return self.base + "/?" + urllib.parse.urlencode(q)


class Bench:
    def __init__(self, opts):
        self.opts = opts
        self.sites = [Site("", opts.site)]
        if opts.against:
            self.sites = [Site("against", opts.against), Site("this", opts.site)]
        self.scratch = tempfile.mkdtemp(prefix="fh-page-bench-")
        self.pin = ["taskset", "-c", opts.cores] if opts.cores else []
        self.browser_pin = self.pin + self.core_count_shim() if opts.cores and not opts.host_cores else self.pin

    def core_count_shim(self):
        """The preload that makes a program's count of the machine's cores the count it may run on."""
        lib = os.path.join(self.scratch, "page_cores.so")
        src = os.path.join(ROOT, "bench", "page_cores.c")
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", lib, src, "-ldl"], check=True)
        return ["env", "LD_PRELOAD=" + lib]

    def close(self):
        for site in self.sites:
            site.server.shutdown()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def browser(self):
        profile = tempfile.mkdtemp(prefix="profile-", dir=self.scratch)
        # Its helpers (renderers, the GPU process) inherit the cores.
        extra = [a for a in (self.opts.chromium_args or "").split(",") if a]
        return cdp.Browser(profile, args=extra, timeout=60, prefix=self.browser_pin)

    def tag(self, site):
        return " [%s]" % site.label if site.label else ""

    # ---- What a cold visit sends ----
    def weight(self):
        for site in self.sites:
            self.weight_of(site)

    def weight_of(self, site):
        with self.browser() as browser:
            page = browser.new_page()
            got = {}

            def on(method, params):
                rid = params.get("requestId")
                if method == "Network.responseReceived":
                    r = params["response"]
                    headers = {k.lower(): v for k, v in r.get("headers", {}).items()}
                    got[rid] = {"url": r["url"], "encoding": headers.get("content-encoding", ""), "sent": 0}
                elif method == "Network.loadingFinished" and rid in got:
                    got[rid]["sent"] = params["encodedDataLength"]

            browser.listen(page.session, on)
            page.send("Network.enable")
            page.send("Network.setCacheDisabled", {"cacheDisabled": True})
            page.navigate(site.url("weight"))
            page.wait_console("Page: first frame", 120)
            time.sleep(1)
        print("The page on a cold visit, up to its first frame%s:" % self.tag(site))
        sent = plain = 0
        for r in sorted(got.values(), key=lambda r: -r["sent"]):
            name = urllib.parse.urlsplit(r["url"]).path.lstrip("/") or "index.html"
            path = os.path.join(site.folder, name)
            size = os.path.getsize(path) if os.path.isfile(path) else r["sent"]
            sent += r["sent"]
            plain += size
            print("  %-24s %9d bytes sent (%s), %9d as built" % (name, r["sent"], r["encoding"] or "plain", size))
        print("  %-24s %9d bytes sent,        %9d as built" % ("in all", sent, plain))
        print("page sent%s: %.2f MB (%.2f MB as built)  target <= 3.00 MB: %s" % (
            self.tag(site), sent / MB, plain / MB, verdict(sent <= 3 * MB)))

    # ---- The first frame, cold and from the offline cache ----
    def first_frames(self, site, throttle):
        """(cold ms, cached ms) of one browser with a new profile: a first visit, then a reload once the
        service worker keeps the build."""
        with self.browser() as browser:
            page = browser.new_page()
            page.send("Network.enable")
            if throttle:
                page.throttle(throttle)
            page.navigate(site.url("first"))
            cold = int(FIRST.search(page.wait_console("Page: first frame", 180)).group(1))
            page.wait_console("is kept for play without a network", 180)
            mark = len(page.console)
            page.reload()
            cached = int(FIRST.search(page.wait_console("Page: first frame", 180, after=mark)).group(1))
        return cold, cached

    def first(self):
        got = {}
        for _ in range(self.opts.runs):
            for site in self.sites:
                for name, throttle in (("unthrottled", 0), ("10 Mbit/s", SLOW_LINE)):
                    cold, cached = self.first_frames(site, throttle)
                    got.setdefault((site.label, "cold", name), []).append(cold)
                    got.setdefault((site.label, "cached", name), []).append(cached)
        for load, limit in (("cold", 10000), ("cached", 1000)):
            for site in self.sites:
                for name in ("unthrottled", "10 Mbit/s"):
                    med, text = spread(got[(site.label, load, name)], " ms", 0)
                    judged = load == "cached" or name != "unthrottled"
                    tail = "  target <= %d ms: %s" % (limit, verdict(med <= limit)) if judged else ""
                    where = "from a cold cache" if load == "cold" else "reloaded from the offline cache"
                    print("first frame%s %-31s %-11s: %s%s" % (self.tag(site), where + ",", name, text, tail))

    # ---- The frame against the desktop's, and the page's memory in the level ----
    def page_frame(self, site, run):
        with self.browser() as browser:
            page = browser.new_page(site.url(run, "frame_cost.script"))
            page.wait_console("Timing the frames", 300)
            before = cpu_by_kind(browser)
            line = page.wait_console("Frame cost over", 300)
            after = cpu_by_kind(browser)
            played = page.evaluate(AS_PLAYED, 30) or 0
            memory = {}
            for pid in group_pids(browser.proc.pid):
                kind = process_type(pid)
                memory[kind] = max(memory.get(kind, 0), status_kb(pid, "VmHWM"))
            heap = page.evaluate("Module.HEAP8 ? Module.HEAP8.length : 0") or 0
        m = COST.search(line)
        if (m.group(2), m.group(3)) != ("1280", "720"):
            raise RuntimeError("the page's frame was timed at %sx%s, not 1280x720" % (m.group(2), m.group(3)))
        frames = int(m.group(1))
        cpu = {k: 1000 * (v - before.get(k, 0)) / frames for k, v in after.items()}
        return float(m.group(4)), memory, heap, played, cpu

    def desktop_frame(self):
        data = tempfile.mkdtemp(prefix="desktop-", dir=self.scratch)
        cmd = self.pin + ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", os.path.abspath(self.opts.desktop),
                          "--data-dir", data, "--script", os.path.join(TESTS, "frame_cost.script")]
        out = subprocess.run(cmd, cwd=data, capture_output=True, text=True, timeout=300).stdout
        m = COST.search(out)
        if not m or (m.group(2), m.group(3)) != ("1280", "720"):
            raise RuntimeError("the desktop game printed no frame cost at 1280x720:\n" + out[-2000:])
        return float(m.group(4))

    def frame(self):
        desktop, got = [], {}
        for i in range(self.opts.runs):
            for site in self.sites:
                ms, memory, heap, played, cpu = self.page_frame(site, "frame%d" % i)
                g = got.setdefault(site.label, {"page": [], "played": [], "renderer": [], "gpu": [], "heap": [],
                                                "gpu cpu": [], "renderer cpu": []})
                g["page"].append(ms)
                g["played"].append(played)
                g["gpu cpu"].append(cpu.get("gpu-process", 0))
                g["renderer cpu"].append(cpu.get("renderer", 0))
                g["renderer"].append(memory.get("renderer", 0) / 1024)
                g["gpu"].append(memory.get("gpu-process", 0) / 1024)
                g["heap"].append(heap / 2**20)
            desktop.append(self.desktop_frame())
        print("frame at 1280x720, the desktop (Mesa, Xvfb):    %s" % spread(desktop, " ms")[1])
        for site in self.sites:
            g = got[site.label]
            pm, pt = spread(g["page"], " ms")
            print("frame at 1280x720, the page (SwiftShader)%s: %s  target <= 33.3 ms (30 fps): %s" % (
                self.tag(site), pt, verdict(pm <= 1000 / 30)))
            print("frames a second in the page as played (no read-back)%s: %s" % (
                self.tag(site), spread(g["played"], " fps")[1]))
            # CPU time is what a shared machine's other work disturbs least.
            print("CPU a timed frame%s: GPU process %s, renderer %s" % (
                self.tag(site), spread(g["gpu cpu"], " ms")[1], spread(g["renderer cpu"], " ms")[1]))
            # Each page run against the desktop run of its own round.
            rm, rt = spread([p / d for p, d in zip(g["page"], desktop)], "x", 2)
            print("page frame / desktop frame%s: %s  target <= 2.00x: %s" % (self.tag(site), rt, verdict(rm <= 2)))
        for site in self.sites:
            g = got[site.label]
            print("the page in a level%s: WebAssembly heap %s; GPU process peak resident %s" % (
                self.tag(site), spread(g["heap"], " MB")[1], spread(g["gpu"], " MB", 0)[1]))
            mm, mt = spread(g["renderer"], " MB", 0)
            print("page renderer peak resident in a level%s: %s  target <= 256 MB: %s" % (
                self.tag(site), mt, verdict(mm <= 256)))


# The game's frames a second in the level just after the timed frames, as played: nothing waits for the
# GPU process then, so the page's and the GPU process's work overlap as they do for a player. The game
# clears once a frame it draws.
AS_PLAYED = """new Promise((done) => {
  const gl = GL.currentContext.GLctx, clear = gl.clear.bind(gl);
  let n = 0, first = 0, last = 0;
  gl.clear = (m) => { last = performance.now(); if (!n++) first = last; clear(m); };
  setTimeout(() => done(n > 1 ? 1000 * (n - 1) / (last - first) : 0), 2500);
})"""


# Counts the WebGL calls the game makes and the page's frames, from the moment the game has a context.
COUNT_CALLS = """(() => {
  const gl = GL.currentContext && GL.currentContext.GLctx;
  if (!gl || gl.fhCounted) return !!gl;
  gl.fhCounted = true;
  self.fhCalls = {};
  self.fhFrames = 0;
  const tick = () => { self.fhFrames++; requestAnimationFrame(tick); };
  requestAnimationFrame(tick);
  for (const name in gl) {
    if (typeof gl[name] !== 'function') continue;
    const real = gl[name].bind(gl);
    gl[name] = (...a) => { self.fhCalls[name] = (self.fhCalls[name] || 0) + 1; return real(...a); };
  }
  return true;
})()"""
SNAPSHOT = "JSON.stringify({frames: self.fhFrames || 0, calls: self.fhCalls || {}})"


def calls(bench):
    """What the page asks of WebGL a frame while frame_cost.script times the level (a diagnosis; no
    target): the context's attributes, and each call's count a frame over the timed frames' last
    second or so, read-backs and synchronisation first."""
    import json
    site = bench.sites[-1]
    with bench.browser() as browser:
        page = browser.new_page(site.url("calls", "frame_cost.script"))
        deadline = time.monotonic() + 120
        while not page.evaluate("typeof GL != 'undefined' && " + COUNT_CALLS):
            if time.monotonic() > deadline:
                raise RuntimeError("the game made no WebGL context")
            time.sleep(0.2)
        attributes = page.evaluate("GL.currentContext.GLctx.getContextAttributes()")
        snaps = []

        def snapshot():
            snap = json.loads(page.evaluate(SNAPSHOT))
            snap["cpu"] = cpu_by_kind(browser)
            return snap

        while not any("Frame cost over" in line for line in page.console):
            snaps.append(snapshot())
            time.sleep(1)
        snaps.append(snapshot())
        size = page.evaluate("[GL.currentContext.GLctx.drawingBufferWidth, GL.currentContext.GLctx.drawingBufferHeight,"
                             " devicePixelRatio]")
    a, b = snaps[-3], snaps[-1]
    # The game clears once a frame it draws; the page's animation frames may outnumber them.
    frames = max(1, b["calls"].get("clear", 0) - a["calls"].get("clear", 0))
    print("WebGL context: %s; drawing buffer %dx%d at device pixel ratio %s" % (
        json.dumps(attributes, sort_keys=True), size[0], size[1], size[2]))
    print("CPU a game frame by Chromium's process: " + ", ".join(
        "%s %.1f ms" % (k, 1000 * (v - a["cpu"].get(k, 0)) / frames) for k, v in sorted(b["cpu"].items())))
    per = {k: (v - a["calls"].get(k, 0)) / frames for k, v in b["calls"].items()}
    sync = ("finish", "flush", "readPixels", "getError", "getParameter", "getProgramParameter", "getShaderParameter",
            "getUniformLocation", "getAttribLocation", "checkFramebufferStatus", "clientWaitSync", "fenceSync",
            "getBufferSubData", "getExtension", "getSupportedExtensions")
    print("WebGL calls a game frame over %d frames (%d animation frames; read-backs and waits first):" % (
        frames, b["frames"] - a["frames"]))
    for name in sorted(per, key=lambda k: (k not in sync, -per[k])):
        if per[name] > 0:
            print("  %-28s %8.1f%s" % (name, per[name], "  (waits for the GPU process)" if name in sync else ""))


def cpu_by_kind(browser):
    """The CPU seconds each kind of Chromium's processes has used so far."""
    got = {}
    for pid in group_pids(browser.proc.pid):
        kind = process_type(pid)
        got[kind] = got.get(kind, 0) + cpu_seconds(pid)
    return got


def group_pids(leader):
    """Chromium's helpers: every process descended from it (its zygotes start renderers)."""
    parent = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % name) as f:
                parent[int(name)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, IndexError, ValueError):
            pass
    found, todo = [], [leader]
    while todo:
        pid = todo.pop()
        kids = [p for p, pp in parent.items() if pp == pid]
        found += kids
        todo += kids
    return found


def process_type(pid):
    try:
        with open("/proc/%d/cmdline" % pid, "rb") as f:
            args = f.read().split(b"\0")
    except OSError:
        return "gone"
    # Chromium rewrites its helpers' command lines into one string.
    m = re.search(rb"--type=([\w-]+)", b" ".join(args))
    return m.group(1).decode() if m else "browser"


def cpu_seconds(pid):
    """The user and system time a process has used so far."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except (OSError, IndexError, ValueError):
        return 0.0


def status_kb(pid, key):
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--site", default=os.path.join(ROOT, "build-web", "web"))
    parser.add_argument("--against")
    parser.add_argument("--desktop", default=os.path.join(ROOT, "build", "src", "foresthunt"))
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--cores", default=os.environ.get("CORES", "0,1"))
    parser.add_argument("--host-cores", action="store_true",
                        help="let Chromium see all of the machine's cores, not only --cores")
    parser.add_argument("--chromium-args", help="Chromium flags to add, comma-separated")
    parser.add_argument("--only", default="weight,first,frame")
    opts = parser.parse_args()
    bench = Bench(opts)
    try:
        for part in opts.only.split(","):
            {"weight": bench.weight, "first": bench.first, "frame": bench.frame,
             "calls": lambda: calls(bench)}[part]()
    finally:
        bench.close()


if __name__ == "__main__":
    main()
