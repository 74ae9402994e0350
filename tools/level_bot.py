#!/usr/bin/env python3
"""Writes the level bot's scripts (tests/e2e/bot/levelNN_won.script) and its table.

The bot is a patient hunter with the starting gun: it stands where the level puts it and, for each
kill, waits (wait-near) for the first living hostile creature of the wave to come within reach in
plain sight, turns to its head and fires, again after the gun's fire interval while it lives. A shot
that would cost a deer, or that a tree takes, is not written: the bot waits a second and looks again.

Each step is tried by running the game headless on the script so far, so the scripts are what the
game does on its fixed seed. Run it again after a change to the creatures, the guns or the levels:

    tools/level_bot.py build/src/foresthunt [--levels 5,6] [--table FILE]

The table (level, mode, won, time taken against the time allowed) goes to standard output, or FILE.

The difficulty curve: with --curve the bot plays every level at three skills (aim error in degrees
and reaction time in seconds) over several seeds, one headless run each (the game's `hunt` line),
checks the curve's rules and writes the table into docs/levels.md between its markers:

    tools/level_bot.py build/src/foresthunt --curve --write docs/levels.md

--levels and --seeds make a shorter run (the CI check); the exit code is 1 when a rule fails.
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
REACH = 15  # metres: close enough for a sure head shot with the rifle, far enough to shoot first
PATIENCE = 120  # seconds the bot waits for a creature before it gives the level up
STARTING_GUN = 1


SEED = []  # --seed N for the game when the bot is tried on another seed


def run(binary, lines):
    """Runs the script headless in a fresh data folder: (exit code, output)."""
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "bot.script")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        p = subprocess.run([binary, "--headless", "--content", os.path.join(ROOT, "data"), "--data-dir", data,
                            "--script", script] + SEED,
                           capture_output=True, text=True, timeout=600)
        return p.returncode, p.stdout + p.stderr


def actual(binary, lines, target):
    """The value of a field after the script, read from a failing expect's message."""
    code, out = run(binary, lines + ["expect " + target + " \u2205"])
    m = re.search(r"actual (.*)$", out.strip().splitlines()[-1]) if code == 1 else None
    return m.group(1).strip() if m else None


def play(binary, index, level, gun):
    hostiles = [[c["name"] for c in w["creatures"] if not c["friendly"]] for w in level["waves"]]
    friendlies = [c["name"] for w in level["waves"] for c in w["creatures"] if c["friendly"]]
    lines = [
        "set-pref CurrentLevel %d" % index,
        "load-scene Gameplay",
        "frames 2",
        "# The starting gun, and no other.",
        "expect WeaponSet.currentWeapon 0",
        "expect WeaponSet.bulletsLeft %d" % gun["magazine"],
        "expect WeaponSet.ammo %d" % gun["ammunition"],
        "press Game_UI_Main.OnCLickLevelStart",
    ]
    spared = len(friendlies)
    interval = "%g" % (gun["fireInterval"] + 0.05)
    reload = "%g" % (gun.get("reloadTime", 1.2) + 0.05)
    loaded = gun["magazine"]

    def fire(target, rounds):
        """A shot at the head, after a reload when the magazine ran dry; the rounds left after it."""
        out = ["wait " + reload] if rounds == 0 else []
        rounds = rounds if rounds > 0 else gun["magazine"]
        return out + ["look-at %s head" % target, "shoot"], rounds - 1

    for wave, names in enumerate(hostiles):
        lines.append("# Wave %d." % (wave + 1))
        living = list(names)
        while living:
            tries = 0
            while True:
                tries += 1
                if tries > 20:
                    sys.stderr.write("level %d: no clear shot at %s in 20 tries\n" % (index, " ".join(living)))
                    return False, lines
                wait = "wait-near %d %d %s" % (REACH, PATIENCE, " ".join(living))
                code, out = run(binary, lines + [wait])
                found = re.findall(r"^wait-near: (\S+) at", out, re.M)
                if code != 0 or not found:
                    sys.stderr.write("level %d: %s\n" % (index, out.strip().splitlines()[-1]))
                    return False, lines
                target = found[-1]
                first, rounds = fire(target, loaded)
                shot = [wait] + first
                # Up to three shots at the one creature (a brute takes two); each waits out the interval.
                for shots in range(3):
                    check = ["expect Game_levels.levelsFriendly %d" % spared]
                    code, out = run(binary, lines + shot + check)
                    if code != 0:
                        break
                    code, _ = run(binary, lines + shot + ["expect-creature %s CreatureDamage.dead true" % target])
                    if code == 0:
                        break
                    more, rounds = fire(target, rounds)
                    shot += ["wait " + interval] + more
                else:
                    code = 1
                if code == 0:
                    break
                # A deer in the way, a tree: a second later, look again.
                lines.append("wait 1")
            lines += shot + ["expect-creature %s CreatureDamage.dead true" % target]
            lines.append("wait " + interval)
            loaded = rounds
            living.remove(target)
    lines += ["wait 1", "expect Game_levels.isLevelComplete true", "expect Game_UI_Main.levelCompleteDialog active"]
    lines += ["expect-creature %s CreatureDamage.dead false" % f for f in friendlies]
    code, _ = run(binary, lines)
    return code == 0, lines


