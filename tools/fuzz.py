#!/usr/bin/env python3
"""Mutation fuzzer for Forest Hunt's data files and scripts.

From each shipped data file (data/*.json) and from the script commands the README lists, it makes
mutants -- truncated text, deleted and duplicated keys, wrong types, huge, negative, fractional and
non-finite numbers, deep nesting, long strings, control characters, folders, fifos and missing files
-- and runs the real binary headless on each with a timeout. A run fails when it dies by a signal,
prints a sanitizer report, times out, or ends in an unclear way: exit 3 without exactly one error line
naming the file, exit 1 or 2 without an error line, or any other exit code.

    tools/fuzz.py --binary build/src/foresthunt --count 2000            # a long run, every kind
    tools/fuzz.py --binary build-asan/src/foresthunt --count 300 --seed 1 # the CI batch

Failing mutants are kept under --keep (default fuzz-failures/) with the command that reproduces them.
"""

import argparse
import collections
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Each data file, the option that points the game at another copy, and the script that makes the game
# read it (the level select and the level for content; start-up, where the ads settings are read, for
# the rest).
PLAY = "load-scene Gamesscene\nframes 2\nload-scene Gameplay\nframes 2\npress Game_UI_Main.OnCLickLevelStart\nwait 3\nquit\n"
KINDS = {
    "levels": ("levels.json", "--levels", PLAY),
    "creatures": ("creatures.json", "--creatures", PLAY),
    "items": ("items.json", "--items", PLAY),
    "guns": ("guns.json", "--guns", PLAY),
    "ads": ("ads.json", "--ads", "wait 3\nquit\n"),
    "adplan": ("adplan.json", "--ad-plan", "wait 6\n" + PLAY),
    "settings": ("settings.json", "--settings", "wait 1\nquit\n"),
}
# Other data files the game reads, once they exist (links and remote settings of the menus).
OPTIONAL_KINDS = {
    "links": ("links.json", "--links", "wait 3\nquit\n"),
    "sheet": ("sheet.json", "--sheet", "wait 3\nquit\n"),
}

HUGE = ["1e39", "1e308", "1e400", "-1e400", "2147483648", "-2147483649", "4294967296", "9223372036854775808",
        "18446744073709551616", "1e10", "1e11", "3e9", "16777216", "1e7", "1e300"]
NONFINITE = ["NaN", "Infinity", "-Infinity", "nan", "inf"]
SANITIZER = re.compile(r"runtime error:|AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|"
                       r"terminate called|Assertion .* failed")


class Raw(str):
    """A JSON token written as it is (numbers beyond what Python's json writes, NaN)."""


def dump(value):
    """JSON text of a value holding Raw tokens and (key, value) lists for duplicated keys."""
    if isinstance(value, Raw):
        return str(value)
    if isinstance(value, DupObject):
        return "{" + ", ".join(json.dumps(k) + ": " + dump(v) for k, v in value.items) + "}"
    if isinstance(value, dict):
        return "{" + ", ".join(json.dumps(k) + ": " + dump(v) for k, v in value.items()) + "}"
    if isinstance(value, list):
        return "[" + ", ".join(dump(v) for v in value) + "]"
    return json.dumps(value, ensure_ascii=False)


class DupObject:
    def __init__(self, items):
        self.items = items


def paths(value, prefix=()):
    """Every place in a document, as a tuple of keys and indices."""
    out = [prefix]
    if isinstance(value, dict):
        for k, v in value.items():
            out += paths(v, prefix + (k,))
    elif isinstance(value, list):
        for i, v in enumerate(value):
            out += paths(v, prefix + (i,))
    return out


def get(doc, path):
    for step in path:
        doc = doc[step]
    return doc


def put(doc, path, value):
    if not path:
        return value
    get(doc, path[:-1])[path[-1]] = value
    return doc


def nested(depth):
    return Raw("[" * depth + "]" * depth)


