#!/usr/bin/env python3
"""Plays the game in its window with real input: X events made by the XTest extension, which reach
SDL as a person's keyboard and mouse do (no script shortcut). The game's script says when, in its
log: a line "input: ACTION ARGS" asks for one action, and the script then waits while it happens.

  input: key NAME                 press and release a key (an X keysym name: Escape, w, Tab)
  input: click X Y                move to window pixel X, Y and click the left button there
  input: click-located            click where the last "locate TARGET: X,Y" line said
  input: press-located / release  the left button down there, and up (where the pointer is)
  input: drag-to X Y              move the pointer to X, Y (a button held stays held)
  input: move-by DX DY            relative motion of the pointer, in steps of 10 px
  input: clicks N SECONDS         N quick clicks where the pointer is, SECONDS apart; press and
                                  release with no pause between, so each falls inside one frame
  input: at-least NAME MIN        the last "NAME = VALUE" line (the script's `show NAME`) says a
                                  number of at least MIN, or the run fails

Usage: real_input.py FORESTHUNT ARGS...   (under an X server; the window is taken to sit at 0,0,
as it does alone on an Xvfb screen of its size). Exits with the game's code, or 4 when the X server
or its XTest extension cannot be had."""
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys
import time


def xlib():
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XStringToKeysym.restype = ctypes.c_ulong
    x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
    x11.XKeysymToKeycode.restype = ctypes.c_ubyte
    x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    for name, args in (
        ("XTestFakeKeyEvent", [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]),
        ("XTestFakeButtonEvent", [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]),
        ("XTestFakeMotionEvent", [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]),
        ("XTestFakeRelativeMotionEvent", [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]),
    ):
        getattr(xtst, name).argtypes = args
    return x11, xtst


class Hands:
    def __init__(self):
        self.x11, self.xtst = xlib()
        self.display = self.x11.XOpenDisplay(None)
        if not self.display:
            raise OSError("no X display")
        self.located = None
        self.shown = {}

    def flush(self):
        self.x11.XFlush(self.display)

    def key(self, name):
        code = self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(name.encode()))
        if not code:
            raise ValueError("no key " + name)
        self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.flush()
        time.sleep(0.05)
        self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.flush()

    def move_to(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, int(x), int(y), 0)
        self.flush()

    def button(self, down):
        self.xtst.XTestFakeButtonEvent(self.display, 1, 1 if down else 0, 0)
        self.flush()

    def click(self, x, y):
        self.move_to(x, y)
        time.sleep(0.1)
        self.button(True)
        time.sleep(0.05)
        self.button(False)

    def move_by(self, dx, dy):
        steps = max(1, int(max(abs(dx), abs(dy)) // 10))
        for _ in range(steps):
            self.xtst.XTestFakeRelativeMotionEvent(self.display, int(dx / steps), int(dy / steps), 0)
            self.flush()
            time.sleep(0.01)

    def do(self, words):
        action, args = words[0], words[1:]
        if action == "key":
            self.key(args[0])
        elif action == "click":
            self.click(float(args[0]), float(args[1]))
        elif action in ("click-located", "press-located"):
            if not self.located:
                raise ValueError(action + " before any locate line")
            if action == "click-located":
                self.click(*self.located)
            else:
                self.move_to(*self.located)
                time.sleep(0.1)
                self.button(True)
        elif action == "release":
            self.button(False)
        elif action == "drag-to":
            self.move_to(float(args[0]), float(args[1]))
        elif action == "move-by":
            self.move_by(float(args[0]), float(args[1]))
        elif action == "at-least":
            value = self.shown.get(args[0])
            if value is None or float(value) < float(args[1]):
                raise ValueError("%s is %s, not at least %s" % (args[0], value, args[1]))
        elif action == "clicks":
            for i in range(int(args[0])):
                # Down and up in one flush: both reach the game within the same frame.
                self.xtst.XTestFakeButtonEvent(self.display, 1, 1, 0)
                self.xtst.XTestFakeButtonEvent(self.display, 1, 0, 0)
                self.flush()
                time.sleep(float(args[1]))
        else:
            raise ValueError("unknown action " + action)


def main():
    try:
        hands = Hands()
    except OSError as e:
        print("real_input: " + str(e), file=sys.stderr)
        return 4
    game = subprocess.Popen(sys.argv[1:], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1)
    located = re.compile(r"^locate \S+: (-?\d+),(-?\d+)$")
    shown = re.compile(r"^(\S+) = (\S+)$")
    for line in game.stdout:
        sys.stdout.write(line)
        sys.stdout.flush()
        text = line.strip()
        m = located.match(text)
        if m:
            hands.located = (int(m.group(1)), int(m.group(2)))
        m = shown.match(text)
        if m:
            hands.shown[m.group(1)] = m.group(2)
        if text.startswith("input: "):
            try:
                hands.do(text[len("input: "):].split())
                print("real_input: done " + text[len("input: "):], flush=True)
            except (ValueError, IndexError) as e:
                print("real_input: " + str(e), file=sys.stderr, flush=True)
                game.kill()
                return 2
    return game.wait()


if __name__ == "__main__":
    sys.exit(main())
