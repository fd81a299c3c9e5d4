#!/usr/bin/env python3
"""Benchmark of the launcher against the floor program, in the same run.

Starts Xvfb (1280x1024, no window manager) and a session bus, then runs the
launcher and bench/floor.cpp (and, with --baseline, another build's
launcher) in rotation in every configuration: stored prefs.xml or none, 0 or
2 virtual gamepads, without pads once more with an input-device folder of
the run's own watched (the machine's /dev/input may be missing, as in a
container), screens of 18, 100 and 1,000 modes (bench/addmodes.c), and files
of the size the reader takes (line breaks, a long parameters line). The
launcher runs from a temporary bundle whose game is a recording stand-in,
with a temporary HOME. Reports medians and the median of the per-run
ratios, and first how long the reader takes over its hardest files
(bench_reader), each against its limit; fails when one takes longer. Every
wait has a deadline; Launch is found over AT-SPI (bench/find_button.py).

    bench/run_bench.py [--build build] [--baseline OTHER] [--runs 7] [--idle 10]

Needs a build of the bench targets (cmake --build build).
"""
import argparse
import json
import os
import re
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ElementTree

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFS_FIXTURE = os.path.join(REPO, "tests", "fixtures", "prefs_example.xml")
CLOCK_TICK = os.sysconf("SC_CLK_TCK")


def Die(message):
    sys.exit("run_bench: " + message)


class Watch:
    """One program under bench/watch.c: its start, its map, its end. Every
    wait for a line has a deadline."""

    def __init__(self, helper, argv, env, log, folder=None):
        command = [helper] + (["-w", folder] if folder else []) + ["--"] + argv
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=log, env=env)
        self.lines = {}
        self.pid = None
        self.pending = b""

    def ReadLine(self, deadline):
        while b"\n" not in self.pending:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self.process.stdout], [], [], left)[0]:
                raise TimeoutError("no line in time")
            data = os.read(self.process.stdout.fileno(), 4096)
            if not data:
                raise EOFError("benchwatch ended")
            self.pending += data
        line, self.pending = self.pending.split(b"\n", 1)
        return line.decode()

    def Expect(self, word, timeout):
        # Lines come in order, so reading up to the wanted word loses nothing.
        deadline = time.monotonic() + timeout
        while word not in self.lines:
            parts = self.ReadLine(deadline).split()
            if not parts:
                continue
            self.lines.setdefault(parts[0], parts[1:])
            if parts[0] == "pid":
                self.pid = int(parts[1])
        return self.lines[word]

    def Send(self, command):
        self.process.stdin.write((command + "\n").encode())
        self.process.stdin.flush()

    def End(self, command):
        try:
            self.Send(command)
            self.Expect("exited", 10)
        except (TimeoutError, EOFError, BrokenPipeError):
            if self.pid:
                try:
                    os.kill(self.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


def ButtonBox(pid, index, timeout=10):
    """Screen rectangle of a program's push button, found over AT-SPI by the
    system interpreter (it has the bindings); None when not found in time."""
    try:
        out = subprocess.run(["/usr/bin/python3", os.path.join(REPO, "bench", "find_button.py"), str(pid),
                              str(index), str(timeout)], capture_output=True, text=True,
                             timeout=timeout + 10).stdout.split()
    except subprocess.TimeoutExpired:
        return None
    return [int(v) for v in out] if len(out) == 4 else None


ASPECTS = (4.0 / 3.0, 1.6, 16.0 / 9.0)


def ModeSizes(count, width=1280, height=1024):
    """count sizes the launcher's filter lets through, spread evenly from
    640x480 to the screen's size."""
    sizes = []
    for w in range(640, width + 1):
        for aspect in ASPECTS:
            h = round(w / aspect)
            if 480 <= h <= height and abs(w / h - aspect) <= 0.009:
                sizes.append((w, h))
    if count < len(sizes):
        step = len(sizes) / count
        sizes = [sizes[int(i * step)] for i in range(count)]
    return sizes


class ScreenModes:
    """The X server's modes: its own 1280x1024 and, while a helper runs,
    count - 1 more."""

    def __init__(self, helper, log):
        self.helper = helper
        self.log = log
        self.process = None
        self.count = 1

    def Set(self, count):
        if count == self.count:
            return
        self.Stop()
        if count > 1:
            argv = [self.helper] + [str(v) for size in ModeSizes(count - 1) for v in size]
            self.process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.log)
            ready = select.select([self.process.stdout], [], [], 30)[0]
            if not ready or not self.process.stdout.readline().startswith(b"added"):
                Die("could not add %d modes to the X server" % (count - 1))
        self.count = count

    def Stop(self):
        if self.process:
            self.process.stdin.close()
            self.process.wait(10)
            self.process = None
        self.count = 1


