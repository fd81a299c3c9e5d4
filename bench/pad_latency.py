#!/usr/bin/python3
"""Input-to-focus latency of the pad: a press on a virtual pad to the focus
change the accessibility bus reports, and the idle cost of a pad after use.

    bench/pad_latency.py --padlauncher build/tests/padlauncher [--presses 40]
                         [--baseline OTHER/tests/padlauncher] [--taps 12] [--node]

The presses come in sequences, as a player walks through the window: the
first press of each after 2.5 s without input (longer than a build before
kept its fast poll after the last input), the later ones 0.2 to 0.3 s
apart. After each sequence, 3 s on, the launcher's CPU time over 10 s is
taken with the pad lying still.
With --baseline, a second build (today's, say) is measured in the same
run, alternating sequence by sequence, and the figures are reported side
by side with their ratios.

Each sequence then ends with --taps / sequences short taps, each after
2.5 s without input: the hat down for 20 ms (from the launcher's answer
to the press to the release being sent) and up; a tap counts as lost when
the focus has not moved 1 s later. The wake-ups of the idle period are the
context switches of every thread, and of the main thread alone.

With --node a pipe stands in for the pad's device node (virtual pads have
none; MORVANE_TEST_PAD_NODES tells the test front): every command that
moves the pad is followed by a write to the pipe, where the kernel would
report the pad's event. What that measures is the launcher's side: the
wake on the node, the read of SDL's events and the idle cost with nothing
to read. A real node reports inside the kernel's input layer instead, and
SDL reads its own copy of the events; that part is reasoned, not measured.

Needs an X server and a session bus (run_bench.py starts both and calls
this; alone: xvfb-run dbus-run-session bench/pad_latency.py ...). The
launcher runs behind the test front that attaches virtual pads and takes
pad commands on standard input (tests/e2e/padlauncher.cpp), from a bundle
of its own with a new HOME. Each press is the hat pushed down, at a random
moment against the launcher's poll; the time runs from just before
the command is written to the moment the "focused" state change of the
next control arrives here. Both clocks are CLOCK_MONOTONIC. The figure
includes the command's way through the pipe and AT-SPI's delivery, so it
errs on the long side.
"""
import argparse
import itertools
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