# Skills: aim error (degrees, one standard deviation each way) and reaction time (seconds).
SKILLS = [("expert", 1.0, 0.3), ("average", 2.5, 0.7), ("novice", 4.5, 1.2)]
SEEDS = [1, 2, 3]
# A level may be easier than the one before it by at most this much difficulty (0 to 1: over every
# play of the level, a loss counts 1 and each star a win misses 1/6, so a one-star win weighs 1/3).
MARGIN = 0.25
EASY_START = 3  # levels the lowest skill must win on some seed
# Levels allowed past the margin against the next one: level -> (the most it may be harder by, why).
# Each is printed on every run that meets it, so none passes silently; beyond its bound it fails.
# Level 5 keeps its data (the forest's scripts and tests rely on it). It loses on seed 2 at every
# skill and is won at every skill on seeds 1 and 3 to 10: the skills share a seed's aim draws and the
# wave's hunt picks, and on seed 2 the wolves take body hits and break off, so the 90 s clock ends
# before the expert kills the third and the average and the novice kill all three by body shots,
# short of the headshot. No wolf is stuck or out of reach there; one seed lost at every skill is 1/3.
EXCEPTIONS = {5: (1 / 3.0, "one seed (2) lost at every skill: body hits break the wolves off")}
MARKER_BEGIN = "<!-- level curve: written by tools/level_bot.py --curve -->"
MARKER_END = "<!-- end of the level curve -->"


def hunt(binary, index, level, skill, seed):
    """One play of a level at a skill on a seed: (won, stars, time used, cash)."""
    _, aim, reaction = skill
    limit = level["levelsTime"] + 5 if level["mode"] == "TimeTrial" else 3 * level["timeFor2Star"]
    lines = ["set-pref CurrentLevel %d" % index, "load-scene Gameplay", "frames 2",
             "press Game_UI_Main.OnCLickLevelStart", "hunt %g %g %d %d" % (aim, reaction, seed, limit),
             "wait 1.5", "show Game_levels.levelsStar", "show Game_UI_Main.usedTimeText",
             "show Game_UI_Main.CashText"]
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "hunt.script")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        p = subprocess.run([binary, "--headless", "--content", os.path.join(ROOT, "data"), "--data-dir", data,
                            "--script", script, "--seed", str(seed)], capture_output=True, text=True, timeout=900)
    out = p.stdout + p.stderr
    m = re.search(r"^hunt: (won|lost|gave up) after ([0-9.]+) s", out, re.M)
    if p.returncode != 0 or not m:
        raise RuntimeError("level %d, %s, seed %d: %s" % (index, skill[0], seed, out.strip()[-400:]))
    shown = dict(re.findall(r"^(\S+) = (.*)$", out, re.M))
    won = m.group(1) == "won"
    stars = int(shown.get("Game_levels.levelsStar", "0")) if won else 0
    used = int(shown["Game_UI_Main.usedTimeText"]) if won else round(float(m.group(2)))
    cash = int(shown["Game_UI_Main.CashText"]) if won else 0
    return won, max(stars, 0), used, cash, out[m.end():].split("\n", 1)[0].lstrip(": ")


