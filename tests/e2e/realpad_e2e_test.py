#!/usr/bin/python3
"""The launcher with pads as real ones report themselves, under openbox.

    realpad_e2e_test.py PADLAUNCHER

Two pads like an Xbox pad: 6 axes whose triggers (4 and 5) rest at -32768
when SDL opens them, 11 buttons, 1 hat. Driven with the pad and the keys
only; what happened is read over AT-SPI, from the screen and from the
files the launcher leaves. Run it as
xvfb-run dbus-run-session realpad_e2e_test.py PADLAUNCHER.
"""

import os
import re
import subprocess
import sys
import time
import unittest

import e2esupport
import gamepad_e2e_test as base
import padnav_e2e_test as padnav

PADS = "6x11x1=0/0/0/0/-32768/-32768,6x11x1=0/0/0/0/-32768/-32768"
SEEN = padnav.SEEN
CAPTURE_HELP = "Press and release an input"
HAT_NOTE = "This input cannot be assigned; a stick or a button can."

EXPECTED_PREFS = (
    '<?xml version="1.0" encoding="utf-8"?>\n'
    "<preferences>\n"
    "  <gamepadmap>\n"
    "    <up>stick 4 +</up>\n"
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


def run(*command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout


class RealPadLauncher(padnav.PadLauncher):
    def __init__(self, prefs=None):
        base.GAME = padnav.GAME
        self.focus = e2esupport.FocusTracker()
        base.Launcher.__init__(self, PADS, prefs=prefs)

    def keys(self, *names):
        for name in names:
            subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=True)
            time.sleep(0.15)

    def pull(self, axis, seconds, pad=0):
        """A trigger pulled from its rest to the full in about seconds, and
        let go at once, as a player's finger does."""
        steps = 8
        for step in range(1, steps + 1):
            self.pad("axis %d %d %d" % (pad, axis, -32768 + (65535 * step) // steps))
            time.sleep(seconds / steps)
        self.pad("axis %d %d -32768" % (pad, axis))

    def icon_colour(self, icon):
        """"green", "blue" or "red": the shade beside the icon's glyph on screen."""
        box = icon.get_extents(e2esupport.atspi().CoordType.SCREEN)
        x, y = box.x + box.width // 2 - 5, box.y + box.height // 2 - 6
        pixel = run("import", "-window", "root", "-crop", "1x1+%d+%d" % (x, y), "-depth", "8", "txt:-")
        hex_rgb = re.search(r"#([0-9A-Fa-f]{6})", pixel).group(1)
        r, g, b = (int(hex_rgb[i:i + 2], 16) for i in (0, 2, 4))
        return max((("red", r), ("green", g), ("blue", b)), key=lambda c: c[1])[0]

    def capture_window(self, slot):
        return self.window_of(self.find("label", base.PRESS + slot))


class RealPads(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wm = e2esupport.start_openbox()

    @classmethod
    def tearDownClass(cls):
        cls.wm.terminate()
        cls.wm.wait(10)

    def setUp(self):
        self.launcher = RealPadLauncher()
        self.addCleanup(self.launcher.close)
        self.launcher.find("check box", "Gamepad")
        time.sleep(2 * SEEN)

    def open_assignment_with_the_pad(self):
        launcher = self.launcher
        launcher.wait_focus("combo box")
        for _ in range(5):
            launcher.hat(4)
        launcher.wait_focus("check box", "Gamepad")
        launcher.button(0)
        dialog = launcher.window_of(launcher.find("label", lambda n: n.startswith("Move to a button icon")))
        launcher.wait_focus("push button", "Up")
        return dialog

    def assert_focus_stays(self, role, name, seconds=1.5):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.assertEqual(self.launcher.focused(), (role, name))
            time.sleep(0.1)

    def test_a_trigger_pulled_fast_or_slow_with_the_pad_is_stick_4_plus(self):
        launcher = self.launcher
        dialog = self.open_assignment_with_the_pad()
        up = launcher.find("push button", "Up", dialog)
        for seconds in (1.0, 0.15, 0.15, 0.6, 0.15, 0.15):
            launcher.button(0)
            capture = launcher.capture_window("Up")
            launcher.find("label", lambda n: n.startswith(CAPTURE_HELP), capture)
            launcher.pull(4, seconds)
            # Released, the capture confirms what it took.
            launcher.gone(capture)
            self.assertEqual(up.get_description(), "stick 4 +", "pulled over %gs" % seconds)
            time.sleep(SEEN)
            self.assertEqual(launcher.icon_colour(up), "green", "lit at rest")
            self.assert_focus_stays("push button", "Up", 0.5)
        # Bound to Up, the resting trigger moves nothing; the hat still does.
        launcher.hat(4)
        launcher.wait_focus("push button", "Down")
        self.assert_focus_stays("push button", "Down")

    def test_a_trigger_in_a_capture_opened_from_the_keyboard_then_launch(self):
        launcher = self.launcher
        dialog = self.open_assignment_with_the_keys()
        up = launcher.find("push button", "Up", dialog)
        self.press_with_the_keys("Up")
        capture = launcher.capture_window("Up")
        for seconds in (0.15, 1.0):
            launcher.pull(4, seconds)
            launcher.wait_for_label(capture, base.CURRENT, "stick 4 +")
            time.sleep(3 * SEEN)
            # The release takes nothing: the capture keeps what it took.
            self.assertEqual(launcher.label_text(capture, base.CURRENT), "stick 4 +")
        self.press_with_the_keys("Okay")
        launcher.gone(capture)
        time.sleep(SEEN)
        self.assertEqual(launcher.icon_colour(up), "green", "lit at rest")
        self.press_with_the_keys("Okay")
        launcher.gone(dialog)
        # The window's focus does not wander with the trigger at rest.
        launcher.wait_focus("check box", "Gamepad")
        self.assert_focus_stays("check box", "Gamepad")
        self.press_with_the_keys("Launch")
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            self.assertEqual(prefs.read(), EXPECTED_PREFS)

    def test_a_wobbling_stick_moves_the_focus_once(self):
        launcher = self.launcher
        start = launcher.wait_focus("combo box")
        end = time.monotonic() + 2.0
        value = 16000
        while time.monotonic() < end:
            value = 17000 if value == 16000 else 16000
            launcher.pad("axis 0 1 %d" % value)
            time.sleep(0.01)
        launcher.pad("axis 0 1 0")
        time.sleep(SEEN)
        moved = launcher.focused()
        self.assertEqual(moved[0], "combo box")
        self.assertNotEqual(moved, start, "the resolution list after the language list")
        # Down once more from the resolution list: Fullscreen.
        launcher.stick("down")
        launcher.wait_focus("check box", "Fullscreen")

    def test_the_hat_moves_the_focus_with_every_direction_bound_to_the_stick(self):
        launcher = self.launcher
        dialog = self.open_assignment_with_the_pad()
        for bits, slot, axis, value in ((0, "Up", 1, -32768), (4, "Down", 1, 32767), (1, "Up", None, None),
                                        (8, "Left", 0, -32768), (2, "Right", 0, 32767)):
            if bits:
                launcher.hat(bits)
            launcher.wait_focus("push button", slot)
            if axis is None:
                continue
            launcher.button(0)
            capture = launcher.capture_window(slot)
            # The hat is shown to be no input; the stick is taken.
            launcher.hat(1)
            launcher.find("label", HAT_NOTE, capture)
            launcher.screenshot(capture, "hatnote.png")
            self.assertEqual(launcher.label_text(capture, base.CURRENT), "")
            launcher.tap("axis 0 %d %d" % (axis, value), "axis 0 %d 0" % axis)
            launcher.gone(capture)
        # Every direction is the stick's now; the hat moves all the same.
        for bits, slot in ((2, "Back"), (8, "Right"), (8, "Left"), (1, "Up"), (4, "Down")):
            launcher.hat(bits)
            launcher.wait_focus("push button", slot)
        launcher.stick("up")
        launcher.wait_focus("push button", "Up")
        self.assertTrue(e2esupport.showing(dialog))
        # As a screen reader says them, with a minus sign.
        for slot, binding in (("Up", "stick 1 \u2212"), ("Down", "stick 1 +"), ("Left", "stick 0 \u2212"),
                              ("Right", "stick 0 +")):
            self.assertEqual(launcher.find("push button", slot, dialog).get_description(), binding)

    def test_a_capture_behind_another_window_takes_nothing(self):
        launcher = self.launcher
        self.open_assignment_with_the_pad()
        launcher.button(0)
        capture = launcher.capture_window("Up")
        other = subprocess.Popen(["xmessage", "-name", "other", "another program"])
        self.addCleanup(other.wait)
        self.addCleanup(other.terminate)
        base.wait_for("the other window active",
                      lambda: run("xdotool", "getactivewindow", "getwindowname").strip() == "other")
        launcher.button(3)
        launcher.pull(4, 0.3)
        time.sleep(3 * SEEN)
        self.assertTrue(e2esupport.showing(capture), "the capture closed behind another program")
        self.assertEqual(launcher.label_text(capture, base.CURRENT), "")
        other.terminate()
        other.wait()
        base.wait_for("the capture active again",
                      lambda: run("xdotool", "getactivewindow", "getwindowpid").strip() == str(launcher.process.pid))
        launcher.button(2)
        launcher.gone(capture)
        self.assertEqual(launcher.find("push button", "Up").get_description(), "button 2")

    def open_assignment_with_the_keys(self):
        launcher = self.launcher
        launcher.wait_focus("combo box")
        # From the language list: resolution, Fullscreen, VSync, Post
        # Process, Gamepad; Space ticks it.
        launcher.keys("Tab", "Tab", "Tab", "Tab", "Tab")
        launcher.wait_focus("check box", "Gamepad")
        launcher.keys("space")
        return launcher.window_of(launcher.find("label", lambda n: n.startswith("Click button icons")))

    def press_with_the_keys(self, name):
        launcher = self.launcher
        for _ in range(30):
            if launcher.focused() == ("push button", name):
                launcher.keys("space")
                return
            launcher.keys("Tab")
        self.fail("no Tab reaches %r" % name)

    def test_okay_without_a_new_input_changes_no_other_slot(self):
        # An older launcher's file may bind one input to several slots.
        prefs = (EXPECTED_PREFS.decode()
                 .replace("<up>stick 4 +</up>", "<y>button 3</y>\n    <x>button 3</x>\n    <up>button 3</up>")
                 .replace("<usegamepad>True", "<usegamepad>False"))
        self.launcher.close()
        self.launcher = launcher = RealPadLauncher(prefs)
        self.addCleanup(launcher.close)
        launcher.find("check box", "Gamepad")
        dialog = self.open_assignment_with_the_keys()
        for slot in ("Up", "X"):
            self.press_with_the_keys(slot)
            capture = launcher.capture_window(slot)
            self.assertEqual(launcher.label_text(capture, base.CURRENT), "button 3")
            # Nothing to swap: no note on the other slots that hold it.
            self.assertIsNone(e2esupport.search(capture, "label", lambda n: n.startswith("Already assigned")))
            self.press_with_the_keys("Okay")
            launcher.gone(capture)
        for slot in ("Up", "X", "Y"):
            self.assertEqual(launcher.find("push button", slot, dialog).get_description(), "button 3")
        self.press_with_the_keys("Okay")
        launcher.gone(dialog)
        self.press_with_the_keys("Launch")
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as written:
            self.assertEqual(written.read(), prefs.replace("<usegamepad>False", "<usegamepad>True").encode())


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    base.PADLAUNCHER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
