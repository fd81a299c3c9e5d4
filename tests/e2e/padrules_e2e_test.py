#!/usr/bin/python3
"""The player's bindings never take the pad away, end to end, under openbox.

    padrules_e2e_test.py PADLAUNCHER

The launcher behind the pad front (padlauncher.cpp) with one virtual pad,
driven with the pad only: an 11-button pad SDL 2 does not know, the same
pad with an Xbox 360 pad's mapping (the D-pad a hat), and a PS3 pad's
mapping (the D-pad buttons 13 to 16). The triggers of the 11-button pads
rest at -32768. What happened is read over AT-SPI and from prefs.xml, byte
for byte. Run it as xvfb-run dbus-run-session padrules_e2e_test.py
PADLAUNCHER.
"""

import os
import sys
import time
import unittest

import e2esupport
import gamepad_e2e_test as base
import padnav_e2e_test as padnav
import padplug_e2e_test as padplug

SEEN = padnav.SEEN
UNKNOWN_PAD = "u6x11x1=0/0/0/0/-32768/-32768"
XBOX_PAD = "6x11x1=0/0/0/0/-32768/-32768"
DOWN, LEFT, RIGHT, UP = 4, 8, 2, 1
A, B, Y = 0, 1, 3

PREFS = (
    '<?xml version="1.0" encoding="utf-8"?>\n'
    "<preferences>\n"
    "  <gamepadmap>\n"
    "%s"
    "    <left>button 0</left>\n"
    "    <down>button 3</down>\n"
    "    <up>button 1</up>\n"
    "  </gamepadmap>\n"
    "  <usegamepad>True</usegamepad>\n"
    "  <postprocess>False</postprocess>\n"
    "  <vsync>True</vsync>\n"
    "  <fullscreen>True</fullscreen>\n"
    "  <args></args>\n"
    "  <resolution></resolution>\n"
    "  <language>ENGLISH</language>\n"
    "</preferences>\n"
)
TRAP_PREFS = PREFS % ""
PS3_PREFS = TRAP_PREFS.replace(
    "  <gamepadmap>\n    <left>button 0</left>\n    <down>button 3</down>\n    <up>button 1</up>\n  </gamepadmap>\n",
    "  <gamepadmap/>\n")

ASSIGNMENT_LEGEND = "A Select \u00b7 B Back \u00b7 Y Clear"
ASSIGNMENT_LEGEND_START = "A Select \u00b7 B Back \u00b7 Start Okay \u00b7 Y Clear"


class OnePad(padnav.PadLauncher):
    def __init__(self, pads, mapping=None, prefs=None):
        base.GAME = padnav.GAME
        self.focus = e2esupport.FocusTracker()
        if mapping:
            os.environ["SDL_GAMECONTROLLERCONFIG"] = padplug.VIRTUAL_GUID + "," + mapping
        try:
            base.Launcher.__init__(self, pads, prefs=prefs)
        finally:
            os.environ.pop("SDL_GAMECONTROLLERCONFIG", None)
        self.home_setup = None

    def moves(self, *steps):
        """Hat presses, each followed by the button it must focus."""
        for bits, name in steps:
            self.hat(bits)
            self.wait_focus("push button", name)

    def prefs(self):
        with open(self.prefs_path, "rb") as written:
            return written.read().decode()