def difficulty(results):
    """Over all plays of a level: a loss 1, each star a win misses 1/6; the mean."""
    plays = [r for skill in results.values() for r in skill]
    return sum((3 - r[1]) / 6.0 if r[0] else 1.0 for r in plays) / len(plays)


def curve(binary, chosen, levels, seeds, jobs):
    work = [(i, skill, seed) for i in chosen for skill in SKILLS for seed in seeds]
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        done = list(pool.map(lambda w: hunt(binary, w[0], levels[w[0]], w[1], w[2]), work))
    results = {i: {s[0]: [] for s in SKILLS} for i in chosen}
    for (i, skill, _), r in zip(work, done):
        results[i][skill[0]].append(r)
    return results


def curve_faults(chosen, levels, results, notes=None):
    faults = []
    for i in chosen:
        if not any(r[0] for r in results[i]["expert"]):
            faults.append("level %d: the %s skill wins on no seed" % (i, SKILLS[0][0]))
        if i < EASY_START and not any(r[0] for r in results[i][SKILLS[-1][0]]):
            faults.append("level %d: the %s skill wins on no seed" % (i, SKILLS[-1][0]))
    ordered = sorted(chosen)
    for a, b in zip(ordered, ordered[1:]):
        step = difficulty(results[a]) - difficulty(results[b])
        if b == a + 1 and step > MARGIN + 1e-9 and a in EXCEPTIONS and step <= EXCEPTIONS[a][0] + 1e-9:
            if notes is not None:
                notes.append("level %d is harder than level %d by %.2f, allowed up to %.2f: %s" %
                             (a, b, step, EXCEPTIONS[a][0], EXCEPTIONS[a][1]))
        elif b == a + 1 and step > MARGIN + 1e-9:
            faults.append("level %d is harder than level %d by %.2f (more than %.2f)" %
                          (a, b, difficulty(results[a]) - difficulty(results[b]), MARGIN))
    return faults