def Tasks(pid):
    return os.listdir("/proc/%d/task" % pid)


def Sample(pid):
    """CPU time and context switches of every thread, and of the main one."""
    cpu_ns = 0
    switches = 0
    main_switches = 0
    for task in Tasks(pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                cpu_ns += int(f.read().split()[0])
            with open("/proc/%d/task/%s/status" % (pid, task)) as f:
                count = sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        except FileNotFoundError:
            continue
        switches += count
        if task == str(pid):
            main_switches = count
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = int(fields[11]) + int(fields[12])
    return {"cpu_ns": cpu_ns, "switches": switches, "main_switches": main_switches,
            "ticks": ticks, "threads": len(Tasks(pid))}


def ResidentKb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class Bench:
    def __init__(self, args):
        self.args = args
        build = os.path.abspath(args.build)
        self.helper = os.path.join(build, "bench", "benchwatch")
        self.floor = os.path.join(build, "bench", "morvane_floor")
        self.launcher = os.path.join(build, "Morvane.app", "Contents", "MacOS", "MorvaneLauncher")
        self.padLauncher = os.path.join(build, "bench", "bench_launcher")
        self.game = os.path.join(build, "bench", "standin_game")
        self.reader = os.path.join(build, "bench", "bench_reader")
        self.resources = os.path.join(build, "Morvane.app", "Contents", "Resources")
        for path in (self.helper, self.floor, self.launcher, self.padLauncher, self.game, self.reader):
            if not os.access(path, os.X_OK):
                Die("missing %s: build the project first (cmake --build %s)" % (path, args.build))
        self.root = tempfile.mkdtemp(prefix="morvane-bench-")
        self.log = open(os.path.join(self.root, "programs.log"), "w")
        self.runCount = 0
        # The launcher itself for runs without pads; with pads, the same
        # launcher code behind the bench entry that attaches them first.
        self.bundles = {"plain": self.MakeBundle("plain", self.launcher),
                        "bench": self.MakeBundle("bench", self.padLauncher)}
        # Another build (today's, say), run in the same rotation.
        if args.baseline:
            other = os.path.abspath(args.baseline)
            self.bundles["baseline plain"] = self.MakeBundle(
                "baseline-plain", os.path.join(other, "Morvane.app", "Contents", "MacOS", "MorvaneLauncher"))
            self.bundles["baseline bench"] = self.MakeBundle(
                "baseline-bench", os.path.join(other, "bench", "bench_launcher"))
        self.modes = ScreenModes(os.path.join(build, "bench", "benchaddmodes"), self.log)

    def MakeBundle(self, name, launcher):
        # A space in the path, as in "Morvane Launcher.app", on purpose.
        bundle = os.path.join(self.root, name, "Morvane Launcher.app")
        macos = os.path.join(bundle, "Contents", "MacOS")
        os.makedirs(macos)
        shutil.copytree(self.resources, os.path.join(bundle, "Contents", "Resources"))
        shutil.copy2(launcher, os.path.join(macos, "MorvaneLauncher"))
        shutil.copy2(self.game, os.path.join(macos, "Morvane"))
        return os.path.join(macos, "MorvaneLauncher")

    def NewRun(self, prefs, pads):
        self.runCount += 1
        run = os.path.join(self.root, "run%03d" % self.runCount)
        home = os.path.join(run, "home")
        folder = os.path.join(home, "Library", "Preferences", "Morvane")
        os.makedirs(home)
        # Where the bench entry looks for pads coming and going.
        devices = os.path.join(run, "input")
        os.makedirs(devices)
        if prefs:
            os.makedirs(folder)
            with open(os.path.join(folder, "prefs.xml"), "wb") as f:
                f.write(PrefsBytes(prefs))
        env = dict(os.environ)
        env["HOME"] = home
        # Like a common gamepad: 6 axes, 12 buttons.
        env["MORVANE_TEST_PADS"] = ",".join(["6x12"] * pads)
        env["MORVANE_BENCH_RECORD"] = os.path.join(run, "game.record")
        env["MORVANE_TEST_INPUT_FOLDER"] = devices
        env.pop("MORVANE_BENCH_EXIT_AT_MAP", None)
        return run, folder, env

    def Program(self, which, pads, watched=False):
        if which == "floor":
            return self.floor
        kind = "bench" if pads or watched else "plain"
        return self.bundles["baseline " + kind if which == "baseline" else kind]

    def IdleRun(self, which, prefs, pads, idle=None, watched=False):
        """Start-up, resident memory and idle cost of one program."""
        seconds = self.args.idle if idle is None else idle
        run, folder, env = self.NewRun(prefs, pads)
        watch = Watch(self.helper, [self.Program(which, pads, watched)], env, self.log)
        try:
            spawned = int(watch.Expect("spawned", 10)[0])
            mapped = int(watch.Expect("mapped", 30)[1])
            startCpu = int(watch.Expect("startcpu", 5)[0])
            time.sleep(self.args.settle)
            rss = ResidentKb(watch.pid)
            before = Sample(watch.pid)
            time.sleep(seconds)
            after = Sample(watch.pid)
        finally:
            # SDL turns SIGTERM into an event the floor never reads.
            watch.End("kill" if which == "floor" else "term")
        seconds = max(seconds, 1e-9)
        return {"startup_ms": (mapped - spawned) / 1e6,
                "start_cpu_ms": startCpu / 1e6,
                "rss_mb": rss / 1024.0,
                "idle_cpu_ms": (after["cpu_ns"] - before["cpu_ns"]) / 1e6 * 10 / seconds,
                "idle_ticks_ms": (after["ticks"] - before["ticks"]) * 1000.0 / CLOCK_TICK * 10 / seconds,
                "wakeups_s": (after["switches"] - before["switches"]) / seconds,
                "main_wakeups_s": (after["main_switches"] - before["main_switches"]) / seconds,
                "threads": after["threads"]}

    def LaunchRun(self, prefs, pads):
        """Click on Launch; when the game starts and when prefs.xml is in place."""
        run, folder, env = self.NewRun(prefs, pads)
        env.pop("NO_AT_BRIDGE", None)
        watch = Watch(self.helper, [self.Program("launcher", pads)], env, self.log, folder)
        try:
            geometry = watch.Expect("mapped", 30)
            time.sleep(self.args.settle)
            # Launch is the window's first push button; where it is comes
            # from the window itself, whatever lies below it.
            box = ButtonBox(watch.pid, 0)
            if not box:
                raise TimeoutError("Launch not found")
            x, y, w, h = box
            watch.Send("click %d %d" % (x + w // 2 - int(geometry[2]), y + h // 2 - int(geometry[3])))
            clicked = int(watch.Expect("clicked", 5)[0])
            watch.Expect("exited", 10)
        except (TimeoutError, EOFError) as error:
            print("  Launch run failed: %s" % error, flush=True)
            watch.End("term")
            return None
        watch.End("term")
        renamed = [line for line in watch.lines if line == "renamed"]
        record = env["MORVANE_BENCH_RECORD"]
        if not renamed or not os.path.exists(record):
            return None
        with open(record) as f:
            started, argc = (int(x) for x in f.read().split())
        with open(record + ".prefs", "rb") as f:
            seen = f.read()
        with open(os.path.join(folder, "prefs.xml"), "rb") as f:
            final = f.read()
        try:
            whole = ElementTree.fromstring(seen).tag == "preferences"
        except ElementTree.ParseError:
            whole = False
        return {"click_to_game_ms": (started - clicked) / 1e6,
                "click_to_file_ms": (int(watch.lines["renamed"][1]) - clicked) / 1e6,
                "file_complete_at_game_start": whole and seen == final,
                "game_argc": argc}

    def FsyncCost(self, count=15):
        """What the save's two fsyncs cost on the disk the HOMEs are on."""
        folder = os.path.join(self.root, "fsync")
        os.makedirs(folder)
        times = []
        with open(PREFS_FIXTURE, "rb") as f:
            data = f.read()
        for i in range(count):
            start = time.monotonic_ns()
            temp = os.path.join(folder, ".prefs.xml.%d" % i)
            fd = os.open(temp, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
            os.write(fd, data)
            os.fsync(fd)
            os.close(fd)
            os.rename(temp, os.path.join(folder, "prefs.xml"))
            dirfd = os.open(folder, os.O_RDONLY | os.O_DIRECTORY)
            os.fsync(dirfd)
            os.close(dirfd)
            times.append((time.monotonic_ns() - start) / 1e6)
        return statistics.median(times)

    def Callgrind(self, which, prefs, out):
        run, folder, env = self.NewRun(prefs, 0)
        env["MORVANE_BENCH_EXIT_AT_MAP"] = "1"
        program = self.floor if which == "floor" else self.Program(which, 1)
        subprocess.run(["valgrind", "--tool=callgrind", "--callgrind-out-file=" + out, program],
                       env=env, stdout=self.log, stderr=self.log, timeout=600, check=False)
        with open(out) as f:
            for line in f:
                if line.startswith("summary:") or line.startswith("totals:"):
                    return int(line.split()[1])
        raise RuntimeError("no callgrind totals in " + out)

    def OwnFunctions(self, out, count):
        """The launcher's own functions with most instructions, inclusive:
        those of its own binary, named by its source where the build has
        debug information, by their symbol where it has none."""
        # Run from "/": elsewhere it names some functions by paths relative to
        # the current folder and others by absolute ones.
        text = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                              capture_output=True, text=True, check=False, cwd="/").stdout
        own = []
        prefix = REPO + "/"
        for line in text.splitlines():
            # "1,234 ( 0.10%)  file:function [object]"
            match = re.match(r"\s*([\d,]+) \(\s*[\d.]+%\)\s+(\S.*?)(?: \[(.*)\])?$", line)
            if not match or not match.group(3) or not match.group(3).endswith("/MorvaneLauncher"):
                continue
            source, _, function = match.group(2).partition(":")
            if source.startswith(prefix):
                source = source[len(prefix):]
            elif source != "???":
                continue
            if source.startswith(("bench/", "tests/")) or not re.match(r"[A-Z]\w*(::|\()", function):
                continue
            own.append((int(match.group(1).replace(",", "")), function if source == "???" else
                        source + ":" + function))
        # The annotated-source part repeats calls: keep each function once.
        seen = set()
        own = [entry for entry in own if not (entry[1] in seen or seen.add(entry[1]))]
        return own[:count]


def StartServers(log):
    """Xvfb on a display it picks itself, and a session bus; their output,
    and that of the services the bus starts, goes to the log."""
    servers = []
    read, write = os.pipe()
    servers.append(subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp"], pass_fds=(write,), stdout=log, stderr=log))
    os.close(write)
    number = os.read(read, 16).decode().strip()
    os.close(read)
    if not number:
        Die("Xvfb did not start")
    os.environ["DISPLAY"] = ":" + number

    read, write = os.pipe()
    servers.append(subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % write],
                                    pass_fds=(write,), stdout=log, stderr=log))
    os.close(write)
    address = os.read(read, 4096).decode().strip()
    os.close(read)
    if not address:
        Die("the session bus did not start")
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
    return servers


def Median(values):
    return statistics.median(values) if values else float("nan")


def Summarise(runs, key, which, against):
    """Medians of both, and the median and quartiles of the per-run ratios."""
    mine = [run[which][key] for run in runs]
    other = [run[against][key] for run in runs]
    ratios = [m / o for m, o in zip(mine, other) if o > 0]
    if len(ratios) < 2:
        return Median(mine), Median(other), ratios[0] if ratios else None, None
    quartiles = statistics.quantiles(ratios, n=4)
    return Median(mine), Median(other), Median(ratios), (quartiles[0], quartiles[2])


LONG_ARGUMENTS = 26000


def PrefsBytes(kind):
    """The prefs.xml of a configuration: "stored" is a player's file (German,
    windowed, 1280x720, two bindings); "breaks:N" the same with line breaks
    after the root's start tag up to N bytes, "args breaks:N" inside its
    parameters (the reader's hardest file); "long args" with a parameters
    line of LONG_ARGUMENTS characters."""
    with open(PREFS_FIXTURE, "rb") as f:
        stored = f.read().replace(b"ENGLISH", b"GERMAN").replace(b"<fullscreen>True", b"<fullscreen>False")
    if kind.startswith("breaks:") or kind.startswith("args breaks:"):
        mark = b"<preferences>" if kind.startswith("breaks:") else b"<args>"
        at = stored.index(mark) + len(mark)
        return stored[:at] + b"\n" * (int(kind.split(":")[1]) - len(stored)) + stored[at:]
    if kind == "long args":
        line = ("-option=value " * (LONG_ARGUMENTS // 14 + 1))[:LONG_ARGUMENTS]
        return stored.replace(b"<args></args>", b"<args>" + line.encode() + b"</args>")
    return stored


class Config:
    def __init__(self, prefs=None, pads=0, watched=False, modes=18, launch=True, callgrind=False):
        self.prefs, self.pads, self.watched, self.modes = prefs, pads, watched, modes
        self.launch, self.callgrind = launch, callgrind
        self.name = "%s prefs.xml, %d pads, %d modes%s" % (prefs or "no", pads, modes,
                                                          ", folder watched" if watched else "")


def Configs(args):
    modes = [int(m) for m in args.modes.split(",")]
    configs = [Config(prefs, pads, modes=modes[0], callgrind=pads == 0)
               for pads in (0, 2) for prefs in (None, "stored")]
    configs.append(Config(None, 0, watched=True, modes=modes[0]))
    for count in modes[1:]:
        configs += [Config(prefs, 0, modes=count, launch=False, callgrind=True) for prefs in (None, "stored")]
    # Files of the size the reader takes: today's 32 KiB, and its new bound.
    for prefs in ("breaks:32704", "breaks:131072", "args breaks:131072", "long args"):
        configs.append(Config(prefs, 0, modes=modes[0], launch=prefs == "long args", callgrind=True))
    return configs


def Main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default=os.path.join(REPO, "build"))
    parser.add_argument("--baseline", help="another build folder (today's, say) whose launcher runs in the "
                        "same rotation")
    parser.add_argument("--runs", type=int, default=7, help="runs of each program per configuration")
    parser.add_argument("--idle", type=float, default=10.0, help="seconds of idle measured")
    parser.add_argument("--settle", type=float, default=1.0, help="seconds after the map before measuring")
    parser.add_argument("--launch-runs", type=int, help="Launch clicks per configuration (default: --runs)")
    parser.add_argument("--callgrind-runs", type=int, default=1)
    parser.add_argument("--modes", default="18,100,1000",
                        help="screen modes: the first for every configuration, the others for start-up")
    parser.add_argument("--only", help="only the configurations whose name holds this text")
    parser.add_argument("--pad-presses", type=int, default=40,
                        help="pad presses timed to the focus change (bench/pad_latency.py); 0 for none")
    parser.add_argument("--pad-baseline", help="another build folder (today's, say) whose padlauncher the "
                        "pad figures are measured against in the same run")
    parser.add_argument("--json", help="also write every figure to this file")
    parser.add_argument("--keep", action="store_true", help="keep the temporary folder")
    args = parser.parse_args()

    bench = Bench(args)
    # The reader over its hardest files, each against its limit.
    reader = subprocess.run([bench.reader], stdout=subprocess.PIPE, text=True)
    servers = StartServers(bench.log)
    results = {"idle": {}, "launch": {}, "callgrind": {}, "reader": reader.stdout.splitlines(),
               "reader_ok": reader.returncode == 0}
    programs = ["launcher", "floor"] + (["baseline"] if args.baseline else [])
    configs = [c for c in Configs(args) if not args.only or args.only in c.name]
    try:
        for config in sorted(configs, key=lambda c: c.modes):
            bench.modes.Set(config.modes)
            name = config.name
            # One unmeasured run of each first: the bus's accessibility
            # services start on the first program that asks for them.
            for which in programs:
                bench.IdleRun(which, config.prefs, config.pads, idle=0, watched=config.watched)
            runs = []
            for i in range(args.runs):
                order = programs[i % len(programs):] + programs[:i % len(programs)]
                got = {which: bench.IdleRun(which, config.prefs, config.pads, watched=config.watched)
                       for which in order}
                runs.append(got)
                print("  %s run %d: start-up %s ms" % (name, i + 1, " / ".join(
                    "%.1f" % got[which]["startup_ms"] for which in programs)), flush=True)
            results["idle"][name] = runs
            count = args.runs if args.launch_runs is None else args.launch_runs
            if config.launch and count:
                results["launch"][name] = [bench.LaunchRun(config.prefs, config.pads) for _ in range(count)]
            for i in range(args.callgrind_runs if config.callgrind else 0):
                entry = results["callgrind"].setdefault(name, {which: [] for which in programs})
                for which in programs:
                    out = os.path.join(bench.root, "callgrind.%d.%s.%d" % (len(results["callgrind"]), which, i))
                    entry[which].append(bench.Callgrind(which, config.prefs, out))
                    if which == "launcher":
                        entry["own"] = bench.OwnFunctions(out, 12)
                print("  callgrind %s: %s" % (name, ", ".join(
                    "%s %s" % (which, entry[which]) for which in programs)), flush=True)
        bench.modes.Stop()
        if any(results["launch"].values()):
            results["fsync_ms"] = bench.FsyncCost()
        if args.pad_presses > 0:
            results["pad_latency"] = PadLatency(args, bench)
    finally:
        bench.modes.Stop()
        for server in servers:
            server.terminate()
            server.wait()
        bench.log.close()
        if args.json:
            with open(args.json, "w") as f:
                json.dump(results, f, indent=1)
        if args.keep:
            print("kept " + bench.root)
        else:
            shutil.rmtree(bench.root, ignore_errors=True)

    Report(results, args, programs)
    if not results["reader_ok"]:
        Die("the reader took longer than a limit")


def PadLatency(args, bench):
    """The pad's press to the focus change, measured over AT-SPI by the
    system interpreter (it has the bindings) on the servers started here."""
    out = os.path.join(bench.root, "pad_latency.json")
    command = ["/usr/bin/python3", os.path.join(REPO, "bench", "pad_latency.py"),
               "--padlauncher", os.path.join(os.path.abspath(args.build), "tests", "padlauncher"),
               "--presses", str(args.pad_presses), "--idle", str(args.idle), "--json", out]
    if args.pad_baseline:
        command += ["--baseline", os.path.join(os.path.abspath(args.pad_baseline), "tests", "padlauncher")]
    subprocess.run(command, stdout=bench.log, stderr=bench.log, timeout=1800, check=False)
    if not os.path.exists(out):
        return None
    with open(out) as f:
        return json.load(f)


def Report(results, args, programs):
    latency = results.get("pad_latency")
    if latency:
        print()
        print("Pad press to focus moved over AT-SPI (median / worst), and idle CPU with the pad 3 s after "
              "the last press:")
        print()
        print("| Build | first press of a sequence | later presses | later, worst | idle CPU per 10 s |")
        print("|---|---|---|---|---|")
        for name, f in latency.items():
            print("| %s | %.1f ms | %.1f ms | %.1f ms | %.2f ms |" % (
                name, f["first_median_ms"], f["later_median_ms"], f["later_worst_ms"], f["idle_cpu_median_ms"]))
        if "baseline" in latency:
            this, base = latency["this build"], latency["baseline"]
            print("| ratio | %.2f | %.2f | %.2f | %.3f |" % (
                this["first_median_ms"] / base["first_median_ms"], this["later_median_ms"] / base["later_median_ms"],
                this["later_worst_ms"] / base["later_worst_ms"], this["idle_cpu_median_ms"] / base["idle_cpu_median_ms"]))
    print()
    print("The reader over its hardest files:")
    for line in results["reader"]:
        print("  " + line)
    print()
    others = [which for which in programs if which != "launcher"]
    print("Launcher against %s, medians of %d runs each (ratio: median of the per-run ratios)"
          % (" and ".join(others), args.runs))
    print()
    print("| Configuration | Figure | Launcher | %s | %s |" % (" | ".join(w.capitalize() for w in others),
                                                          " | ".join("Ratio to %s (quartiles)" % w for w in others)))
    print("|---|---|---|%s" % ("---|" * 2 * len(others)))
    figures = [("startup_ms", "start-up, exec to map (ms)"),
               ("start_cpu_ms", "start-up CPU to the map, all threads (ms)"),
               ("rss_mb", "resident once up (MB)"),
               ("idle_cpu_ms", "idle CPU per 10 s (ms)"),
               ("wakeups_s", "idle wake-ups per s, all threads"),
               ("main_wakeups_s", "idle wake-ups per s, main thread")]
    if args.idle <= 0:
        figures = figures[:3]
    for name, runs in results["idle"].items():
        for key, label in figures:
            values, ratios = [], []
            for other in others:
                launcher, value, ratio, quartiles = Summarise(runs, key, "launcher", other)
                values.append("%.2f" % value)
                ratios.append(("%.3f" % ratio if ratio is not None else "-") +
                              (" (%.2f..%.2f)" % quartiles if quartiles else ""))
            print("| %s | %s | %.2f | %s | %s |" % (name, label, launcher, " | ".join(values), " | ".join(ratios)))

    if any(results["launch"].values()):
        print()
        print("| Configuration | Click to game start (ms) | Click to prefs.xml renamed in place (ms) "
              "| File complete at game start | Runs |")
        print("|---|---|---|---|---|")
        for name, launches in results["launch"].items():
            good = [l for l in launches if l]
            print("| %s | %.2f | %.2f | %d of %d | %d of %d |" % (
                name, Median([l["click_to_game_ms"] for l in good]),
                Median([l["click_to_file_ms"] for l in good]),
                sum(1 for l in good if l["file_complete_at_game_start"] and l["game_argc"] == 1), len(good),
                len(good), len(launches)))
        print()
        print("fsync of file and folder, as the save does them, on this disk: %.2f ms (median)"
              % results["fsync_ms"])

    if results["callgrind"]:
        print()
        print("| Callgrind, start-up to first map | Launcher Ir | %s | %s |" % (
            " | ".join("%s Ir" % w.capitalize() for w in others), " | ".join("Ratio to %s" % w for w in others)))
        print("|---|---|%s" % ("---|" * 2 * len(others)))
        for name, entry in results["callgrind"].items():
            mine = Median(entry["launcher"])
            print("| %s | %s | %s | %s |" % (
                name, "{:,}".format(int(mine)), " | ".join("{:,}".format(int(Median(entry[w]))) for w in others),
                " | ".join("%.3f" % (mine / Median(entry[w])) for w in others)))
        for name, entry in results["callgrind"].items():
            print()
            print("Own functions, inclusive Ir (%s):" % name)
            for ir, function in entry["own"]:
                print("  %14s  %s" % ("{:,}".format(ir), function))


if __name__ == "__main__":
    Main()
