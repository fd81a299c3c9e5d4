#!/usr/bin/python3
"""The launcher with two virtual gamepads, end to end.

    gamepad_e2e_test.py PADLAUNCHER FDGAME

PADLAUNCHER is the launcher built with a front that attaches SDL 2 virtual
pads before SDL starts (padlauncher.cpp); FDGAME a stand-in game that lists
the descriptors it was started with (fdgame.c). It runs from a bundle of its own in
a temporary folder, with a HOME of its own. Controls are found through the
accessibility bus (AT-SPI) by the names a screen reader would say, and
clicked with the real pointer through xdotool. Needs an X server, a D-Bus
session bus, xdotool and the GObject bindings for AT-SPI (run it as
xvfb-run dbus-run-session gamepad_e2e_test.py PADLAUNCHER).

With MORVANE_SCREENSHOTS set to a folder, the two dialogs are saved there
as gamepad.png and capture.png.
"""

import os
import signal
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import e2esupport

Atspi = e2esupport.atspi()

PADLAUNCHER = None
FDGAME = None
PADS = "4x8,2x4"
TIMEOUT = 15.0
# Two of the launcher's 100 ms polling periods.
POLL_PERIODS = 0.2

GAME = """#!/bin/sh
# Stands in for the game: notes that it was started.
pwd > "$HOME/game-started"
"""


def wait_for(what, probe, timeout=TIMEOUT):
    return e2esupport.wait_for(what, probe, timeout)


class Launcher:
    """The launcher process, its bundle, its pads and its controls."""

    def __init__(self, pads=PADS, watch=True, prefs=None, bus=True):
        """bus: on the accessibility bus; without it, only until its window
        is up."""
        self.root = tempfile.mkdtemp(prefix="morvane-gamepad-e2e-")
        self.bundle = e2esupport.Bundle(self.root, PADLAUNCHER, GAME)
        if prefs is not None:
            self.bundle.write_prefs(prefs)
        self.home = self.bundle.home
        # Stands in for /dev/input, which a container may lack; without the
        # folder nothing is watched.
        self.devices = os.path.join(self.root, "input")
        if watch:
            os.makedirs(self.devices)
        env = {"MORVANE_TEST_PADS": pads, "MORVANE_TEST_PAD_COMMANDS": "1", "MORVANE_TEST_INPUT_FOLDER": self.devices}
        if not bus:
            env["NO_AT_BRIDGE"] = "1"
        self.process = e2esupport.start(self.bundle, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        text=True)
        if bus:
            self.app = wait_for("the launcher on the accessibility bus", self._find_app)
        else:
            wait_for("the launcher window", lambda: subprocess.run(
                ["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                stdout=subprocess.PIPE).stdout.strip())

    def close(self):
        e2esupport.stop(self.process, self.root)

    @property
    def prefs_path(self):
        return self.bundle.prefs

    def pad(self, command):
        """Sets a pad input ("button PAD N 0|1", "axis PAD N VALUE"), or
        plugs a pad in or out ("attach AXES BUTTONS", "detach PAD"); returns
        what follows "ok"."""
        return e2esupport.pad_command(self.process, command)

    def _find_app(self):
        return e2esupport.application(self.process.pid)

    def find(self, role, name, within=None):
        """The showing control of that role whose name is name (or passes it)."""
        test = name if callable(name) else (lambda n: n == name)
        return wait_for("%s %r" % (role, name), lambda: e2esupport.search(within or self.app, role, test))

    def gone(self, node):
        wait_for("a window to close", lambda: not e2esupport.showing(node))

    def window_of(self, control):
        node = control
        while node.get_parent() is not None and node.get_parent().get_role_name() != "application":
            node = node.get_parent()
        return node

    @staticmethod
    def click(control):
        box = control.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2),
                        str(box.y + box.height // 2), "click", "1"], check=True)

    @classmethod
    def activate(cls, control):
        """Gives control's window the focus, as a window manager would on a
        click: the capture reads the pad only while it is active."""
        cls.click(control)
        box = control.get_extents(Atspi.CoordType.SCREEN)
        around = []
        for window in subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Launcher$"],
                                     stdout=subprocess.PIPE, text=True).stdout.split():
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                      stdout=subprocess.PIPE, text=True).stdout
            g = {k: int(v) for k, v in (line.split("=", 1) for line in geometry.split()) if k != "SCREEN"}
            if g["X"] <= box.x < g["X"] + g["WIDTH"] and g["Y"] <= box.y < g["Y"] + g["HEIGHT"]:
                around.append((g["WIDTH"] * g["HEIGHT"], window))
        # The smallest window around the control: the dialog, not the window under it.
        if around:
            subprocess.run(["xdotool", "windowfocus", min(around)[1]], check=True)

    def label_text(self, window, prefix):
        label = self.find("label", lambda n: n.startswith(prefix), window)
        return label.get_name()[len(prefix):]

    def wait_for_label(self, window, prefix, text):
        wait_for("%r%r" % (prefix, text), lambda: self.label_text(window, prefix) == text)

    @staticmethod
    def screenshot(window, name):
        folder = os.environ.get("MORVANE_SCREENSHOTS")
        if not folder:
            return
        box = window.get_extents(Atspi.CoordType.SCREEN)
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", "-crop",
                        "%dx%d+%d+%d" % (box.width, box.height, box.x, box.y), "+repage",
                        os.path.join(folder, name)], check=True)


