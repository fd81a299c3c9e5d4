#!/usr/bin/env python3
"""End-to-end tests of the built launcher on a real X server.

Every case copies the launcher into a fresh bundle whose path holds spaces and
a double quote, next to a stand-in game that records each start (its
arguments, its working directory and the prefs.xml it finds), gives it a home
of its own, and drives the window with xdotool as a person would: mouse
clicks, Tab and Space, a close request, a signal.

    dbus-run-session -- e2e_test.py --launcher PATH --wmdelete PATH [--screenshots DIR] [unittest options]

The session bus is its own so that GTK autolaunches none (one that outlives
the launcher would count as a process the launcher left running).

With --screenshots the English and Japanese windows and both error messages
are saved as PNG files in DIR.
"""

import argparse
import ctypes
import os
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest

import e2esupport

HERE = os.path.dirname(os.path.abspath(__file__))
PREFS_DIR = os.path.join(HERE, "prefs")

# Generous on purpose: a loaded CI machine, a sanitizer build.
TIMEOUT = 60.0

LAUNCHER = None
WMDELETE = None
SCREENSHOTS = None
DISPLAY = None

_libc = ctypes.CDLL(None, use_errno=True)
PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36


def _die_with_parent():
    # Neither the X server nor a launcher outlives a test run that is killed.
    _libc.prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def wait_for(what, predicate, timeout=TIMEOUT):
    return e2esupport.wait_for(what, predicate, timeout)


def x_env():
    env = dict(os.environ, DISPLAY=DISPLAY)
    env.pop("WAYLAND_DISPLAY", None)
    return env


def xdotool(*args, check=True):
    result = subprocess.run(["xdotool"] + [str(a) for a in args], env=x_env(),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            timeout=TIMEOUT)
    if check and result.returncode != 0:
        raise AssertionError("xdotool %s failed: %s" % (" ".join(map(str, args)),
                                                        result.stderr.decode(errors="replace")))
    return result


def visible_windows(pid):
    result = xdotool("search", "--onlyvisible", "--pid", pid, check=False)
    return [int(w) for w in result.stdout.split()]


def window_name(window):
    return xdotool("getwindowname", window).stdout.decode("utf-8").rstrip("\n")


def window_size(window):
    values = {}
    for line in xdotool("getwindowgeometry", "--shell", window).stdout.decode().split():
        key, _, value = line.partition("=")
        values[key] = int(value)
    return values["WIDTH"], values["HEIGHT"]


def screenshot(window, name):
    """Saves the window once its picture has settled (two equal captures)."""
    if not SCREENSHOTS:
        return
    os.makedirs(SCREENSHOTS, exist_ok=True)
    path = os.path.join(SCREENSHOTS, name)
    previous = [None]

    def settled():
        subprocess.run(["import", "-window", str(window), "png:" + path], env=x_env(),
                       check=True, timeout=TIMEOUT)
        with open(path, "rb") as f:
            data = f.read()
        same = data == previous[0]
        previous[0] = data
        return same

    wait_for("a settled picture of window %d" % window, settled)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def expected(name):
    return read(os.path.join(PREFS_DIR, name))


# The stand-in game, a shell script so that it starts within a millisecond or
# so: it opens prefs.xml first of all, so that a file the launcher wrote only
# after starting it would be missed. Then it records its start in a file of
# its own: argument count and arguments, working directory, and the inode and
# bytes of the prefs.xml it opened.
GAME = """#!/bin/sh
{ command exec 3<"$HOME/Library/Preferences/Morvane/prefs.xml"; } 2>/dev/null
record='%s'/start-$$
{
  printf 'argc\\t%%s\\n' $(($# + 1))
  for a in "$@"; do printf 'arg\\t%%s\\n' "$a"; done
  printf 'cwd\\t%%s\\n' "$(pwd -P)"
  if [ -f /dev/fd/3 ]; then
    printf 'inode\\t%%s\\n' "$(stat -L -c %%i /dev/fd/3)"
    cat <&3 >"$record.xml"
  fi
} >"$record.txt"
"""


class Bundle(e2esupport.Bundle):
    """A launcher bundle in a folder whose path holds a space and quotes, a
    home of its own and a game log."""

    def __init__(self, root, game=True, app=None, home=None):
        log = os.path.join(root, "game log")
        assert "'" not in log
        super().__init__(root, LAUNCHER, GAME % log if game else None,
                         app_path=app or os.path.join("x y", 'My "Odd" Game.app'), home=home or "home of player")
        self.log = log
        os.makedirs(self.log)

    def store_prefs(self, name):
        os.makedirs(self.prefs_dir, exist_ok=True)
        shutil.copyfile(os.path.join(PREFS_DIR, name), self.prefs)

    def starts(self):
        """One record per start of the game."""
        found = []
        for name in sorted(os.listdir(self.log)):
            if not name.endswith(".txt"):
                continue
            record = {"args": [], "inode": None, "copy": None}
            with open(os.path.join(self.log, name), errors="surrogateescape") as f:
                for line in f:
                    key, _, value = line.rstrip("\n").partition("\t")
                    if key == "arg":
                        record["args"].append(value)
                    elif key in ("argc", "inode"):
                        record[key] = int(value)
                    else:
                        record[key] = value
            copy = os.path.join(self.log, name[:-4] + ".xml")
            if record["inode"] is not None:
                record["copy"] = copy
            found.append(record)
        return found

    def snapshot(self):
        """What the prefs folder holds: name -> (bytes, inode, mtime)."""
        state = {}
        if os.path.isdir(self.prefs_dir):
            for name in os.listdir(self.prefs_dir):
                path = os.path.join(self.prefs_dir, name)
                st = os.lstat(path)
                data = read(path) if os.path.isfile(path) else None
                state[name] = (data, st.st_ino, st.st_mtime_ns)
        return state


