#!/usr/bin/python3
"""Pads SDL 2 recognises, and pads pulled and plugged in, end to end.

    padplug_e2e_test.py PADLAUNCHER

The launcher behind the pad front (padlauncher.cpp), driven with the pad
only where a player would. The virtual pads get a real pad's mapping from
SDL's game-controller database through SDL_GAMECONTROLLERCONFIG, under the
GUID SDL 2 gives a virtual game controller. Nothing ever changes in the
watched device folder: pads come and go through SDL 2's own list, as in a
container. Run
it as xvfb-run dbus-run-session padplug_e2e_test.py PADLAUNCHER.
"""

import os
import sys
import time
import unittest

import gamepad_e2e_test as base
import e2esupport
import padnav_e2e_test as padnav
from gi.repository import Atspi

# SDL 2's GUID for every virtual game controller as its database writes
# GUIDs, without the name's CRC: the virtual bus, the first bytes of the
# name "Virtual Controller", the driver's 'v' and type 1.
VIRTUAL_GUID = "ff0000005669727475616c2043007601"
# SDL's entries for an Xbox 360 pad (D-pad a hat) and a PS3 pad (D-pad
# buttons) on Linux.
XBOX360 = ("Xbox 360 Controller,a:b0,b:b1,back:b6,dpdown:h0.4,dpleft:h0.8,dpright:h0.2,dpup:h0.1,"
           "guide:b8,leftshoulder:b4,leftstick:b9,lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,"
           "rightstick:b10,righttrigger:a5,rightx:a3,righty:a4,start:b7,x:b2,y:b3,platform:Linux,")
PS3 = ("PS3 Controller,a:b0,b:b1,back:b8,dpdown:b14,dpleft:b15,dpright:b16,dpup:b13,guide:b10,"
       "leftshoulder:b4,leftstick:b11,lefttrigger:a2,leftx:a0,lefty:a1,rightshoulder:b5,rightstick:b12,"
       "righttrigger:a5,rightx:a3,righty:a4,start:b9,x:b3,y:b2,platform:Linux,")

