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
"""
import argparse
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


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("binary")
    ap.add_argument("--levels", help="comma-separated level indices (default: all)")
    ap.add_argument("--table", help="write the table here instead of standard output")
    ap.add_argument("--out", default=os.path.join(ROOT, "tests", "e2e", "bot"))
    ap.add_argument("--seed", type=int, help="play on this seed (the scripts then hold for it only)")
    a = ap.parse_args()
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