IN_CLOSE_WRITE = 0x08
IN_MOVED_TO = 0x80


class FolderWatch:
    """Counts the times a file in a folder is written, in place or by a rename."""

    def __init__(self, folder):
        self.fd = _libc.inotify_init1(os.O_NONBLOCK | os.O_CLOEXEC)
        if self.fd < 0 or _libc.inotify_add_watch(self.fd, os.fsencode(folder),
                                                  IN_CLOSE_WRITE | IN_MOVED_TO) < 0:
            raise OSError(ctypes.get_errno(), "inotify on " + folder)
        self.names = []

    def written(self):
        """The names written so far, once per write."""
        while True:
            try:
                data = os.read(self.fd, 65536)
            except BlockingIOError:
                break
            offset = 0
            while offset < len(data):
                _, _, _, size = struct.unpack_from("iIII", data, offset)
                offset += 16
                self.names.append(data[offset:offset + size].rstrip(b"\0").decode())
                offset += size
        return self.names

    def writes(self, name):
        return self.written().count(name)

    def close(self):
        os.close(self.fd)


def adopted_children():
    """Our child processes that we did not start: orphans of a launcher."""
    me = str(os.getpid())
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] == me:
            found.append(int(entry))
    return found


# Input as a person gives it. Each takes the test case and the main window.

def click_at(window, x, y, repeat=1):
    # 1 ms between the clicks of a double click: the second is queued before
    # the launcher has handled the first, as on a busy machine.
    xdotool("mousemove", "--window", window, x, y,
            "click", "--repeat", repeat, "--delay", 1, 1)


def click_launch(case, window, repeat=1):
    # The button row sits 10 pixels above the bottom edge; Launch takes the
    # left part of it, Cancel the right end.
    _, height = window_size(window)
    click_at(window, 40, height - 22, repeat)


def double_click_launch(case, window):
    click_launch(case, window, repeat=2)


def click_cancel(case, window):
    width, height = window_size(window)
    click_at(window, width - 40, height - 22)


def focus(window):
    xdotool("windowfocus", "--sync", window)


# Tab stops from the language list, which has the focus when the window
# opens: each list is one stop, then Fullscreen, VSync, Post Process,
# Gamepad, parameters, Launch, Cancel.
TABS_TO_VSYNC = 3
TABS_VSYNC_TO_PARAMETERS = 3
TABS_TO_LAUNCH = 7


def keys(*names, delay=40):
    xdotool("key", "--delay", delay, *names)


def tab_to_launch_and(*names):
    def press(case, window):
        focus(window)
        keys(*(["Tab"] * TABS_TO_LAUNCH))
        keys(*names, delay=1)
    return press


def edit_then_launch(case, window):
    focus(window)
    keys(*(["Tab"] * TABS_TO_VSYNC + ["space"] + ["Tab"] * TABS_VSYNC_TO_PARAMETERS))
    xdotool("type", "--delay", 40, "  -a  b ")
    keys("Tab", "Return")


def cancel_by_keyboard(case, window):
    focus(window)
    keys(*(["Tab"] * (TABS_TO_LAUNCH + 1) + ["space"]))


def close_box(case, window):
    subprocess.run([WMDELETE, str(window)], env=x_env(), check=True, timeout=TIMEOUT)


def send(signum):
    def deliver(case, window):
        case.proc.send_signal(signum)
    return deliver