def plausible(rng, v):
    """A value of the same type that the readers may accept, so the game plays on odd content."""
    if isinstance(v, bool):
        return not v
    if isinstance(v, int):
        return rng.choice([0, 1, v * 2, v // 2, v * 10, v + 1])
    if isinstance(v, float):
        return rng.choice([0.0, v * 0.5, v * 2.0, v * 10.0, v + 0.25])
    if isinstance(v, str):
        return rng.choice(["", v + v, v.upper(), v[: len(v) // 2]])
    return v


def mutate_value(rng, v):
    """One bad (or odd but plausible) value in place of v."""
    if rng.random() < 0.3:
        return plausible(rng, v)
    choice = rng.randrange(9)
    if choice == 0:
        return Raw(rng.choice(HUGE))
    if choice == 1:
        return -v if isinstance(v, (int, float)) and not isinstance(v, bool) and v else Raw("-1e9")
    if choice == 2:
        return (v + 0.5) if isinstance(v, (int, float)) and not isinstance(v, bool) else 2.5
    if choice == 3:
        return Raw(rng.choice(NONFINITE))
    if choice == 4:
        return rng.choice(["text", [], {}, None, True, 0, [1, 2], {"x": 1}])
    if choice == 5:
        return nested(rng.choice([300, 10000, 100000]))
    if choice == 6:
        return "x" * rng.choice([81, 5000, 200000])
    if choice == 7:
        return "".join(chr(rng.randrange(32)) for _ in range(rng.randrange(1, 40))) + "end"
    return Raw('"raw \x01\x02 control\x1f"')


def mutate_doc(rng, doc):
    """One structural or value change somewhere in the document."""
    where = rng.choice(paths(doc))
    target = get(doc, where)
    op = rng.randrange(6)
    if op == 0 and isinstance(target, dict) and target:
        del target[rng.choice(list(target))]
        return doc
    if op == 1 and isinstance(target, dict) and target:
        items = list(target.items())
        k, v = rng.choice(items)
        items.append((k, mutate_value(rng, v)))
        return put(doc, where, DupObject(items))
    if op == 2 and isinstance(target, list) and target:
        # A list grown past any sane count.
        return put(doc, where, target + [rng.choice(target)] * rng.choice([1, 1001, 12000]))
    if op == 3 and isinstance(target, list) and target:
        return put(doc, where, [])
    return put(doc, where, mutate_value(rng, target))


def make_mutant(rng, kind, original, folder):
    """Writes one mutant of the data file; returns (path, description)."""
    path = os.path.join(folder, KINDS.get(kind, OPTIONAL_KINDS.get(kind))[0])
    roll = rng.random()
    if roll < 0.05:
        fault = rng.choice(["folder", "missing", "fifo", "empty", "device", "huge"])
        if fault == "folder":
            os.mkdir(path)
        elif fault == "fifo":
            os.mkfifo(path)
        elif fault == "empty":
            open(path, "w").close()
        elif fault == "device":
            os.symlink("/dev/zero", path)
        elif fault == "huge":
            with open(path, "w") as f:
                f.write('{"x": "' + "y" * (9 << 20) + '"}')
        return path, "path: " + fault
    if roll < 0.15:
        cut = rng.randrange(len(original))
        with open(path, "w", encoding="utf-8") as f:
            f.write(original[:cut])
        return path, "truncated at %d" % cut
    doc = json.loads(original)
    steps = rng.choice([1, 1, 1, 2, 3])
    for _ in range(steps):
        doc = mutate_doc(rng, doc)
    text = dump(doc)
    with open(path, "w", encoding="utf-8", errors="surrogateescape") as f:
        f.write(text)
    return path, "%d change(s)" % steps


def readme_commands():
    """The script commands and their argument words, from the README's tables."""
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    out = []
    for m in re.finditer(r"^\| `([^`]+)` \|", text, re.M):
        words = m.group(1).replace("\\|", "|").split()
        if words and re.match(r"^[a-z][a-z-]*$", words[0]):
            out.append(words)
    return out


GOOD = {
    "S": ["0", "0.5", "2"], "N": ["0", "1", "30"], "NAME": ["Gameplay", "Main", "Gamesscene", "Escape", "W"],
    "TARGET": ["Game_UI_Main.OnCLickLevelStart", "Time.timeScale", "Device.memory", "Game_levels.levelsTime",
               "Game_UI_Main.OnCLickNextLevel", "Game_UI_Main.OnCLickHome", "Game_UI_Main[1].hudTimeText",
               "Game_levels.isGameOver", "WeaponSet.currentWeapon", "FPSPlayer.health"],
    "VALUE": ["1", "0", "true", "Unlocked"], "KEY": ["CurrentLevel", "PlayerTotalCash", "SelectedGun"],
    "TEXT": ["hello"], "CREATURE": ["beast-1", "deer-1", "nobody"], "ZONE": ["head", "body"],
    "DAMAGE": ["10", "100"], "X": ["0", "9.6"], "Y": ["0", "1"], "Z": ["20", "-5"], "CLIP": ["shot"],
    "FORMAT": ["iad", "mediumBanner"], "POSITION": ["BottomRight"], "WORD": ["yes"],
}
BAD = ["1e300", "-1", "nan", "inf", "-inf", "2.5", "1e20", "2147483648", "-2147483649", "", "x" * 5000,
       "\x01\x02", "\"", "1e7", "16777216", "0x10", "1e-320", "9" * 400]


def make_script(rng, commands):
    lines = []
    if rng.random() < 0.6:
        lines += ["load-scene Gameplay", "frames 2"]
        if rng.random() < 0.7:
            lines.append("press Game_UI_Main.OnCLickLevelStart")
    for _ in range(rng.randrange(1, 7)):
        words = rng.choice(commands)
        line = [words[0]]
        for w in words[1:]:
            if w.startswith("["):
                if rng.random() < 0.5:
                    continue
                w = w.strip("[].")
            key = re.sub(r"[^A-Z]", "", w.split("|")[0]) or w
            if key != w and not w.isupper():
                line.append(w.strip("[]") if rng.random() < 0.5 else rng.choice(BAD))
                continue
            pool = GOOD.get(key)
            line.append(rng.choice(pool) if pool and rng.random() < 0.5 else rng.choice(BAD))
        if rng.random() < 0.1:
            line = line[:rng.randrange(1, len(line) + 1)]  # arguments missing
        if rng.random() < 0.05:
            line.append(rng.choice(BAD))  # one too many
        lines.append(" ".join(line))
    lines.append("quit")
    return "\n".join(lines) + "\n"


def judge(kind, code, out, file_name):
    """None when the run ended clearly, else why it did not."""
    if code is None:
        return "timeout"
    if code < 0:
        return "signal %d" % -code
    if SANITIZER.search(out):
        return "sanitizer report"
    errors = [l for l in out.splitlines() if l.startswith("E: ")]
    if code == 0:
        return None
    if code == 3:
        if kind == "script":
            return "exit 3 from a script"
        if len(errors) != 1:
            return "exit 3 with %d error lines" % len(errors)
        if file_name not in errors[0]:
            return "exit 3 with an error line that does not name the file"
        return None
    if code in (1, 2):
        if not errors:
            return "exit %d without an error line" % code
        if code == 1 and kind != "script":
            return "exit 1 (an expect failed) from a data mutant"
        return None
    return "exit %d" % code


def run_one(args, kind, index):
    rng = random.Random("%d/%s/%d" % (args.seed, kind, index))
    work = tempfile.mkdtemp(prefix="fh-fuzz-")
    try:
        data_dir = os.path.join(work, "data")
        command = [args.binary, "--headless", "--data-dir", data_dir]
        if kind == "script":
            script_text = make_script(rng, args.commands)
            what, file_name = "script", "script"
        else:
            content = os.path.join(work, "content")
            os.mkdir(content)
            name, option, script_text = (KINDS.get(kind) or OPTIONAL_KINDS[kind])
            with open(os.path.join(args.data, name), encoding="utf-8") as f:
                original = f.read()
            path, what = make_mutant(rng, kind, original, content)
            file_name = os.path.basename(path)
            command += [option, path]
        script = os.path.join(work, "run.script")
        with open(script, "w", encoding="utf-8", errors="surrogateescape") as f:
            f.write(script_text)
        command += ["--script", script]
        try:
            p = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=args.timeout)
            code, out = p.returncode, p.stdout.decode("utf-8", "replace")
        except subprocess.TimeoutExpired as e:
            code, out = None, (e.stdout or b"").decode("utf-8", "replace")
        why = judge(kind, code, out, file_name)
        if why:
            keep = os.path.join(args.keep, "%s-%d" % (kind, index))
            shutil.rmtree(keep, ignore_errors=True)
            shutil.copytree(work, keep, symlinks=True, ignore=lambda d, names: [n for n in names if n == "data"] if d == work else [])
            with open(os.path.join(keep, "README"), "w") as f:
                f.write("%s\n%s\n%s\n\n%s" % (why, what, " ".join(command), out[-4000:]))
        return kind, code, why, what
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default=os.path.join(ROOT, "build", "src", "foresthunt"))
    ap.add_argument("--data", default=os.path.join(ROOT, "data"))
    ap.add_argument("--count", type=int, default=100, help="mutants per kind")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--kinds", default="", help="comma-separated; default every kind found")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--timeout", type=float, default=30)
    ap.add_argument("--keep", default="fuzz-failures")
    args = ap.parse_args()
    args.binary = os.path.abspath(args.binary)
    args.keep = os.path.abspath(args.keep)
    args.commands = readme_commands()
    available = [k for k, v in list(KINDS.items()) + list(OPTIONAL_KINDS.items())
                 if os.path.exists(os.path.join(args.data, v[0]))] + ["script"]
    kinds = args.kinds.split(",") if args.kinds else available
    jobs = [(k, i) for k in kinds for i in range(args.count)]
    counts = collections.defaultdict(collections.Counter)
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for kind, code, why, what in pool.map(lambda j: run_one(args, *j), jobs):
            counts[kind]["exit %s" % ("timeout" if code is None else code)] += 1
            if why:
                counts[kind]["FAILED"] += 1
                failures.append("%s: %s (%s)" % (kind, why, what))
    total_failed = 0
    for kind in kinds:
        c = counts[kind]
        total_failed += c["FAILED"]
        exits = ", ".join("%s: %d" % (k, v) for k, v in sorted(c.items()) if k != "FAILED")
        print("%-10s %5d mutants  %s  failed: %d" % (kind, sum(v for k, v in c.items() if k != "FAILED"), exits,
                                                        c["FAILED"]))
    for f in failures[:50]:
        print("  " + f)
    if failures:
        print("fuzz: %d failing mutants kept in %s" % (total_failed, args.keep))
        return 1
    print("fuzz: no crash, hang or unclear exit in %d mutants" % len(jobs))
    return 0


if __name__ == "__main__":
    sys.exit(main())