EXPECTED_PREFS = (
    '<?xml version="1.0" encoding="utf-8"?>\n'
    "<preferences>\n"
    "  <gamepadmap>\n"
    "    <rightshoulder>button 3</rightshoulder>\n"
    "    <a>button 0</a>\n"
    "    <back>stick 3 +</back>\n"
    "    <up>stick 1 -</up>\n"
    "  </gamepadmap>\n"
    "  <usegamepad>True</usegamepad>\n"
    "  <postprocess>False</postprocess>\n"
    "  <vsync>True</vsync>\n"
    "  <fullscreen>True</fullscreen>\n"
    "  <args></args>\n"
    "  <resolution></resolution>\n"
    "  <language>ENGLISH</language>\n"
    "</preferences>\n"
).encode()

PRESS = "Press a gamepad button to assign to: "
CURRENT = "Current assignment: "


class GamepadEndToEnd(unittest.TestCase):
    def setUp(self):
        self.launcher = Launcher()
        self.addCleanup(self.launcher.close)

    def capture(self, dialog, slot, press, release, shown):
        """Clicks the slot's icon, moves a pad input, and accepts the capture."""
        launcher = self.launcher
        launcher.click(launcher.find("push button", slot, dialog))
        prompt = launcher.find("label", PRESS + slot)
        capture = launcher.window_of(prompt)
        launcher.activate(prompt)
        launcher.pad(press)
        launcher.wait_for_label(capture, CURRENT, shown)
        launcher.pad(release)
        # The launcher sees the release with its next poll; a Clear before
        # that would be followed by a capture of the input still held.
        time.sleep(POLL_PERIODS)
        return capture

    def test_launch_writes_the_bindings_from_the_highest_slot_down(self):
        launcher = self.launcher
        gamepad = launcher.find("check box", "Gamepad")
        self.assertFalse(gamepad.get_state_set().contains(Atspi.StateType.CHECKED))
        launcher.click(gamepad)
        dialog = launcher.window_of(launcher.find("label", lambda n: n.startswith("Click button icons")))
        for name in ("Up", "Down", "Left", "Right", "Back", "Start", "A", "B", "X", "Y",
                     "Left Shoulder", "Right Shoulder"):
            launcher.find("push button", name, dialog)

        # Captured out of slot order, so that the file order comes from the writer.
        capture = self.capture(dialog, "A", "button 0 0 1", "button 0 0 0", "button 0")
        launcher.screenshot(capture, "capture.png")
        launcher.click(launcher.find("push button", "Okay", capture))
        launcher.gone(capture)
        for slot, press, release, shown in (
                ("Right Shoulder", "button 1 3 1", "button 1 3 0", "button 3"),
                # The line in words, with a minus sign; the file keeps "-".
                ("Up", "axis 1 1 -32768", "axis 1 1 0", "stick 1 \u2212"),
                ("Back", "axis 0 3 20000", "axis 0 3 0", "stick 3 +")):
            capture = self.capture(dialog, slot, press, release, shown)
            launcher.click(launcher.find("push button", "Okay", capture))
            launcher.gone(capture)

        # Captured, then cleared: no element. Captured, then cancelled: none either.
        capture = self.capture(dialog, "B", "button 1 2 1", "button 1 2 0", "button 2")
        launcher.click(launcher.find("push button", "Clear", capture))
        launcher.wait_for_label(capture, CURRENT, "")
        launcher.click(launcher.find("push button", "Okay", capture))
        launcher.gone(capture)
        capture = self.capture(dialog, "X", "button 0 5 1", "button 0 5 0", "button 5")
        launcher.click(launcher.find("push button", "Cancel", capture))
        launcher.gone(capture)

        if os.environ.get("MORVANE_SCREENSHOTS"):
            # A held: the last pad with button 0 decides, so press it there.
            launcher.pad("button 1 0 1")
            time.sleep(POLL_PERIODS + 0.1)
            launcher.screenshot(dialog, "gamepad.png")
            launcher.pad("button 1 0 0")
            time.sleep(POLL_PERIODS + 0.1)
        launcher.click(launcher.find("push button", "Okay", dialog))
        launcher.gone(dialog)
        self.assertTrue(launcher.find("check box", "Gamepad").get_state_set()
                        .contains(Atspi.StateType.CHECKED))
        self.assertFalse(os.path.exists(launcher.prefs_path), "written before Launch")

        launcher.click(launcher.find("push button", "Launch"))
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            self.assertEqual(prefs.read(), EXPECTED_PREFS)
        wait_for("the game to start",
                 lambda: os.path.exists(os.path.join(launcher.home, "game-started")))

    def test_quit_request_with_both_dialogs_open_ends_like_cancel(self):
        launcher = self.launcher
        launcher.click(launcher.find("check box", "Gamepad"))
        dialog = launcher.window_of(launcher.find("label", lambda n: n.startswith("Click button icons")))
        launcher.click(launcher.find("push button", "A", dialog))
        launcher.find("label", PRESS + "A")
        launcher.process.send_signal(signal.SIGTERM)
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        self.assertFalse(os.path.exists(launcher.prefs_path))
        self.assertFalse(os.path.exists(os.path.join(launcher.home, "game-started")))


