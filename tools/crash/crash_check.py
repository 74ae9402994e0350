#!/usr/bin/env python3
"""Crash consistency of the player's progress: kills the game (SIGKILL) at random moments while it makes
the changes that must be all or nothing, then checks what the store on disk holds.

progress.script makes them one after another (the first-play grant, purchases, free-cash rewards, the
settings panel, won levels, the next-level action) and prints "STEP n" once change n has been made.
Unkilled runs cut after each step give the state after every step. A killed run's store must equal one
of them, and one no older than the last step the game acknowledged; anything else is a change torn in
two, named by what was torn:

  cash paid without its gun      a purchase's payment kept, its gun lost
  gun without its cash           a purchase's gun kept, its payment lost
  Completed without its reward   a won level marked "Completed" with its cash unpaid
  record torn from its result    a won level's hunt record kept without its result, or the other way
  other torn change              any other step kept in part (grant, reward, settings, next level)
  acknowledged change lost       the store is older than a step the game said was made
  unexplained state              none of the above

The seed fixes the steps and the moments chosen; the moments themselves land where the machine's
timing puts them, so two batches of one seed kill at the same offsets, not at the same instructions.
Exit status 1 when any round breaks an invariant.
"""
import argparse
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "progress.script")
LEVELS = os.path.join(HERE, "levels.json")

INVARIANTS = [
    "cash paid without its gun",
    "gun without its cash",
    "Completed without its reward",
    "record torn from its result",
    "other torn change",
    "acknowledged change lost",
    "unexplained state",
]


def read_store(data):
    path = os.path.join(data, "prefs.sqlite")
    if not os.path.exists(path):
        return {}
    # Opening replays a committed log as the game's next start would.
    db = sqlite3.connect(path)
    try:
        return dict(db.execute("SELECT key, value FROM prefs").fetchall())
    except sqlite3.DatabaseError as e:
        return {"<unreadable>": str(e)}
    finally:
        db.close()


def step_lines(script):
    """The script's lines and, for each step n, the index of its "log STEP n" line."""
    lines = open(script).read().splitlines()
    steps = {}
    for i, l in enumerate(lines):
        parts = l.split()
        if len(parts) >= 3 and parts[0] == "log" and parts[1] == "STEP":
            steps[int(parts[2])] = (i, " ".join(parts[3:]))
    return lines, steps


def command(args, data, script):
    return [args.binary, "--headless", "--content", args.content, "--data-dir", data, "--levels", LEVELS,
            "--script", script]