class Launcher:
    """One padlauncher from a bundle of its own, with one virtual pad."""

    def __init__(self, padlauncher, node=False):
        self.root = MakeBundle(padlauncher)
        env = dict(os.environ, HOME=os.path.join(self.root, "home"), MORVANE_TEST_PADS="6x12x1",
                   MORVANE_TEST_PAD_COMMANDS="1")
        env.pop("NO_AT_BRIDGE", None)
        self.node = None
        if node:
            path = os.path.join(self.root, "event0")
            os.mkfifo(path)
            # Both ends: neither waits for the other, and it never ends.
            self.node = os.open(path, os.O_RDWR | os.O_NONBLOCK)
            env["MORVANE_TEST_PAD_NODES"] = path
        self.process = subprocess.Popen(
            [os.path.join(self.root, "Morvane.app", "Contents", "MacOS", "MorvaneLauncher")],
            env=env, cwd=self.root, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.focused = []
        self.first = []
        self.later = []
        self.idle_cpu_ms = []
        self.idle_wakeups = []
        self.idle_main_wakeups = []
        self.taps = 0
        self.lost = 0

    def OnFocus(self, event):
        if event.detail1 == 1:
            try:
                if event.source.get_process_id() == self.process.pid:
                    self.focused.append(time.monotonic_ns())
            except GLib.Error:
                pass

    def Command(self, text):
        self.process.stdin.write(text + "\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            raise RuntimeError("%s: %s" % (text, answer))
        if self.node is not None:
            # One input_event's worth, as the kernel reports a change.
            os.write(self.node, bytes(24))

    def WaitUp(self):
        # Up, registered on the bus, and past the window's first poll.
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            desktop = Atspi.get_desktop(0)
            if any(desktop.get_child_at_index(i) is not None
                   and desktop.get_child_at_index(i).get_process_id() == self.process.pid
                   for i in range(desktop.get_child_count())):
                break
            time.sleep(0.1)
        Pump(lambda: False, time.monotonic() + 1.5)

    def Press(self):
        del self.focused[:]
        start = time.monotonic_ns()
        self.Command("hat 0 0 4")
        Pump(lambda: self.focused, time.monotonic() + 2)
        if not self.focused:
            raise RuntimeError("no focus change within 2 s of a press")
        latency = (self.focused[0] - start) / 1e6
        self.Command("hat 0 0 0")
        return latency

    def Tap(self, ms):
        del self.focused[:]
        self.Command("hat 0 0 4")
        time.sleep(ms / 1000.0)
        self.Command("hat 0 0 0")
        Pump(lambda: self.focused, time.monotonic() + 1)
        self.taps += 1
        self.lost += 0 if self.focused else 1

    def Switches(self):
        total = main = 0
        for task in os.listdir("/proc/%d/task" % self.process.pid):
            try:
                with open("/proc/%d/task/%s/status" % (self.process.pid, task)) as f:
                    count = sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
            except FileNotFoundError:
                continue
            total += count
            main += count if int(task) == self.process.pid else 0
        return total, main

    def CpuNs(self):
        total = 0
        for task in os.listdir("/proc/%d/task" % self.process.pid):
            try:
                with open("/proc/%d/task/%s/schedstat" % (self.process.pid, task)) as f:
                    total += int(f.read().split()[0])
            except FileNotFoundError:
                continue
        return total

    def Sequence(self, presses, idle, taps=0):
        # Quiet for longer than a build before kept its fast poll.
        Pump(lambda: False, time.monotonic() + 2.5 + random.uniform(0, 0.1))
        self.first.append(self.Press())
        for _ in range(presses - 1):
            # Somewhere in the poll period, so that the figures cover it.
            Pump(lambda: False, time.monotonic() + random.uniform(0.2, 0.3))
            self.later.append(self.Press())
        for _ in range(taps):
            Pump(lambda: False, time.monotonic() + 2.5 + random.uniform(0, 0.1))
            self.Tap(20)
        if idle > 0:
            Pump(lambda: False, time.monotonic() + 3)
            before = self.CpuNs()
            switches = self.Switches()
            time.sleep(idle)
            self.idle_cpu_ms.append((self.CpuNs() - before) / 1e6 * 10 / idle)
            after = self.Switches()
            self.idle_wakeups.append((after[0] - switches[0]) / idle)
            self.idle_main_wakeups.append((after[1] - switches[1]) / idle)

    def Stop(self):
        if self.node is not None:
            os.close(self.node)
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.root, ignore_errors=True)


def Median(values):
    return statistics.median(values) if values else float("nan")


def Measure(builds, presses, sequence, idle, taps=0, node=False):
    """builds: name -> padlauncher. Each round starts every build in turn,
    alone (without a window manager only one window can be the active
    one), for one sequence."""
    Atspi.get_desktop(0).get_child_count()
    figures = {name: {"first": [], "later": [], "idle": [], "wakeups": [], "main_wakeups": [], "taps": 0,
                      "lost": 0} for name in builds}
    current = []
    listener = Atspi.EventListener.new(lambda event: [l.OnFocus(event) for l in current])
    listener.register("object:state-changed:focused")
    try:
        rounds = max(1, (presses + sequence - 1) // sequence)
        tapsPerRound = (taps + rounds - 1) // rounds if taps else 0
        for _, name in itertools.product(range(rounds), list(builds)):
            launcher = Launcher(builds[name], node)
            current[:] = [launcher]
            try:
                launcher.WaitUp()
                launcher.Sequence(sequence, idle, tapsPerRound)
            finally:
                launcher.Stop()
            f = figures[name]
            f["first"] += launcher.first
            f["later"] += launcher.later
            f["idle"] += launcher.idle_cpu_ms
            f["wakeups"] += launcher.idle_wakeups
            f["main_wakeups"] += launcher.idle_main_wakeups
            f["taps"] += launcher.taps
            f["lost"] += launcher.lost
    finally:
        listener.deregister("object:state-changed:focused")
    return {name: Summary(f) for name, f in figures.items()}


def Summary(f):
    first, later, idle = f["first"], f["later"], f["idle"]
    return {"first_ms": first, "later_ms": later, "idle_cpu_ms_per_10s": idle,
            "first_median_ms": Median(first), "later_median_ms": Median(later),
            "later_worst_ms": max(later) if later else float("nan"), "idle_cpu_median_ms": Median(idle),
            "idle_wakeups_per_s": Median(f["wakeups"]), "idle_main_wakeups_per_s": Median(f["main_wakeups"]),
            "taps": f["taps"], "taps_lost": f["lost"]}


def Main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--padlauncher", required=True)
    parser.add_argument("--baseline", help="another build's padlauncher, measured in the same run")
    parser.add_argument("--presses", type=int, default=40, help="presses in all, per build")
    parser.add_argument("--sequence", type=int, default=8, help="presses per sequence")
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle CPU after each sequence")
    parser.add_argument("--taps", type=int, default=0, help="taps of 20 ms after idle, in all, per build")
    parser.add_argument("--node", action="store_true", help="a pipe stands in for the pad's device node")
    parser.add_argument("--json", help="also write the figures to this file")
    args = parser.parse_args()
    builds = {"this build": os.path.abspath(args.padlauncher)}
    if args.baseline:
        builds["baseline"] = os.path.abspath(args.baseline)
    figures = Measure(builds, args.presses, args.sequence, args.idle, args.taps, args.node)
    Report(figures)
    if args.json:
        with open(args.json, "w") as out:
            json.dump(figures, out)
    return 0


def Ratio(a, b):
    return a / b if b else float("nan")


def Report(figures):
    bound = POLL_MS + FRAME_MS
    print("| Build | first press of a sequence, median | later presses, median | later, worst "
          "| taps of 20 ms after idle lost | idle CPU per 10 s, 3 s after the last press "
          "| idle wake-ups per s (main thread) |")
    print("|---|---|---|---|---|---|---|")
    for name, f in figures.items():
        print("| %s (%d first, %d later, %d idle) | %.1f ms | %.1f ms | %.1f ms | %d of %d | %.2f ms | %.1f (%.1f) |"
              % (name, len(f["first_ms"]), len(f["later_ms"]), len(f["idle_cpu_ms_per_10s"]),
                 f["first_median_ms"], f["later_median_ms"], f["later_worst_ms"], f["taps_lost"], f["taps"],
                 f["idle_cpu_median_ms"], f["idle_wakeups_per_s"], f["idle_main_wakeups_per_s"]))
    if "baseline" in figures:
        this, base = figures["this build"], figures["baseline"]
        print("| ratio this / baseline | %.2f | %.2f | %.2f | | %.3f | %.2f |"
              % (Ratio(this["first_median_ms"], base["first_median_ms"]),
                 Ratio(this["later_median_ms"], base["later_median_ms"]),
                 Ratio(this["later_worst_ms"], base["later_worst_ms"]),
                 Ratio(this["idle_cpu_median_ms"], base["idle_cpu_median_ms"]),
                 Ratio(this["idle_wakeups_per_s"], base["idle_wakeups_per_s"])))
    print("(goals for later presses: median under 20 ms, worst under 40 ms; a 100 ms poll's bound: %.1f ms)"
          % bound)


if __name__ == "__main__":
    sys.exit(Main())