class PadRules(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wm = e2esupport.start_openbox()

    @classmethod
    def tearDownClass(cls):
        cls.wm.terminate()
        cls.wm.wait(10)

    def start(self, pads, mapping=None, prefs=None):
        launcher = OnePad(pads, mapping, prefs)
        self.addCleanup(launcher.close)
        launcher.find("check box", "Gamepad")
        time.sleep(2 * SEEN)
        launcher.wait_focus("combo box")
        return launcher

    def to_gamepad_box(self, launcher):
        for _ in range(5):
            launcher.hat(DOWN)
        launcher.wait_focus("check box", "Gamepad")

    def assignment_dialog(self, launcher, legend):
        help_text = launcher.find("label", lambda n: n.startswith("Move to a button icon and press A"))
        launcher.wait_focus("push button", "Up")
        dialog = launcher.window_of(help_text)
        launcher.find("label", legend, dialog)
        return dialog

    def capture(self, launcher, slot, button):
        launcher.wait_focus("push button", slot)
        launcher.button(A)
        capture = launcher.window_of(launcher.find("label", base.PRESS + slot))
        launcher.button(button)
        launcher.gone(capture)

    def fourteen_presses(self, launcher, legend):
        """Down x5, A, A, B, Down, A, Y, Left, A, A on a first run: Up, Down
        and Left bound to the pad's own B, Y and A."""
        self.to_gamepad_box(launcher)
        launcher.button(A)
        dialog = self.assignment_dialog(launcher, legend)
        self.capture(launcher, "Up", B)
        launcher.hat(DOWN)
        self.capture(launcher, "Down", Y)
        launcher.hat(LEFT)
        self.capture(launcher, "Left", A)
        for slot, binding in (("Up", "button 1"), ("Down", "button 3"), ("Left", "button 0")):
            self.assertEqual(launcher.find("push button", slot, dialog).get_description(), binding)
        # A, B and Y are still the pad's: the legend says so.
        launcher.find("label", legend, dialog)
        return dialog

    def test_the_fourteen_press_trap_with_a_pad_sdl_does_not_know(self):
        launcher = self.start(UNKNOWN_PAD)
        launcher.find("label", "Left/Right Change")
        dialog = self.fourteen_presses(launcher, ASSIGNMENT_LEGEND)
        # Start bound in a capture: the legend names it at once.
        launcher.moves((RIGHT, "Right"), (RIGHT, "Back"), (RIGHT, "Start"))
        self.capture(launcher, "Start", 7)
        launcher.find("label", ASSIGNMENT_LEGEND_START, dialog)
        # Cleared with Y, Start is gone from the legend; bound again, back.
        launcher.button(Y)
        launcher.find("label", ASSIGNMENT_LEGEND, dialog)
        self.capture(launcher, "Start", 7)
        launcher.find("label", ASSIGNMENT_LEGEND_START, dialog)
        launcher.moves((DOWN, "Okay"))
        self.assertFalse(os.path.exists(launcher.prefs_path))
        launcher.button(A)
        launcher.gone(dialog)
        launcher.wait_focus("check box", "Gamepad")
        launcher.find("label", "A Select \u00b7 Start Launch")
        # The launcher ends at the press, before any release could come.
        launcher.pad("button 0 7 1")
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        self.assertEqual(launcher.prefs(), PREFS % "    <start>button 7</start>\n")

    def test_the_fourteen_press_trap_with_an_xbox_pad(self):
        launcher = self.start(XBOX_PAD, padplug.XBOX360)
        dialog = self.fourteen_presses(launcher, ASSIGNMENT_LEGEND_START)
        launcher.moves((RIGHT, "Right"), (RIGHT, "Back"), (RIGHT, "Start"), (DOWN, "Okay"))
        launcher.button(A)
        launcher.gone(dialog)
        # A in the window is A: off and on again, the box opens the dialog.
        launcher.wait_focus("check box", "Gamepad")
        launcher.button(A)
        launcher.button(A)
        dialog = self.assignment_dialog(launcher, ASSIGNMENT_LEGEND_START)
        launcher.button(7)
        launcher.gone(dialog)
        launcher.wait_focus("check box", "Gamepad")
        launcher.hat(DOWN)
        self.launch_with_a(launcher)
        self.assertEqual(launcher.prefs(), TRAP_PREFS)

    def launch_with_a(self, launcher):
        # From the field after the Gamepad box: Launch, then A.
        launcher.wait_focus("text")
        launcher.hat(DOWN)
        launcher.wait_focus("push button", "Launch")
        launcher.pad("button 0 0 1")
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)

    def test_the_stored_trap_file(self):
        launcher = self.start(UNKNOWN_PAD, prefs=TRAP_PREFS)
        # On the list A does nothing; the pad has no Start.
        launcher.find("label", "Left/Right Change")
        self.to_gamepad_box(launcher)
        # Up bound to the pad's own B: the stick moves up all the same.
        launcher.stick("up")
        launcher.wait_focus("check box", "Post Process")
        launcher.stick("down")
        launcher.wait_focus("check box", "Gamepad")
        launcher.find("label", "A Select")
        launcher.button(A)
        launcher.button(A)
        dialog = self.assignment_dialog(launcher, ASSIGNMENT_LEGEND)
        launcher.moves((DOWN, "Down"), (RIGHT, "Right"), (RIGHT, "Back"), (RIGHT, "Start"), (DOWN, "Okay"))
        launcher.button(A)
        launcher.gone(dialog)
        launcher.wait_focus("check box", "Gamepad")
        launcher.hat(DOWN)
        self.launch_with_a(launcher)
        self.assertEqual(launcher.prefs(), TRAP_PREFS)

    def test_a_ps_pads_d_pad_buttons_move_unbound(self):
        launcher = self.start("6x17", padplug.PS3)
        for _ in range(5):
            launcher.button(14)
        launcher.wait_focus("check box", "Gamepad")
        launcher.find("label", "A Select \u00b7 Start Launch")
        launcher.button(A)
        dialog = self.assignment_dialog(launcher, ASSIGNMENT_LEGEND_START)
        for button, slot in ((14, "Down"), (16, "Right"), (15, "Left"), (13, "Up")):
            launcher.button(button)
            launcher.wait_focus("push button", slot)
        # Its own start is Okay; nothing was bound.
        launcher.button(9)
        launcher.gone(dialog)
        launcher.wait_focus("check box", "Gamepad")
        launcher.button(14)
        launcher.wait_focus("text")
        launcher.button(14)
        launcher.wait_focus("push button", "Launch")
        launcher.pad("button 0 0 1")
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        self.assertEqual(launcher.prefs(), PS3_PREFS)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    base.PADLAUNCHER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