def run_to_end(args, data, script):
    """Runs unkilled; the wall time at which each STEP line arrived."""
    start = time.monotonic()
    p = subprocess.Popen(command(args, data, script), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    seen = {}
    for line in p.stdout:
        if line.startswith("STEP "):
            seen[int(line.split()[1])] = time.monotonic() - start
    p.wait()
    return p.returncode, seen


def calibrate(args, work):
    lines, steps = step_lines(SCRIPT)
    states = []
    for n in sorted(steps):
        cut = os.path.join(work, f"cut{n}.script")
        with open(cut, "w") as f:
            f.write("\n".join(lines[: steps[n][0] + 1] + ["quit"]) + "\n")
        data = os.path.join(work, f"cut{n}")
        code, seen = run_to_end(args, data, cut)
        if code != 0 or n not in seen:
            sys.exit(f"crash check: the unkilled run to step {n} failed (exit {code})")
        states.append(read_store(data))
    # Twice to the end: the steps' timings, and a check that a run is repeatable.
    timings = []
    for i in range(2):
        data = os.path.join(work, f"full{i}")
        code, seen = run_to_end(args, data, SCRIPT)
        if code != 0 or len(seen) != len(steps):
            sys.exit(f"crash check: the unkilled full run failed (exit {code})")
        if read_store(data) != states[-1]:
            sys.exit("crash check: two unkilled runs end with different stores; the script is not repeatable")
        timings.append(seen)
    names = [steps[n][1] for n in sorted(steps)]
    return states, names, timings


def is_record_key(key):
    """The hunt record's keys, written in the won level's transaction beside its result."""
    return key.startswith("Hunt") or key.endswith("MostHeadshots")


def kind(name):
    for k in ("purchase", "won", "grant", "browse", "free cash", "settings", "next level"):
        if k in name:
            return k
    return name


def classify(found, states, names, acked):
    keys = set().union(*states)
    view = {k: found.get(k) for k in keys}
    views = [{k: s.get(k) for k in keys} for s in states]
    for j, v in enumerate(views):
        if v == view:
            return "acknowledged change lost" if j < acked else None
    for j in range(len(views) - 1):
        before, after = views[j], views[j + 1]
        changed = [k for k in keys if before[k] != after[k]]
        if any(view[k] != before[k] for k in keys if k not in changed):
            continue
        if not all(view[k] in (before[k], after[k]) for k in changed):
            continue
        new = {k for k in changed if view[k] == after[k]}
        what = kind(names[j + 1])
        cash = "PlayerTotalCash" in new
        if what == "purchase":
            gun_keys = [k for k in changed if k.startswith("SetGun")]
            gun = any(k in new for k in gun_keys)
            if cash and not gun:
                return "cash paid without its gun"
            if gun and not cash:
                return "gun without its cash"
        if what == "won" and not cash and any(k.endswith("CompleteStatus") for k in new):
            return "Completed without its reward"
        if what == "won":
            record = [k for k in changed if is_record_key(k)]
            result = [k for k in changed if not is_record_key(k)]
            if record and result and any(k in new for k in record) != any(k in new for k in result):
                return "record torn from its result"
        if j + 1 <= acked:
            return "acknowledged change lost"
        return "other torn change"
    return "unexplained state"


def one_round(args, work, n, rng_seed, states, names, timings):
    rng = random.Random(rng_seed)
    steps = len(names)
    target = rng.randrange(1, steps)  # the change being made when the kill comes
    # The step's own time, a little beyond: a kill may land just after the acknowledgement too.
    span = max(t[target] - t[target - 1] for t in timings)
    delay = rng.uniform(0, span * 1.25)
    data = os.path.join(work, f"round{n}")
    p = subprocess.Popen(command(args, data, SCRIPT), stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    acked = -1
    out = []
    for line in p.stdout:
        out.append(line)
        if line.startswith("STEP "):
            acked = int(line.split()[1])
            if acked == target - 1:
                break
    end = time.monotonic() + delay
    while time.monotonic() < end:
        pass  # sleep() wakes too late for the sub-millisecond moments that matter here
    p.send_signal(signal.SIGKILL)
    rest, _ = p.communicate()
    out.append(rest)
    for line in rest.splitlines():
        if line.startswith("STEP "):
            acked = max(acked, int(line.split()[1]))
    found = read_store(data)
    verdict = classify(found, states, names, acked)
    if verdict and args.keep:
        dest = os.path.join(args.keep, f"round{n}")
        shutil.copytree(data, dest, dirs_exist_ok=True)
        with open(os.path.join(dest, "output.txt"), "w") as f:
            f.write("".join(out))
    shutil.rmtree(data, ignore_errors=True)
    return target, verdict


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", required=True)
    ap.add_argument("--content", required=True, help="the game's content folder")
    ap.add_argument("--rounds", type=int, default=40)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--keep", help="a folder for the store and output of every round that breaks an invariant")
    args = ap.parse_args()
    args.binary = os.path.abspath(args.binary)
    args.content = os.path.abspath(args.content)
    started = time.monotonic()
    # On the disk the game would use, not tmpfs: the commits' fsyncs are part of the timing.
    work = tempfile.mkdtemp(prefix="fh-crash-", dir=os.environ.get("FH_CRASH_DIR"))
    try:
        states, names, timings = calibrate(args, work)
        rng = random.Random(args.seed)
        seeds = [rng.getrandbits(64) for _ in range(args.rounds)]
        with ThreadPoolExecutor(max_workers=args.jobs) as pool:
            results = list(pool.map(lambda i: one_round(args, work, i, seeds[i], states, names, timings),
                                    range(args.rounds)))
    finally:
        shutil.rmtree(work, ignore_errors=True)
    per_kind = {}
    counts = {k: 0 for k in INVARIANTS}
    for target, verdict in results:
        per_kind.setdefault(kind(names[target]), [0, 0])[0] += 1
        if verdict:
            counts[verdict] += 1
            per_kind[kind(names[target])][1] += 1
    print(f"crash check: {args.rounds} rounds (seed {args.seed}), {len(names) - 1} steps, "
          f"{time.monotonic() - started:.1f} s")
    for k, (killed, broken) in sorted(per_kind.items()):
        print(f"  killed during {k}: {killed} rounds, {broken} broken")
    for k in INVARIANTS:
        print(f"  {k}: {counts[k]}")
    bad = sum(counts.values())
    print(f"crash check: {'OK' if bad == 0 else 'FAILED'}, {bad} rounds break an invariant")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
