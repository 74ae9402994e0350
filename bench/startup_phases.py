#!/usr/bin/env python3
"""Start to first frame, phase by phase: runs the game under Xvfb with FH_STARTUP_PHASES set, a few
times with a warm shader cache and a few with none (MESA_SHADER_CACHE_DISABLE), and prints each
phase's median duration with its spread. "exec" is the time from the program's exec to main (the
dynamic loader and static initialisers); every other phase ends at the mark of that name.

Usage: bench/startup_phases.py [BUILD_DIR] [--against OTHER_BUILD_DIR] [--runs N] [--cores LIST] [--fresh-data]
With --against the two builds take turns, run by run, so that both see the same load.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile

# Stamps the steady clock just before exec, then becomes the game: the gap to "main" is the loader's.
LAUNCHER = (
    "import os, sys, time\n"
    "sys.stderr.write('phase exec-start 0 %.3f\\n' % (time.clock_gettime(time.CLOCK_MONOTONIC) * 1000))\n"
    "sys.stderr.flush()\n"
    "os.execv(sys.argv[1], sys.argv[1:])\n"
)


def run_once(game, data, cores, cold):
    env = dict(os.environ, FH_STARTUP_PHASES="1")
    if cold:
        env["MESA_SHADER_CACHE_DISABLE"] = "true"
    else:
        env.pop("MESA_SHADER_CACHE_DISABLE", None)
    cmd = ["taskset", "-c", cores, "xvfb-run", "-a", "-s", "-screen 0 1280x720x24",
           sys.executable, "-c", LAUNCHER, game, "--data-dir", data, "--seconds", "0.5"]
    out = subprocess.run(cmd, env=env, capture_output=True, text=True, check=False)
    marks = []
    for line in out.stderr.splitlines():
        parts = line.split()
        if len(parts) == 4 and parts[0] == "phase":
            marks.append((parts[1], float(parts[3])))
    shown = None
    for line in out.stdout.splitlines():
        if line.startswith("First frame shown"):
            shown = float(line.split()[3])
    if len(marks) < 2 or shown is None:
        sys.exit("no phase marks from the game:\n" + out.stdout + out.stderr)
    phases = {}
    for (_, before), (name, at) in zip(marks, marks[1:]):
        phases["exec" if name == "main" else name] = at - before
    phases["total from exec"] = marks[-1][1] - marks[0][1]
    phases["First frame shown (log)"] = shown
    return phases


def report(label, runs):
    names = []
    for r in runs:
        names += [n for n in r if n not in names]
    print(label)
    for name in names:
        values = sorted(r.get(name, 0.0) for r in runs)
        print(f"  {name:26s} {statistics.median(values):7.1f}  {values[0]:7.1f}-{values[-1]:.1f}")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser()
    ap.add_argument("build", nargs="?", default=os.path.join(root, "build-release"))
    ap.add_argument("--against", help="another build, run in turn with this one")
    ap.add_argument("--runs", type=int, default=7)
    ap.add_argument("--cores", default="0,1")
    ap.add_argument("--fresh-data", action="store_true", help="a new data folder (no store yet) each run")
    args = ap.parse_args()
    builds = [args.build] + ([args.against] if args.against else [])
    games = [os.path.join(b, "src", "foresthunt") for b in builds]
    with tempfile.TemporaryDirectory() as keep:
        stores = []
        for i, game in enumerate(games):
            # One run first so the store exists and the shader cache holds this build's programs.
            stores.append(os.path.join(keep, str(i)))
            run_once(game, stores[i], args.cores, cold=False)
        for cold in (False, True):
            runs = [[] for _ in games]
            for _ in range(args.runs):
                for i, game in enumerate(games):
                    if args.fresh_data:
                        with tempfile.TemporaryDirectory() as fresh:
                            runs[i].append(run_once(game, fresh, args.cores, cold))
                    else:
                        runs[i].append(run_once(game, stores[i], args.cores, cold))
            for build, r in zip(builds, runs):
                report(f"{build}: {'cold' if cold else 'warm'} shader cache, {args.runs} runs on cores "
                       f"{args.cores}{', a new store each run' if args.fresh_data else ''} (ms: median, min-max)", r)


if __name__ == "__main__":
    main()
