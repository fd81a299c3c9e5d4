#!/usr/bin/python3
"""Input-to-focus latency of the pad: a press on a virtual pad to the focus
change the accessibility bus reports.

    bench/pad_latency.py --padlauncher build/tests/padlauncher [--presses 40]

Needs an X server and a session bus (run_bench.py starts both and calls
this; alone: xvfb-run dbus-run-session bench/pad_latency.py ...). The
launcher runs behind the test front that attaches virtual pads and takes
pad commands on standard input (tests/e2e/padlauncher.cpp), from a bundle
of its own with a new HOME. Each press is the hat pushed down, at a random
moment against the launcher's 100 ms poll; the time runs from just before
the command is written to the moment the "focused" state change of the
next control arrives here. Both clocks are CLOCK_MONOTONIC. The figure
includes the command's way through the pipe and AT-SPI's delivery, so it
errs on the long side.
"""
import argparse
import json
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

GAME = "#!/bin/sh\nexit 0\n"
POLL_MS = 100.0
FRAME_MS = 1000.0 / 60


def MakeBundle(padlauncher):
    root = tempfile.mkdtemp(prefix="morvane-padlatency-")
    macos = os.path.join(root, "Morvane.app", "Contents", "MacOS")
    os.makedirs(macos)
    os.makedirs(os.path.join(root, "Morvane.app", "Contents", "Resources"))
    os.makedirs(os.path.join(root, "home"))
    shutil.copy(padlauncher, os.path.join(macos, "MorvaneLauncher"))
    with open(os.path.join(macos, "Morvane"), "w") as game:
        game.write(GAME)
    os.chmod(os.path.join(macos, "Morvane"), 0o755)
    return root


def Pump(until, deadline):
    context = GLib.MainContext.default()
    while not until() and time.monotonic() < deadline:
        if not context.iteration(False):
            time.sleep(0.0005)


def Measure(padlauncher, presses):
    root = MakeBundle(padlauncher)
    Atspi.get_desktop(0).get_child_count()
    env = dict(os.environ, HOME=os.path.join(root, "home"), MORVANE_TEST_PADS="6x12x1",
               MORVANE_TEST_PAD_COMMANDS="1")
    env.pop("NO_AT_BRIDGE", None)
    process = subprocess.Popen([os.path.join(root, "Morvane.app", "Contents", "MacOS", "MorvaneLauncher")],
                               env=env, cwd=root, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    focused = []

    def OnFocus(event):
        if event.detail1 == 1:
            try:
                if event.source.get_process_id() == process.pid:
                    focused.append(time.monotonic_ns())
            except GLib.Error:
                pass

    listener = Atspi.EventListener.new(OnFocus)
    listener.register("object:state-changed:focused")

    def Command(text):
        process.stdin.write(text + "\n")
        process.stdin.flush()
        answer = process.stdout.readline().strip()
        if answer != "ok":
            raise RuntimeError("%s: %s" % (text, answer))

    latencies = []
    try:
        # Up, registered on the bus, and past the window's first poll.
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            desktop = Atspi.get_desktop(0)
            if any(desktop.get_child_at_index(i) is not None
                   and desktop.get_child_at_index(i).get_process_id() == process.pid
                   for i in range(desktop.get_child_count())):
                break
            time.sleep(0.1)
        Pump(lambda: False, time.monotonic() + 1.5)
        for _ in range(presses):
            # Somewhere in the poll period, so that the figures cover it.
            Pump(lambda: False, time.monotonic() + random.uniform(0.2, 0.3))
            del focused[:]
            start = time.monotonic_ns()
            Command("hat 0 0 4")
            Pump(lambda: focused, time.monotonic() + 2)
            if not focused:
                raise RuntimeError("no focus change within 2 s of a press")
            latencies.append((focused[0] - start) / 1e6)
            Command("hat 0 0 0")
    finally:
        listener.deregister("object:state-changed:focused")
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
        shutil.rmtree(root, ignore_errors=True)
    return latencies


def Main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--padlauncher", required=True)
    parser.add_argument("--presses", type=int, default=40)
    parser.add_argument("--json", help="also write the figures to this file")
    args = parser.parse_args()
    latencies = Measure(os.path.abspath(args.padlauncher), args.presses)
    bound = POLL_MS + FRAME_MS
    median = statistics.median(latencies)
    worst = max(latencies)
    print("| Pad press to focus moved (AT-SPI), %d presses | median %.1f ms | worst %.1f ms | best %.1f ms "
          "| bound %.1f ms (one poll + one 60 Hz frame) | %s |"
          % (len(latencies), median, worst, min(latencies), bound, "within" if worst <= bound else "OVER"))
    if args.json:
        with open(args.json, "w") as out:
            json.dump({"latencies_ms": latencies, "median_ms": median, "worst_ms": worst}, out)
    return 0 if worst <= bound else 1


if __name__ == "__main__":
    sys.exit(Main())