PREFS = (
    '<?xml version="1.0" encoding="utf-8"?>\n'
    "<preferences>\n"
    "  <gamepadmap>\n"
    "    <rightshoulder>button 5</rightshoulder>\n"
    "    <leftshoulder>button 4</leftshoulder>\n"
    "    <y>%s</y>\n"
    "    <x>%s</x>\n"
    "    <b>button 1</b>\n"
    "    <a>button 0</a>\n"
    "    <start>%s</start>\n"
    "    <back>%s</back>\n"
    "    <right>%s</right>\n"
    "    <left>%s</left>\n"
    "    <down>%s</down>\n"
    "    <up>%s</up>\n"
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
XBOX360_PREFS = PREFS % ("button 3", "button 2", "button 7", "button 6",
                         "stick 0 +", "stick 0 -", "stick 1 +", "stick 1 -")
PS3_PREFS = PREFS % ("button 2", "button 3", "button 9", "button 8",
                     "button 16", "button 15", "button 14", "button 13")


class RecognisedPad(padnav.PadLauncher):
    def __init__(self, mapping, pads):
        os.environ["SDL_GAMECONTROLLERCONFIG"] = VIRTUAL_GUID + "," + mapping
        base.GAME = padnav.GAME
        self.focus = e2esupport.FocusTracker()
        try:
            # No node is ever made in the watched folder: SDL 2's list alone
            # brings the pads.
            base.Launcher.__init__(self, pads)
        finally:
            del os.environ["SDL_GAMECONTROLLERCONFIG"]
        self.home_setup = None

    def to_gamepad_box(self):
        self.wait_focus("combo box")
        for _ in range(5):
            self.stick("down")
        self.wait_focus("check box", "Gamepad")

    def open_assignment(self):
        self.to_gamepad_box()
        self.button(0)
        help_text = self.find("label", lambda n: n.startswith("Move to a button icon"))
        self.wait_focus("push button", "Up")
        return self.window_of(help_text)


class StandardLayout(unittest.TestCase):
    def standard_layout_then_launch(self, mapping, pads, start, expected):
        launcher = RecognisedPad(mapping, pads)
        self.addCleanup(launcher.close)
        launcher.find("check box", "Gamepad")
        time.sleep(2 * padnav.SEEN)
        dialog = launcher.open_assignment()
        for slot in ("Down", "Standard layout"):
            launcher.stick("down")
            launcher.wait_focus("push button", slot)
        launcher.button(0)
        icon = launcher.find("push button", "Right", dialog)
        base.wait_for("Right assigned", lambda: "not assigned" not in (icon.get_description() or ""))
        self.assertFalse(os.path.exists(launcher.prefs_path))
        # The pad's own start: Okay in the dialog, then Launch in the window.
        launcher.button(start)
        launcher.gone(dialog)
        # The launcher ends at the press, before any release could come.
        launcher.pad("button 0 %d 1" % start)
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            self.assertEqual(prefs.read().decode(), expected)

    def test_xbox_pad_d_pad_a_hat_gives_the_left_stick(self):
        self.standard_layout_then_launch(XBOX360, "6x11x1", 7, XBOX360_PREFS)

    def test_ps3_pad_d_pad_buttons_give_those_buttons(self):
        self.standard_layout_then_launch(PS3, "6x17", 9, PS3_PREFS)

    def test_start_launches_a_first_run(self):
        launcher = RecognisedPad(XBOX360, "6x11x1")
        self.addCleanup(launcher.close)
        launcher.find("check box", "Gamepad")
        time.sleep(2 * padnav.SEEN)
        launcher.pad("button 0 7 1")
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        self.assertTrue(os.path.exists(os.path.join(launcher.home, "game-starts")))


class PulledAndPluggedIn(unittest.TestCase):
    def test_pad_pulled_during_a_capture_and_plugged_in_again(self):
        launcher = RecognisedPad(XBOX360, "6x11x1")
        self.addCleanup(launcher.close)
        launcher.find("check box", "Gamepad")
        time.sleep(2 * padnav.SEEN)
        dialog = launcher.open_assignment()
        launcher.button(0)
        capture = launcher.window_of(launcher.find("label", base.PRESS + "Up"))
        launcher.pad("detach 0")
        launcher.gone(capture)
        icon = launcher.find("push button", "Up", dialog)
        self.assertIn("not assigned", icon.get_description())
        # The pad plugged in again drives the dialog: B is Cancel.
        self.assertEqual(launcher.pad("attach 6 11 1"), "1")
        time.sleep(2 * padnav.SEEN)
        launcher.tap("axis 1 1 32767", "axis 1 1 0")
        launcher.wait_focus("push button", "Down")
        launcher.tap("button 1 1 1", "button 1 1 0")
        launcher.gone(dialog)
        self.assertFalse(launcher.find("check box", "Gamepad").get_state_set().contains(Atspi.StateType.CHECKED))

    def test_pad_plugged_in_under_the_no_gamepad_message_answers_it(self):
        launcher = RecognisedPad(XBOX360, "")
        self.addCleanup(launcher.close)
        gamepad = launcher.find("check box", "Gamepad")
        pad = None
        for answer in (0, 1):  # A, then B
            launcher.click(gamepad)
            message = launcher.window_of(launcher.find("label", "No gamepads are available."))
            pad = launcher.pad("attach 6 11 1")
            time.sleep(2 * padnav.SEEN)
            launcher.tap("button %s %d 1" % (pad, answer), "button %s %d 0" % (pad, answer))
            launcher.gone(message)
            self.assertFalse(gamepad.get_state_set().contains(Atspi.StateType.CHECKED))
            launcher.pad("detach %s" % pad)


class PluggedInAgainDrivesTheWindowAndTheKeyboard(unittest.TestCase):
    """The only pad pulled out and another plugged in: the new one moves the
    focus, shows its legend, types on the keyboard, presses Done there and
    launches; no node ever appears in the watched folder."""

    def hat(self, pad, bits):
        self.launcher.tap("hat %s 0 %d" % (pad, bits), "hat %s 0 0" % pad)

    def button(self, pad, number):
        self.launcher.tap("button %s %d 1" % (pad, number), "button %s %d 0" % (pad, number))

    def replug(self, pad):
        self.launcher.pad("detach %s" % pad)
        # Long enough for the window to see it go and stop listing it.
        time.sleep(1)
        new = self.launcher.pad("attach 6 11 1")
        time.sleep(2 * padnav.SEEN)
        return new

    def field_text(self):
        for node in e2esupport.walk(self.launcher.app):
            if node.get_role_name() == "text" and node.get_parent().get_role_name() != "combo box":
                return Atspi.Text.get_text(node, 0, -1)
        return None

    def test_the_window_and_the_keyboard_follow_the_new_pad(self):
        self.launcher = launcher = RecognisedPad(XBOX360, "6x11x1")
        self.addCleanup(launcher.close)
        launcher.find("check box", "Gamepad")
        time.sleep(2 * padnav.SEEN)
        launcher.wait_focus("combo box")
        pad = self.replug(0)
        self.assertEqual(pad, "1")
        # Its legend (on the list, Left/Right change it), and its D-pad down
        # to the field.
        launcher.find("label", lambda n: n.startswith("Left/Right "))
        for _ in range(6):
            self.hat(pad, 4)
        launcher.wait_focus("text")
        self.button(pad, 0)
        keyboard = launcher.window_of(launcher.find("push button", "Done"))

        # Under the keyboard: pulled out, another plugged in; it types the
        # focused key with A and presses Done with its Start.
        pad = self.replug(pad)
        role, key = launcher.focused()
        self.assertEqual(role, "push button")
        self.button(pad, 0)
        self.button(pad, 7)
        launcher.gone(keyboard)
        self.assertEqual(self.field_text(), key)
        # Start launches from the window.
        launcher.pad("button %s 7 1" % pad)
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            self.assertIn("<args>%s</args>" % key, prefs.read().decode())


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    base.PADLAUNCHER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
