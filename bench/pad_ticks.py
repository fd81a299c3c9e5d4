#!/usr/bin/python3
"""The work of one idle tick of the window's poll with 1 to 8 pads, against
the floor program's tick, in instructions under callgrind.

    bench/pad_ticks.py --build build [--pads 1,2,4,8] [--seconds 10]

Each program runs under callgrind with collection off until it has been idle
for a while; then collection is switched on for --seconds, dumped and off
again. One tick's work is every instruction of the process in that window
(the event loop's wake-up included) divided by the calls of the window's
OnTimer: LauncherFrame::OnTimer, and FloorFrame::OnTimer for the floor's
100 ms timer. The launcher is the test front (bench_launcher) with virtual
pads of 6 axes, 12 buttons and a hat; virtual pads have no device node, so
the window polls them. Without a window manager the window is not the
active one: the launcher polls at 100 ms, as the floor does. Needs an X
server (run it under xvfb-run); without an accessibility bus (NO_AT_BRIDGE)
so that its threads add nothing to either side.
"""
import argparse
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time


def Bundle(program):
    root = tempfile.mkdtemp(prefix="morvane-padticks-")
    macos = os.path.join(root, "Morvane.app", "Contents", "MacOS")
    os.makedirs(macos)
    os.makedirs(os.path.join(root, "Morvane.app", "Contents", "Resources"))
    os.makedirs(os.path.join(root, "home"))
    shutil.copy(program, os.path.join(macos, "MorvaneLauncher"))
    return root, os.path.join(macos, "MorvaneLauncher")


def Ticks(dump, function):
    """The calls of function in a callgrind dump, from every caller."""
    names = {}
    calls = 0
    callee = None
    with open(dump) as f:
        for line in f:
            match = re.match(r"c?fn=\((\d+)\)(?: (.*))?$", line.strip())
            if match:
                if match.group(2):
                    names[match.group(1)] = match.group(2)
                callee = names.get(match.group(1)) if line.startswith("cfn=") else None
                continue
            if line.startswith("calls=") and callee and function in callee:
                calls += int(line.split()[0][len("calls="):])
    return calls


def Total(dump):
    with open(dump) as f:
        for line in f:
            if line.startswith("summary:") or line.startswith("totals:"):
                return int(line.split()[1])
    raise RuntimeError("no totals in " + dump)


def Measure(program, function, pads, seconds, settle):
    root, exe = Bundle(program)
    out = os.path.join(root, "callgrind.out")
    env = dict(os.environ, HOME=os.path.join(root, "home"), NO_AT_BRIDGE="1")
    if pads:
        env["MORVANE_TEST_PADS"] = ",".join(["6x12x1"] * pads)
    process = subprocess.Popen(["valgrind", "--tool=callgrind", "--instr-atstart=no",
                                "--callgrind-out-file=" + out, exe], env=env, cwd=root,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        subprocess.run(["callgrind_control", "-i", "on", str(process.pid)], check=True, capture_output=True)
        time.sleep(seconds)
        subprocess.run(["callgrind_control", "-d", str(process.pid)], check=True, capture_output=True)
        subprocess.run(["callgrind_control", "-i", "off", str(process.pid)], check=True, capture_output=True)
        dumps = sorted(d for d in glob.glob(out + "*") if d != out)
        if not dumps:
            raise RuntimeError("no dump in " + root)
        total, ticks = Total(dumps[-1]), Ticks(dumps[-1], function)
        if os.environ.get("MORVANE_PADTICKS_KEEP"):
            shutil.copy(dumps[-1], os.environ["MORVANE_PADTICKS_KEEP"] + ".%d" % pads)
    finally:
        process.kill()
        process.wait()
        shutil.rmtree(root, ignore_errors=True)
    if ticks == 0:
        raise RuntimeError("no tick of %s in %g s" % (function, seconds))
    return total, ticks


def Main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build")
    parser.add_argument("--pads", default="1,2,4,8")
    parser.add_argument("--seconds", type=float, default=10)
    parser.add_argument("--settle", type=float, default=12, help="seconds from start to the first counted one")
    parser.add_argument("--launcher", help="another bench_launcher, for a build before")
    args = parser.parse_args()
    launcher = args.launcher or os.path.join(args.build, "bench", "bench_launcher")
    floor = os.path.join(args.build, "bench", "morvane_floor")
    total, ticks = Measure(floor, "FloorFrame::OnTimer", 0, args.seconds, args.settle)
    floorTick = total / ticks
    print("| Program | ticks | instructions per tick | ratio to the floor's |")
    print("|---|---|---|---|")
    print("| floor | %d | %.0f | 1 |" % (ticks, floorTick), flush=True)
    for pads in [int(p) for p in args.pads.split(",")]:
        total, ticks = Measure(launcher, "LauncherFrame::OnTimer", pads, args.seconds, args.settle)
        print("| launcher, %d pad%s | %d | %.0f | %.3f |" % (pads, "" if pads == 1 else "s", ticks, total / ticks,
                                                           total / ticks / floorTick), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(Main())