def action(control):
    """Activates control as a screen reader or a switch device does."""
    control.do_action(0)


def ended_within(process, seconds):
    """Whether process ends within seconds; it is killed if not."""
    try:
        process.wait(seconds)
        return True
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        return False


class QuitRightAfterTheTick(unittest.TestCase):
    """A quit request 0 to 20 ms after a real click on Gamepad, many times:
    the launcher ends as Cancel does every time, never aborts."""

    TRIES = int(os.environ.get("MORVANE_QUIT_TRIES", "30"))

    def test_signal_at_random_after_the_tick(self):
        random = __import__("random").Random(20)
        # Every window opens at the same place: where the box is is read
        # once over the bus, then each launcher is clicked there as soon as
        # its window is up.
        first = Launcher()
        box = first.find("check box", "Gamepad").get_extents(Atspi.CoordType.SCREEN)
        first.close()
        where = [str(box.x + box.width // 2), str(box.y + box.height // 2)]
        statuses = []
        for attempt in range(self.TRIES):
            for signum in (signal.SIGTERM, signal.SIGINT):
                launcher = Launcher(bus=False)
                try:
                    # The window may be mapped before it takes the click. The
                    # pointer goes away first: a move with --sync to where it
                    # is would wait for a motion that never comes.
                    time.sleep(0.3)
                    subprocess.run(["xdotool", "mousemove", "0", "0", "mousemove", "--sync"] + where + ["mousedown", "1"],
                                   check=True)
                    # The box ticks on the release; the request comes up to
                    # 20 ms after it is sent, before the launcher has taken
                    # it or while it does.
                    release = subprocess.Popen(["xdotool", "mouseup", "1"])
                    time.sleep(random.uniform(0, 0.02))
                    launcher.process.send_signal(signum)
                    release.wait()
                    ended = ended_within(launcher.process, TIMEOUT)
                    statuses.append((signal.Signals(signum).name, launcher.process.returncode if ended else "hung"))
                    self.assertFalse(os.path.exists(launcher.prefs_path))
                finally:
                    launcher.close()
        self.assertEqual([s for s in statuses if s[1] != 0], [], "of %d tries" % len(statuses))


class UnderADialog(unittest.TestCase):
    """Controls under an open dialog activated over the accessibility bus
    do nothing: the dialog on top stays, and its own buttons work after."""

    def setUp(self):
        self.launcher = Launcher()
        self.addCleanup(self.launcher.close)

    def test_launch_and_cancel_under_the_assignment_dialog(self):
        launcher = self.launcher
        gamepad = launcher.find("check box", "Gamepad")
        launch, cancel, fullscreen = (launcher.find("push button", "Launch"), launcher.find("push button", "Cancel"),
                                      launcher.find("check box", "Fullscreen"))
        launcher.click(gamepad)
        dialog = launcher.window_of(launcher.find("label", lambda n: n.startswith("Click button icons")))
        for control in (launch, cancel, fullscreen, gamepad):
            action(control)
        time.sleep(0.5)
        self.assertIsNone(launcher.process.poll(), "the launcher ended under the dialog")
        self.assertTrue(e2esupport.showing(dialog), "the dialog went")
        self.assertFalse(os.path.exists(launcher.prefs_path))
        launcher.click(launcher.find("push button", "Okay", dialog))
        launcher.gone(dialog)
        self.assertTrue(gamepad.get_state_set().contains(Atspi.StateType.CHECKED))
        launcher.click(launch)
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            written = prefs.read()
        self.assertIn(b"<fullscreen>True</fullscreen>", written, "Fullscreen toggled under the dialog")
        self.assertIn(b"<usegamepad>True</usegamepad>", written)

    def test_okay_of_the_assignment_dialog_under_the_capture(self):
        launcher = self.launcher
        launcher.click(launcher.find("check box", "Gamepad"))
        dialog = launcher.window_of(launcher.find("label", lambda n: n.startswith("Click button icons")))
        okay, cancel, icon_b = (launcher.find("push button", "Okay", dialog),
                                launcher.find("push button", "Cancel", dialog), launcher.find("push button", "B", dialog))
        capture = GamepadEndToEnd.capture(self, dialog, "A", "button 0 0 1", "button 0 0 0", "button 0")
        for control in (okay, cancel, icon_b):
            action(control)
        time.sleep(0.5)
        self.assertTrue(e2esupport.showing(capture) and e2esupport.showing(dialog), "a dialog went")
        launcher.click(launcher.find("push button", "Okay", capture))
        launcher.gone(capture)
        launcher.click(okay)
        launcher.gone(dialog)
        launcher.click(launcher.find("push button", "Launch"))
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            self.assertIn(b"<gamepadmap>\n    <a>button 0</a>\n  </gamepadmap>", prefs.read())


class EndsAtOnce(unittest.TestCase):
    """Launch and Cancel end the launcher within a second however they are
    activated, with no input after it and, but for the pad, no pad whose
    poll would wake it."""

    PREFS = ('<?xml version="1.0" encoding="utf-8"?>\n<preferences>\n  <gamepadmap>\n'
             "    <start>button 7</start>\n    <a>button 0</a>\n  </gamepadmap>\n</preferences>\n")

    def activate(self, launcher, button, way):
        control = launcher.find("push button", button)
        if way in ("key", "pad"):
            e2esupport.give_focus(launcher.process.pid, launcher.window_of(control))
        if way == "pointer":
            launcher.click(control)
        elif way == "action":
            action(control)
        elif way == "key":
            # Without a window manager the keys go where the pointer is.
            box = launcher.window_of(control).get_extents(Atspi.CoordType.SCREEN)
            subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2), str(box.y + 2)],
                           check=True)
            control.grab_focus()
            wait_for("focus on %s" % button, lambda: (control.clear_cache(), control.get_state_set()
                                                       .contains(Atspi.StateType.FOCUSED))[1])
            subprocess.run(["xdotool", "key", "Return"], check=True)
        else:
            # The window takes the pad from its first poll while active on;
            # a press before that poll would count as held since before.
            # Up from the language list lands on Launch, Down from there on
            # Cancel: each seen moves the focus, so the pad drives the window.
            launch = launcher.find("push button", "Launch")
            for axis_value, target in ((-32768, launch), (32767, control)):
                if target is launch or button == "Cancel":
                    self.move_focus_by_pad(launcher, axis_value, target)
            # Start launches; A presses the control that has the focus. The
            # press acts, and stays held: nothing follows it.
            pad_button = 7 if button == "Launch" else 0
            launcher.pad("button 0 %d 1" % pad_button)

    @staticmethod
    def move_focus_by_pad(launcher, axis_value, target):
        """Pushes the stick until the focus is on target. A push that came
        before the window's first poll while active counts as held since
        before: released and pushed again, it acts."""
        def focused():
            target.clear_cache()
            return target.get_state_set().contains(Atspi.StateType.FOCUSED)
        end = time.monotonic() + TIMEOUT
        while not focused():
            if time.monotonic() > end:
                raise AssertionError("the pad's stick did not move the focus onto %s in %gs (the window "
                                     "polls the pad only while active)" % (target.get_name(), TIMEOUT))
            launcher.pad("axis 0 1 %d" % axis_value)
            try:
                e2esupport.wait_for("the focus on %s" % target.get_name(), focused, 3.0)
            except AssertionError:
                pass
            finally:
                launcher.pad("axis 0 1 0")
            # Seen released before the next push.
            time.sleep(2 * POLL_PERIODS)

    def test_launch_and_cancel_end_within_a_second(self):
        for button in ("Launch", "Cancel"):
            for way in ("pointer", "key", "action", "pad"):
                with self.subTest(button=button, way=way):
                    # Without a pad no poll wakes the launcher.
                    launcher = Launcher(pads=PADS if way == "pad" else "", prefs=self.PREFS)
                    try:
                        self.activate(launcher, button, way)
                        asked = time.monotonic()
                        # Nothing more: the launcher must end by itself.
                        ended = ended_within(launcher.process, 3.0)
                        took = time.monotonic() - asked
                        self.assertTrue(ended, "still open 3 s after %s by %s" % (button, way))
                        self.assertEqual(launcher.process.returncode, 0)
                        self.assertLess(took, 1.0)
                    finally:
                        launcher.close()