def curve_table(chosen, levels, results, seeds):
    places = {p["name"]: p["title"] for p in json.load(open(os.path.join(ROOT, "data", "levels.json")))["places"]}
    first = next(iter(places))
    head = "| level | place | mode | difficulty |" + "".join(
        " %s: won / stars / time (s) / cash |" % s[0] for s in SKILLS)
    out = [head, "|---|---|---|---|" + "---|" * len(SKILLS)]
    for i in chosen:
        cells = []
        for name, _, _ in SKILLS:
            rs = results[i][name]
            wins = [r for r in rs if r[0]]
            stars = sum(r[1] for r in rs) / len(rs)
            used = sorted(r[2] for r in wins)
            cash = sum(r[3] for r in rs) / len(rs)
            cells.append("%d/%d / %.1f / %s / %d" % (len(wins), len(rs), stars,
                                                     used[len(used) // 2] if used else "-", cash))
        out.append("| %d | %s | %s | %.2f | %s |" % (i, places[levels[i].get("place", first)], levels[i]["mode"],
                                                   difficulty(results[i]), " | ".join(cells)))
    return "\n".join(out) + "\n"


def write_curve(path, table, seeds):
    skills = ", ".join("%s %g\u00b0 and %g s" % s for s in SKILLS)
    text = "\n".join([
        MARKER_BEGIN, "",
        "Skills (aim error, one standard deviation each way; reaction time): %s. Seeds: %s. Won is the" % (
            skills, ", ".join(map(str, seeds))),
        "plays won of those played; stars the mean (a loss counts 0); time the median of the wins; cash",
        "the mean paid (a loss pays 0). Difficulty is the mean over every play of the level of 1 for a",
        "loss and 1/6 for each star a win misses. Made by:", "",
        "    tools/level_bot.py build/src/foresthunt --curve --write docs/levels.md", "",
        table, MARKER_END])
    doc = open(path).read()
    if MARKER_BEGIN in doc:
        before, rest = doc.split(MARKER_BEGIN, 1)
        after = rest.split(MARKER_END, 1)[1]
        doc = before + text + after
    else:
        doc = doc.rstrip("\n") + "\n\n" + text + "\n"
    open(path, "w").write(doc)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("binary")
    ap.add_argument("--levels", help="comma-separated level indices (default: all)")
    ap.add_argument("--table", help="write the table here instead of standard output")
    ap.add_argument("--out", default=os.path.join(ROOT, "tests", "e2e", "bot"))
    ap.add_argument("--seed", type=int, help="play on this seed (the scripts then hold for it only)")
    ap.add_argument("--curve", action="store_true", help="measure the difficulty curve instead")
    ap.add_argument("--seeds", help="comma-separated seeds for --curve (default: %s)" % ",".join(map(str, SEEDS)))
    ap.add_argument("--jobs", type=int, default=5, help="runs at once for --curve")
    ap.add_argument("--dump", help="with --curve: every play's result, as JSON, to this file")
    ap.add_argument("--write", help="with --curve: the document the table goes into (between its markers)")
    a = ap.parse_args()
    if a.curve:
        levels = json.load(open(os.path.join(ROOT, "data", "levels.json")))["levels"]
        chosen = [int(i) for i in a.levels.split(",")] if a.levels else list(range(len(levels)))
        seeds = [int(s) for s in a.seeds.split(",")] if a.seeds else SEEDS
        results = curve(a.binary, chosen, levels, seeds, a.jobs)
        table = curve_table(chosen, levels, results, seeds)
        if a.dump:
            json.dump({str(i): r for i, r in results.items()}, open(a.dump, "w"))
        if a.write:
            write_curve(a.write, table, seeds)
        else:
            sys.stdout.write(table)
        notes = []
        faults = curve_faults(chosen, levels, results, notes)
        for n in notes:
            sys.stderr.write("curve: an exception: " + n + "\n")
        for f in faults:
            sys.stderr.write("curve: " + f + "\n")
        return 1 if faults else 0
    if a.seed is not None:
        SEED[:] = ["--seed", str(a.seed)]
    levels = json.load(open(os.path.join(ROOT, "data", "levels.json")))["levels"]
    guns = json.load(open(os.path.join(ROOT, "data", "guns.json")))["guns"]
    gun = next(g for g in guns if g["id"] == STARTING_GUN)
    chosen = [int(i) for i in a.levels.split(",")] if a.levels else range(len(levels))
    os.makedirs(a.out, exist_ok=True)
    rows = []
    for i in chosen:
        level = levels[i]
        won, lines = play(a.binary, i, level, gun)
        used = actual(a.binary, lines, "Game_UI_Main.usedTimeText") if won else None
        stars = actual(a.binary, lines, "Game_levels.levelsStar") if won else None
        cash = actual(a.binary, lines, "Game_UI_Main.CashText") if won else None
        if won:
            lines += ["expect Game_UI_Main.usedTimeText " + used, "expect Game_UI_Main.CashText " + cash]
        mode = level["mode"]
        allowed = level["levelsTime"] if mode == "TimeTrial" else level["timeFor3Star"]
        head = [
            "# Level %d (%s) played by the bot with the starting gun from where the level starts it: for" % (i, mode),
            "# each kill it waits for the first living hostile of the wave to come within %d m in sight, then" % REACH,
            "# shoots its head. Written by tools/level_bot.py from a run of the game; run the tool again when",
            "# the creatures, the guns or the levels change.",
        ]
        with open(os.path.join(a.out, "level%02d_won.script" % i), "w") as f:
            f.write("\n".join(head + lines) + "\n")
        spare = "%d %%" % round(100 * (allowed - int(used)) / allowed) if won and allowed else "-"
        rows.append((i, mode, "won" if won else "NOT WON", used or "-", allowed, spare, stars or "-", cash or "-"))
        sys.stderr.write("level %d: %s %s s of %s\n" % (i, "won" if won else "not won", used, allowed))
    out = ["| level | mode | won | time taken (s) | time allowed (s) | to spare | stars | cash |",
           "|---|---|---|---|---|---|---|---|"]
    out += ["| %d | %s | %s | %s | %s | %s | %s | %s |" % r for r in rows]
    text = "\n".join(out) + "\n"
    if a.table:
        open(a.table, "w").write(text)
    else:
        sys.stdout.write(text)
    return 0 if all(r[2] == "won" for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