class LauncherTest(unittest.TestCase):

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="morvane e2e ")
        self.addCleanup(shutil.rmtree, self.root, ignore_errors=True)
        self.proc = None
        self.addCleanup(self.stop)

    def next_case(self):
        """A clean slate for the next case of a table."""
        self.doCleanups()
        self.setUp()

    def make_bundle(self, stored=None, bundle_language=None, game=True):
        self.bundle = Bundle(self.root, game=game)
        if stored:
            self.bundle.store_prefs(stored)
        if bundle_language:
            self.bundle.set_bundle_language(bundle_language)
        return self.bundle

    def start(self, args=(), via_link=False):
        env = x_env()
        env["HOME"] = self.bundle.home
        env["NO_AT_BRIDGE"] = "1"
        self.output = open(os.path.join(self.root, "launcher output"), "wb")
        program = self.bundle.launcher
        if via_link:
            program = os.path.join(self.root, "Morvane link")
            os.symlink(self.bundle.launcher, program)
        # Started from elsewhere: the launcher must find its own bundle.
        self.proc = subprocess.Popen([program] + list(args), cwd=self.root,
                                     env=env, stdin=subprocess.DEVNULL, stdout=self.output,
                                     stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
        windows = wait_for("the launcher window", self.visible_or_exited)
        self.assertIsNone(self.proc.poll(), "the launcher ended before its window appeared")
        self.assertEqual(len(windows), 1, "one window")
        return windows[0]

    def start_told(self):
        """A launcher on the file, its message answered; (process, window)."""
        env = dict(x_env(), HOME=self.bundle.home, NO_AT_BRIDGE="1")
        output = open(os.path.join(self.root, "launcher output"), "ab")
        self.addCleanup(output.close)
        proc = subprocess.Popen([self.bundle.launcher], cwd=self.root, env=env, stdin=subprocess.DEVNULL,
                                stdout=output, stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
        self.addCleanup(lambda: proc.poll() is None and (proc.kill(), proc.wait()))
        # The window and the message over it; the window is the larger.
        windows = wait_for("the window and the message",
                           lambda: proc.poll() is None and len(visible_windows(proc.pid)) == 2
                           and visible_windows(proc.pid))
        window, message = sorted(windows, key=lambda w: window_size(w)[0] * window_size(w)[1], reverse=True)
        self.assertEqual(window_name(message), "Launcher")
        self.answer(message)
        wait_for("the message to close", lambda: visible_windows(proc.pid) == [window])
        return proc, window

    def watch_prefs(self):
        # The per-user folder exists once the window is up.
        self.assertTrue(os.path.isdir(self.bundle.prefs_dir))
        watch = FolderWatch(self.bundle.prefs_dir)
        self.addCleanup(watch.close)
        return watch

    def visible_or_exited(self):
        if self.proc.poll() is not None:
            return ["exited"]
        return visible_windows(self.proc.pid)

    def finish(self):
        """Waits for the launcher and for every game it started."""
        try:
            status = self.proc.wait(timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("the launcher did not end")
        self.reap_games()
        return status

    def reap_games(self):
        # We are a subreaper: what the launcher left running is our child now.
        def none_left():
            for pid in adopted_children():
                try:
                    done, _ = os.waitpid(pid, os.WNOHANG)
                except ChildProcessError:
                    continue
                if not done and not self.started_here(pid):
                    return False
            return True
        wait_for("every process the launcher started to end", none_left)

    def started_here(self, pid):
        """The X server and the launcher; anything else is the launcher's doing."""
        return pid == XSERVER.pid or (self.proc is not None and pid == self.proc.pid)

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.proc is not None:
            self.output.close()
            for pid in adopted_children():
                if not self.started_here(pid):
                    os.kill(pid, signal.SIGKILL)
                    os.waitpid(pid, 0)

    def launcher_output(self):
        return read(os.path.join(self.root, "launcher output")).decode(errors="replace")

    def assertExitedCleanly(self, status):
        self.assertEqual(status, 0, "exit status; output:\n" + self.launcher_output())

    def assertOneStart(self):
        starts = self.bundle.starts()
        self.assertEqual(len(starts), 1, "game starts: %r" % starts)
        start = starts[0]
        self.assertEqual(start["argc"], 1, "the game gets no arguments: %r" % start["args"])
        self.assertEqual(os.path.realpath(start["cwd"]), os.path.realpath(self.bundle.resources))
        return start

    def assertNothingStarted(self):
        self.assertEqual(self.bundle.starts(), [], "nothing may be started")
        self.assertFalse([p for p in adopted_children() if not self.started_here(p)])

    def assertWritten(self, expected_name):
        want = expected(expected_name)
        self.assertEqual(read(self.bundle.prefs).decode(), want.decode())
        self.assertEqual(sorted(os.listdir(self.bundle.prefs_dir)), ["prefs.xml"],
                         "no temporary file is left beside prefs.xml")

    def find_message(self, main_window, title):
        def message():
            if self.proc.poll() is not None:
                self.fail("the launcher ended without showing a message")
            others = [w for w in visible_windows(self.proc.pid) if w != main_window]
            return [w for w in others if window_name(w) == title]
        found = wait_for("a message titled %r" % title, message)
        self.assertEqual(len(found), 1)
        return found[0]

    def answer(self, window):
        focus(window)
        keys("Return")


def launch_case(name, press, want, stored=None, bundle_language=None, args=(),
                via_link=False):
    """name, input, expected prefs.xml; the stored prefs.xml, the language of
    the bundle's purchase_url.xml, launcher arguments, started through a link."""
    return dict(name=name, press=press, want=want, stored=stored,
                bundle_language=bundle_language, args=list(args), via_link=via_link)


LAUNCH_CASES = [
    launch_case("click", click_launch, "defaults.xml"),
    launch_case("tab and space", tab_to_launch_and("space"), "defaults.xml"),
    launch_case("tab and return", tab_to_launch_and("Return"), "defaults.xml"),
    launch_case("controls changed by keyboard", edit_then_launch, "edited.xml"),
    launch_case("stored French", click_launch, "french.xml", stored="french.xml"),
    launch_case("stored bindings kept, gamepad off without a pad", click_launch,
                "bindings-out.xml", stored="bindings-in.xml"),
    launch_case("bundle default language", click_launch, "german.xml", bundle_language="german"),
    launch_case("started through a symlink", click_launch, "german.xml",
                bundle_language="german", via_link=True),
    launch_case("command-line arguments ignored", click_launch, "defaults.xml",
                args=["-psn_0_4242", "--help", "--fullscreen", "two words", 'a"quote', "-"]),
    launch_case("double click", double_click_launch, "defaults.xml"),
    launch_case("return pressed twice", tab_to_launch_and("Return", "Return"), "defaults.xml"),
]

# Ways to end without launching: name, stored prefs.xml, input.
QUIT_CASES = [
    ("cancel click", None, click_cancel),
    ("cancel click, stored file kept", "french.xml", click_cancel),
    ("cancel by keyboard", None, cancel_by_keyboard),
    ("close box", None, close_box),
    ("close box, stored file kept", "bindings-in.xml", close_box),
    ("SIGTERM", None, send(signal.SIGTERM)),
    ("SIGTERM, stored file kept", "french.xml", send(signal.SIGTERM)),
    ("SIGINT", None, send(signal.SIGINT)),
    ("SIGHUP", None, send(signal.SIGHUP)),
]

# The title from the first moment the window is visible: stored prefs.xml,
# expected title, screenshot file.
TITLE_CASES = [
    (None, "Launcher", "launcher.png"),
    ("french.xml", "Lanceur", None),
    ("japanese.xml", "ランチャー", "launcher-ja.png"),
]


class LaunchTest(LauncherTest):

    def test_launch(self):
        for case in LAUNCH_CASES:
            with self.subTest(case["name"]):
                self.next_case()
                self.run_launch(**case)

    def run_launch(self, name, press, want, stored, bundle_language, args, via_link):
        bundle = self.make_bundle(stored, bundle_language)
        window = self.start(args, via_link)
        watch = self.watch_prefs()
        press(self, window)
        self.assertExitedCleanly(self.finish())
        self.assertWritten(want)
        self.assertEqual(watch.writes("prefs.xml"), 1, "prefs.xml written once")
        start = self.assertOneStart()
        # Complete before the game started, and written once: the game read
        # the very file that is there now.
        self.assertIsNotNone(start["copy"], "the game found no prefs.xml")
        self.assertEqual(read(start["copy"]).decode(), expected(want).decode())
        self.assertEqual(start["inode"], os.stat(bundle.prefs).st_ino)


class QuitTest(LauncherTest):

    def test_quit(self):
        for name, stored, press in QUIT_CASES:
            with self.subTest(name):
                self.next_case()
                self.run_quit(stored, press)

    def run_quit(self, stored, press):
        bundle = self.make_bundle(stored)
        before = bundle.snapshot()
        window = self.start()
        watch = self.watch_prefs()
        press(self, window)
        self.assertExitedCleanly(self.finish())
        self.assertEqual(bundle.snapshot(), before, "the prefs folder is untouched")
        self.assertEqual(watch.written(), [], "nothing is written")
        self.assertNothingStarted()


class TitleTest(LauncherTest):

    def test_title_from_first_appearance(self):
        for stored, title, shot in TITLE_CASES:
            with self.subTest(stored or "no prefs.xml"):
                self.next_case()
                self.make_bundle(stored)
                window = self.start()
                self.assertEqual(window_name(window), title)
                if shot:
                    screenshot(window, shot)
                close_box(self, window)
                self.assertExitedCleanly(self.finish())


class FailureTest(LauncherTest):

    def test_missing_game(self):
        bundle = self.make_bundle(game=False)
        window = self.start()
        click_launch(self, window)
        message = self.find_message(window, "Launcher")
        screenshot(message, "missing-game.png")
        # Saved before the start was tried, and the launcher waits for the player.
        self.assertWritten("defaults.xml")
        self.assertIsNone(self.proc.poll())
        self.answer(message)
        self.assertExitedCleanly(self.finish())
        self.assertWritten("defaults.xml")
        self.assertNothingStarted()

    def test_save_failure_in_french(self):
        bundle = self.make_bundle()
        # A file where the per-user folder should go: the folder cannot be
        # made and nothing can be saved in it, even as root. The toolkit's
        # own complaint goes to standard error, not into a box of its own.
        os.makedirs(os.path.dirname(bundle.prefs_dir))
        with open(bundle.prefs_dir, "w") as f:
            f.write("not a folder\n")
        bundle.set_bundle_language("french")
        window = self.start()
        self.assertEqual(window_name(window), "Lanceur")
        self.assertEqual(visible_windows(self.proc.pid), [window], "nothing is told before Launch")
        click_launch(self, window)
        message = self.find_message(window, "Lanceur")
        screenshot(message, "save-failed-fr.png")
        self.assertEqual(sorted(visible_windows(self.proc.pid)), sorted([window, message]),
                         "the save-failed message and nothing else")
        self.assertEqual(bundle.starts(), [], "the game starts after the player has read it")
        self.answer(message)
        self.assertExitedCleanly(self.finish())
        starts = self.bundle.starts()
        self.assertEqual(len(starts), 1, "the game is started all the same")
        self.assertIsNone(starts[0]["inode"], "there was no prefs.xml to read")
        self.assertEqual(read(bundle.prefs_dir), b"not a folder\n")
        self.assertIn("Error:", self.launcher_output())


class TwoLaunchersTest(LauncherTest):
    """Two launchers started on one hand-edited prefs.xml that cannot be
    read: both say it will be kept; whichever launches second must not take
    the first one's new file for it."""

    HAND_EDITED = (b'<?xml version="1.0" encoding="utf-8"?>\n<preferences>\n'
                   b"  <args>-my precious hand-made args</arg>\n</preferences>\n")

    def test_the_hand_edited_file_is_kept(self):
        bundle = self.make_bundle()
        os.makedirs(bundle.prefs_dir)
        with open(bundle.prefs, "wb") as f:
            f.write(self.HAND_EDITED)
        first, first_window = self.start_told()
        second, second_window = self.start_told()
        # The windows lie one over the other: the keyboard reaches each.
        for proc, window in ((first, first_window), (second, second_window)):
            tab_to_launch_and("Return")(self, window)
            try:
                self.assertEqual(proc.wait(timeout=TIMEOUT), 0)
            except subprocess.TimeoutExpired:
                self.fail("a launcher did not end")
        self.reap_games()
        self.assertEqual(read(bundle.prefs + ".unreadable"), self.HAND_EDITED)
        self.assertEqual(read(bundle.prefs).decode(), expected("defaults.xml").decode())
        self.assertEqual(sorted(os.listdir(bundle.prefs_dir)), ["prefs.xml", "prefs.xml.unreadable"])
        self.assertEqual(len(self.bundle.starts()), 2)


class OddHomeTest(LauncherTest):
    """Homes on file systems that bend the rules, mounted for real (as root):
    an overlay (containers, live systems) whose lower layer lies on the disk
    and whose upper layer on a tmpfs, and a FAT drive through fusefat; and a
    prefs.xml that is a link into a dotfiles folder."""

    def setUp(self):
        super().setUp()
        self.helpers = []

    def started_here(self, pid):
        return pid in self.helpers or super().started_here(pid)

    def mount(self, *command):
        if os.geteuid() != 0:
            self.skipTest("mounting needs root")
        result = subprocess.run(list(command), stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if result.returncode != 0:
            self.skipTest("%s failed: %s" % (command[0], result.stdout.decode(errors="replace").strip()))
        self.addCleanup(subprocess.run, ["umount", "-l", command[-1]])

    def overlay_home(self, lower):
        """The bundle's home as an overlay over the folder lower."""
        upper = os.path.join(self.root, "upper")
        os.makedirs(upper)
        self.mount("mount", "-t", "tmpfs", "-o", "size=4m", "tmpfs", upper)
        os.makedirs(os.path.join(upper, "data"))
        os.makedirs(os.path.join(upper, "work"))
        self.mount("mount", "-t", "overlay", "-o", "lowerdir=%s,upperdir=%s/data,workdir=%s/work"
                   % (lower, upper, upper), "overlay", self.bundle.home)
        self.assertNotEqual(os.stat(lower).st_dev, os.stat(upper).st_dev, "layers on two file systems")

    def launch_told(self):
        """Start, Okay the message, Launch; the launcher ends cleanly."""
        proc, window = self.start_told()
        tab_to_launch_and("Return")(self, window)
        try:
            self.assertEqual(proc.wait(timeout=TIMEOUT), 0)
        except subprocess.TimeoutExpired:
            self.fail("the launcher did not end")
        self.reap_games()
        self.assertEqual(len(self.bundle.starts()), 1)

    def test_hand_edited_file_in_the_lower_layer(self):
        self.make_bundle()
        lower = os.path.join(self.root, "lower")
        prefs_dir = os.path.join(lower, os.path.relpath(self.bundle.prefs_dir, self.bundle.home))
        os.makedirs(prefs_dir)
        with open(os.path.join(prefs_dir, "prefs.xml"), "wb") as f:
            f.write(TwoLaunchersTest.HAND_EDITED)
        self.overlay_home(lower)
        self.launch_told()
        self.assertEqual(read(self.bundle.prefs + ".unreadable"), TwoLaunchersTest.HAND_EDITED)
        self.assertEqual(read(self.bundle.prefs).decode(), expected("defaults.xml").decode())
        self.assertEqual(sorted(os.listdir(self.bundle.prefs_dir)), ["prefs.xml", "prefs.xml.unreadable"])

    def test_folder_in_the_lower_layer(self):
        self.make_bundle()
        lower = os.path.join(self.root, "lower")
        folder = os.path.join(lower, os.path.relpath(self.bundle.prefs, self.bundle.home))
        os.makedirs(folder)
        with open(os.path.join(folder, "notes"), "w") as f:
            f.write("kept\n")
        self.overlay_home(lower)
        self.launch_told()
        self.assertEqual(read(os.path.join(self.bundle.prefs + ".unreadable", "notes")), b"kept\n")
        self.assertEqual(read(self.bundle.prefs).decode(), expected("defaults.xml").decode())

    def test_prefs_linked_into_a_dotfiles_folder(self):
        # A relative link, as a dotfiles manager makes it: the save writes
        # through it, the game reads the new file through it.
        self.make_bundle()
        dotfiles = os.path.join(self.root, "dotfiles")
        os.makedirs(dotfiles)
        target = os.path.join(dotfiles, "prefs.xml")
        shutil.copyfile(os.path.join(PREFS_DIR, "french.xml"), target)
        os.makedirs(self.bundle.prefs_dir)
        link = os.path.relpath(target, self.bundle.prefs_dir)
        os.symlink(link, self.bundle.prefs)
        window = self.start()
        self.assertEqual(window_name(window), "Lanceur", "read through the link")
        click_launch(self, window)
        self.assertExitedCleanly(self.finish())
        self.assertEqual(os.readlink(self.bundle.prefs), link, "the link stays")
        self.assertEqual(read(target).decode(), expected("french.xml").decode())
        self.assertEqual(sorted(os.listdir(dotfiles)), ["prefs.xml"])
        self.assertEqual(sorted(os.listdir(self.bundle.prefs_dir)), ["prefs.xml"])
        start = self.assertOneStart()
        self.assertEqual(start["inode"], os.stat(target).st_ino, "the game read the file saved")

    def test_fat_home(self):
        for tool in ("mkfs.vfat", "fusefat"):
            if not shutil.which(tool):
                self.skipTest("%s is not installed (dosfstools, fusefat)" % tool)
        self.make_bundle()
        image = os.path.join(self.root, "fat.img")
        with open(image, "wb") as f:
            f.truncate(8 << 20)
        subprocess.run(["mkfs.vfat", image], check=True, stdout=subprocess.DEVNULL)
        # In the foreground, so that it is known for the test's and not taken
        # for a process the launcher left running.
        fuse = subprocess.Popen(["fusefat", "-f", "-o", "rw+", image, self.bundle.home],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=_die_with_parent)
        self.helpers.append(fuse.pid)
        self.addCleanup(lambda: (subprocess.run(["fusermount", "-u", self.bundle.home]), fuse.wait()))
        wait_for("the FAT image mounted", lambda: fuse.poll() is not None and self.fail("fusefat ended")
                 or os.path.ismount(self.bundle.home), timeout=10)
        os.makedirs(self.bundle.prefs_dir)
        with open(self.bundle.prefs, "wb") as f:
            f.write(TwoLaunchersTest.HAND_EDITED)
        self.launch_told()
        self.assertEqual(read(self.bundle.prefs + ".unreadable"), TwoLaunchersTest.HAND_EDITED)
        self.assertEqual(read(self.bundle.prefs).decode(), expected("defaults.xml").decode())
        start = self.bundle.starts()[0]
        self.assertEqual(read(start["copy"]).decode(), expected("defaults.xml").decode(),
                         "the game read the saved file")


def caught_signals(pid):
    """The signals the process has handlers for, from /proc; None once gone."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("SigCgt:"):
                    mask = int(line.split()[1], 16)
                    return {n for n in range(1, 65) if mask & (1 << (n - 1))}
    except OSError:
        return None
    return set()


class EarlyQuitTest(LauncherTest):
    """A quit signal at any moment of start-up, from the first the program
    catches it (before the libraries' own initialisation), ends the launcher
    as Cancel does: status 0, nothing written, nothing started. Each signal
    is sent at a spread of moments after that, through the start of SDL and
    the toolkit to the window shown."""

    QUIT = (signal.SIGTERM, signal.SIGINT, signal.SIGHUP)
    DELAYS_MS = range(0, 160, 5)

    def test_quit_during_start_up(self):
        self.make_bundle("french.xml")
        before = self.bundle.snapshot()
        env = dict(x_env(), HOME=self.bundle.home, NO_AT_BRIDGE="1")
        caught_after = []
        for delay in self.DELAYS_MS:
            for signum in self.QUIT:
                with self.subTest(signal=signal.Signals(signum).name, delay_ms=delay):
                    if self.proc is not None:
                        self.output.close()
                    self.output = open(os.path.join(self.root, "launcher output"), "wb")
                    proc = subprocess.Popen([self.bundle.launcher], cwd=self.root, env=env,
                                            stdin=subprocess.DEVNULL, stdout=self.output,
                                            stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
                    self.proc = proc
                    self.addCleanup(lambda p=proc: p.poll() is None and (p.kill(), p.wait()))
                    started = time.monotonic()
                    # Polled as fast as Python can: the handlers come within
                    # milliseconds of the exec.
                    while True:
                        caught = caught_signals(proc.pid)
                        if (caught is None or set(self.QUIT) <= caught or proc.poll() is not None
                                or time.monotonic() > started + 10):
                            break
                    caught_after.append(time.monotonic() - started)
                    self.assertTrue(caught and set(self.QUIT) <= caught, "the quit signals are caught")
                    time.sleep(delay / 1000)
                    os.kill(proc.pid, signum)
                    try:
                        status = proc.wait(timeout=10)
                    except subprocess.TimeoutExpired:
                        self.fail("the launcher was still up 10 s after the signal")
                    self.assertExitedCleanly(status)
        self.reap_games()
        self.assertNothingStarted()
        self.assertEqual(self.bundle.snapshot(), before, "the prefs folder is as it was")
        caught_after.sort()
        print("\n[ NOTE ] %d quit signals 0-%d ms into start-up, each ended as Cancel; handlers in place "
              "%.1f ms after the exec (median, polled), %.1f ms at most"
              % (len(caught_after), self.DELAYS_MS[-1], 1000 * caught_after[len(caught_after) // 2],
                 1000 * caught_after[-1]), file=sys.stderr)


def launcher_under(pid):
    """The launcher that dbus-run-session (pid) started, once it runs."""
    try:
        with open("/proc/%d/task/%d/children" % (pid, pid)) as f:
            children = [int(c) for c in f.read().split()]
    except OSError:
        return None
    for child in children:
        try:
            with open("/proc/%d/comm" % child) as f:
                if f.read().strip() == "MorvaneLauncher":
                    return child
        except OSError:
            continue
    return None


class OwnBusTest(LauncherTest):
    """Each launcher under a session bus of its own (dbus-run-session)."""

    def start_on_own_bus(self, home=True, wrapper=(), program=None, steps=()):
        env = x_env()
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("HOME", None)
        if home:
            env["HOME"] = home if isinstance(home, str) else self.bundle.home
        self.output = open(os.path.join(self.root, "launcher output"), "wb")
        command = list(wrapper) + ["dbus-run-session", "--", program or self.bundle.launcher]
        def prepare():
            _die_with_parent()
            # Down a path too long for one chdir, a step at a time.
            os.chdir(self.root)
            for step in steps:
                os.chdir(step)
        self.proc = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=self.output,
                                     stderr=subprocess.STDOUT, preexec_fn=prepare)
        self.pid = wait_for("the launcher under its own bus", lambda: self.proc.poll() is not None
                            and self.fail("ended: " + self.launcher_output())
                            or launcher_under(self.proc.pid))
        windows = wait_for("the launcher window", lambda: self.proc.poll() is not None and ["exited"]
                           or visible_windows(self.pid))
        self.assertIsNone(self.proc.poll(), "the launcher ended before its window appeared")
        self.assertEqual(len(windows), 1, "one window")
        return windows[0]

    def message_over(self, window, title):
        def message():
            self.assertIsNone(self.proc.poll(), "the launcher ended without showing a message")
            return [w for w in visible_windows(self.pid) if w != window and window_name(w) == title]
        return wait_for("a message titled %r" % title, message)[0]


class QuitOverMessageTest(OwnBusTest):
    """A quit request while a message box is open ends the launcher as Cancel
    does from that moment: within a second, status 0, nothing written or
    started afterwards, the message gone with it."""

    def quit_and_check(self, signum, before):
        asked = time.monotonic()
        os.kill(self.pid, signum)
        try:
            status = self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.fail("the launcher did not end; output:\n" + self.launcher_output())
        took = time.monotonic() - asked
        self.assertExitedCleanly(status)
        self.assertLess(took, 1.0, "ended within a second of the request")
        self.reap_games()
        time.sleep(0.3)
        self.assertNothingStarted()
        self.assertEqual(self.bundle.snapshot(), before, "the prefs folder is as it was")

    def test_no_gamepad_message(self):
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal.Signals(signum).name):
                self.next_case()
                self.make_bundle("french.xml")
                before = self.bundle.snapshot()
                window = self.start_on_own_bus()
                focus(window)
                # Language list to the Gamepad box, which the message unticks.
                keys(*(["Tab"] * (TABS_TO_VSYNC + 2) + ["space"]))
                self.message_over(window, "Lanceur")
                self.quit_and_check(signum, before)

    def test_save_failed_message(self):
        if os.geteuid() != 0:
            self.skipTest("needs a read-only mount for the folder")
        bundle = self.make_bundle("french.xml")
        # The folder on a read-only mount of its own: the save fails with the
        # stored file in place, even for root.
        subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", bundle.prefs_dir], check=True)
        self.addCleanup(subprocess.run, ["umount", "-l", bundle.prefs_dir])
        bundle.store_prefs("french.xml")
        subprocess.run(["mount", "-o", "remount,ro", bundle.prefs_dir], check=True)
        before = bundle.snapshot()
        window = self.start_on_own_bus()
        self.assertEqual(window_name(window), "Lanceur")
        click_launch(self, window)
        self.message_over(window, "Lanceur")
        self.assertEqual(bundle.starts(), [], "the game waits for the message")
        self.quit_and_check(signal.SIGTERM, before)


    def test_start_failed_message(self):
        self.make_bundle(game=False)
        window = self.start_on_own_bus()
        click_launch(self, window)
        self.message_over(window, "Launcher")
        # Written before the start was tried; nothing more after the request.
        self.assertWritten("defaults.xml")
        self.quit_and_check(signal.SIGTERM, self.bundle.snapshot())


# A password database of the test's making for the launcher alone: the
# wrapper mounts it in a mount namespace of its own, then runs the rest.
POSE_PASSWD = ('mount --bind "$1" /etc/passwd && mount --bind "$2" /etc/nsswitch.conf'
               ' && shift 2 && exec "$@"')


class OddPathTest(OwnBusTest):
    """File names that are not UTF-8, a home from the password database or
    none at all, and a bundle that cannot be found."""

    def pose_passwd(self, entries):
        folder = os.path.join(self.root, "passwd")
        os.makedirs(folder)
        with open(os.path.join(folder, "passwd"), "w", errors="surrogateescape") as f:
            f.write(entries)
        with open(os.path.join(folder, "nsswitch.conf"), "w") as f:
            f.write("passwd: files\n")
        return ["unshare", "-m", "--propagation", "private", "sh", "-c", POSE_PASSWD, "sh",
                os.path.join(folder, "passwd"), os.path.join(folder, "nsswitch.conf")]

    def assertLaunchedWith(self, prefs, want):
        self.assertEqual(read(prefs).decode(), expected(want).decode())
        self.assertEqual(os.listdir(os.path.dirname(prefs)), ["prefs.xml"])
        start = self.assertOneStart()
        # The game found the file in the home it was given.
        self.assertIsNotNone(start["copy"], "the game found no prefs.xml")
        self.assertEqual(start["inode"], os.stat(prefs).st_ino)

    def assertNothingMadeUnderRoot(self, existed):
        made = os.path.exists("/Library") and not existed
        if made:
            shutil.rmtree("/Library")
        self.assertFalse(made, "the settings went under the root")

    def test_bundle_and_home_not_utf8(self):
        self.bundle = Bundle(self.root, app=os.fsdecode(b"caf\xe9/Morvane.app"),
                             home=os.fsdecode(b"h\xf6me \xff"))
        self.bundle.set_bundle_language("german")
        window = self.start_on_own_bus()
        click_launch(self, window)
        self.assertExitedCleanly(self.finish())
        self.assertLaunchedWith(self.bundle.prefs, "german.xml")

    def test_relative_home(self):
        # Started in root, as from a terminal there: the home is the folder
        # under root, for the launcher and for the game, not one inside the
        # bundle the launcher moves into.
        self.make_bundle()
        window = self.start_on_own_bus(home=os.path.relpath(self.bundle.home, self.root))
        click_launch(self, window)
        self.assertExitedCleanly(self.finish())
        self.assertLaunchedWith(self.bundle.prefs, "defaults.xml")
        self.assertEqual(os.listdir(self.bundle.resources), [], "nothing made inside the bundle")

    def test_home_from_password_database(self):
        if os.geteuid() != 0:
            self.skipTest("posing a password database needs a mount namespace")
        existed = os.path.exists("/Library")
        for unset in (True, False):
            with self.subTest("HOME unset" if unset else "HOME empty"):
                self.next_case()
                self.addCleanup(self.assertNothingMadeUnderRoot, existed)
                self.make_bundle()
                home = os.path.join(self.root, "home from passwd")
                os.makedirs(home)
                wrapper = self.pose_passwd("root:x:0:0:root:%s:/bin/sh\n" % home)
                if not unset:
                    wrapper = ["env", "HOME="] + wrapper
                window = self.start_on_own_bus(home=False, wrapper=wrapper)
                click_launch(self, window)
                self.assertExitedCleanly(self.finish())
                self.assertLaunchedWith(os.path.join(home, "Library/Preferences/Morvane/prefs.xml"),
                                        "defaults.xml")

    def test_no_home_at_all(self):
        if os.geteuid() != 0:
            self.skipTest("posing a password database needs a mount namespace")
        existed = os.path.exists("/Library")
        self.make_bundle()
        # The session bus wants a name for the user; the home field is empty.
        wrapper = self.pose_passwd("root:x:0:0:root::/bin/sh\n")
        window = self.start_on_own_bus(home=False, wrapper=wrapper)
        click_launch(self, window)
        message = self.message_over(window, "Launcher")
        screenshot(message, "no-home.png")
        self.answer(message)
        self.assertExitedCleanly(self.finish())
        self.assertNothingMadeUnderRoot(existed)
        starts = self.bundle.starts()
        self.assertEqual(len(starts), 1, "the game is started all the same")
        self.assertIsNone(starts[0]["inode"])

    def test_bundle_not_found(self):
        # 22 levels of 200 bytes: the system cannot name the executable. A
        # game where a path made from no bundle points, to see it untouched.
        if os.path.exists("/Contents"):
            self.skipTest("/Contents exists")
        if os.geteuid() != 0:
            self.skipTest("placing a game at /Contents needs root")
        self.make_bundle()
        os.makedirs("/Contents/MacOS")
        self.addCleanup(shutil.rmtree, "/Contents", ignore_errors=True)
        with open("/Contents/MacOS/Morvane", "w") as f:
            f.write(GAME % self.bundle.log)
        os.chmod("/Contents/MacOS/Morvane", 0o755)
        name = "d" * 200
        fd = os.open(self.root, os.O_RDONLY)
        for _ in range(22):
            os.mkdir(name, dir_fd=fd)
            inner = os.open(name, os.O_RDONLY, dir_fd=fd)
            os.close(fd)
            fd = inner
        for part in ("Contents", "MacOS"):
            os.mkdir(part, dir_fd=fd)
            inner = os.open(part, os.O_RDONLY, dir_fd=fd)
            os.close(fd)
            fd = inner
        out = os.open("MorvaneLauncher", os.O_WRONLY | os.O_CREAT, 0o755, dir_fd=fd)
        os.write(out, read(LAUNCHER))
        os.close(out)
        os.close(fd)
        window = self.start_on_own_bus(steps=[name] * 22 + ["Contents/MacOS"], program="./MorvaneLauncher")
        click_launch(self, window)
        message = self.message_over(window, "Launcher")
        screenshot(message, "no-bundle.png")
        self.answer(message)
        self.assertExitedCleanly(self.finish())
        self.assertEqual(self.bundle.starts(), [], "nothing may be started")
        self.assertEqual(read(self.bundle.prefs).decode(), expected("defaults.xml").decode())


class XServer:

    def __init__(self):
        self.proc = None
        self.pid = None

    def start(self):
        read_end, write_end = os.pipe()
        self.log = tempfile.TemporaryFile()
        # No window manager: the launcher must work without one.
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1200x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=self.log,
            stderr=subprocess.STDOUT, preexec_fn=_die_with_parent)
        self.pid = self.proc.pid
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + TIMEOUT
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                self.log.seek(0)
                raise RuntimeError("Xvfb did not start: " + self.log.read().decode(errors="replace"))
            number += chunk
        os.close(read_end)
        return ":" + number.decode().strip()

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=TIMEOUT)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


XSERVER = XServer()


def setUpModule():
    global DISPLAY
    DISPLAY = XSERVER.start()


def tearDownModule():
    XSERVER.stop()


def main():
    global LAUNCHER, WMDELETE, SCREENSHOTS
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--wmdelete", required=True)
    parser.add_argument("--screenshots")
    options, rest = parser.parse_known_args()
    LAUNCHER = os.path.abspath(options.launcher)
    WMDELETE = os.path.abspath(options.wmdelete)
    SCREENSHOTS = options.screenshots and os.path.abspath(options.screenshots)
    for tool in ("Xvfb", "xdotool", "import"):
        if not shutil.which(tool):
            sys.exit("e2e_test: %s is missing (scripts/setup installs it)" % tool)
    if _libc.prctl(PR_SET_CHILD_SUBREAPER, 1) != 0:
        sys.exit("e2e_test: cannot become a subreaper: errno %d" % ctypes.get_errno())
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
