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

    def __init__(self, pads=PADS, watch=True, prefs=None):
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
        self.process = e2esupport.start(self.bundle,
                                        env={"MORVANE_TEST_PADS": pads, "MORVANE_TEST_PAD_COMMANDS": "1",
                                             "MORVANE_TEST_INPUT_FOLDER": self.devices},
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.app = wait_for("the launcher on the accessibility bus", self._find_app)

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
                ("Up", "axis 1 1 -32768", "axis 1 1 0", "stick 1 -"),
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