class LatePadEndToEnd(unittest.TestCase):
    def setUp(self):
        self.launcher = Launcher(pads="")
        self.addCleanup(self.launcher.close)

    def test_pad_attached_after_start_is_found_when_gamepad_is_ticked(self):
        launcher = self.launcher
        gamepad = launcher.find("check box", "Gamepad")
        launcher.click(gamepad)
        message = launcher.window_of(launcher.find("label", "No gamepads are available."))
        launcher.click(launcher.find("push button", "Okay", message))
        launcher.gone(message)
        self.assertFalse(gamepad.get_state_set().contains(Atspi.StateType.CHECKED))

        # The system's device manager makes the pad's node in the watched
        # folder; the listing it leads to may still be settling at the tick.
        self.assertEqual(launcher.pad("attach 2 6"), "0")
        node = os.path.join(launcher.devices, "js0")
        open(node, "w").close()
        launcher.click(gamepad)
        dialog = launcher.window_of(launcher.find("label", lambda n: n.startswith("Click button icons")))
        # The late pad is polled: its press is captured.
        capture = GamepadEndToEnd.capture(self, dialog, "A", "button 0 5 1", "button 0 5 0", "button 5")
        launcher.click(launcher.find("push button", "Okay", capture))
        launcher.gone(capture)
        launcher.click(launcher.find("push button", "Okay", dialog))
        launcher.gone(dialog)

        # Pulled out again: the next tick finds none.
        self.assertEqual(launcher.pad("detach 0"), "")
        os.remove(node)
        launcher.click(gamepad)  # unticks
        launcher.click(gamepad)
        message = launcher.window_of(launcher.find("label", "No gamepads are available."))
        launcher.click(launcher.find("push button", "Okay", message))
        launcher.gone(message)

        launcher.click(launcher.find("push button", "Launch"))
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            self.assertIn(b"<a>button 5</a>", prefs.read())

    def main_thread_wakeups(self, seconds):
        """Context switches of the launcher's main thread over the next seconds."""
        def switches():
            with open("/proc/%d/task/%d/status" % (self.launcher.process.pid, self.launcher.process.pid)) as f:
                return sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        before = switches()
        time.sleep(seconds)
        return switches() - before

    def test_the_poll_runs_only_while_a_plugged_pad_is_there(self):
        launcher = self.launcher
        node = os.path.join(launcher.devices, "js0")
        # Settled: the window is up and nothing more comes over the bus.
        launcher.find("check box", "Gamepad")
        time.sleep(1.0)
        self.assertEqual(self.main_thread_wakeups(2.0), 0, "woke without a pad")

        launcher.pad("attach 2 6")
        open(node, "w").close()
        time.sleep(1.0)  # the settling delay, then the listing
        # Ten polls a second; the timer may drift a little.
        self.assertGreaterEqual(self.main_thread_wakeups(2.0), 15, "the plugged pad is not polled")

        launcher.pad("detach 0")
        os.remove(node)
        time.sleep(1.0)
        self.assertEqual(self.main_thread_wakeups(2.0), 0, "still polling after the pad went")


O_CLOEXEC = 0o2000000


def descriptors(pid):
    """The open descriptors of a process: number -> (target, close-on-exec)."""
    found = {}
    for name in os.listdir("/proc/%d/fd" % pid):
        try:
            target = os.readlink("/proc/%d/fd/%s" % (pid, name))
            with open("/proc/%d/fdinfo/%s" % (pid, name)) as info:
                flags = next(int(line.split()[1], 8) for line in info if line.startswith("flags:"))
        except OSError:
            continue  # closed meanwhile
        found[int(name)] = (target, bool(flags & O_CLOEXEC))
    return found


class WhatTheGameInherits(unittest.TestCase):
    """The game starts with its standard input, output and error and nothing
    else of the launcher's, with and without the device watcher running."""

    def test_only_the_standard_streams(self):
        for watch in (False, True):
            with self.subTest(watcher=watch):
                launcher = Launcher(pads="", watch=watch)
                try:
                    self.launch(launcher, watch)
                finally:
                    launcher.close()

    def launch(self, launcher, watch):
        shutil.copy2(FDGAME, launcher.bundle.game)
        launch = launcher.find("push button", "Launch")
        held = descriptors(launcher.process.pid)
        # What a game could inherit, were nothing closed: the launcher holds
        # descriptors above 2 without close-on-exec.
        inheritable = {fd: target for fd, (target, cloexec) in held.items() if fd > 2 and not cloexec}
        self.assertTrue(inheritable, held)
        watcher = [fd for fd, (target, _) in held.items() if target == "anon_inode:inotify"]
        self.assertEqual(bool(watcher), watch, held)

        launcher.click(launch)
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        record = os.path.join(launcher.home, "game-fds")
        wait_for("the game's list of descriptors", lambda: os.path.exists(record))
        with open(record) as f:
            listed = f.read()
        self.assertEqual([line.split(" ")[0] for line in listed.splitlines()], ["0", "1", "2"],
                         "the launcher held %r; the game got:\n%s" % (inheritable, listed))


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    PADLAUNCHER = os.path.abspath(sys.argv.pop(1))
    FDGAME = os.path.abspath(sys.argv.pop(1))
    unittest.main()
