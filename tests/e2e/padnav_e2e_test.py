#!/usr/bin/python3
"""The launcher driven with a virtual pad only, end to end.

    padnav_e2e_test.py PADLAUNCHER

PADLAUNCHER is the launcher behind the front that attaches SDL 2 virtual
pads before SDL starts (padlauncher.cpp). No pointer and no key is used:
every step is a press and release on the virtual pad, and what happened is
read over AT-SPI (the focused control, names, states) and from the files
the launcher leaves. Run it as
xvfb-run dbus-run-session padnav_e2e_test.py PADLAUNCHER.
"""

import os
import signal
import subprocess
import sys
import time
import unittest

import e2esupport
import gamepad_e2e_test as base
from gi.repository import Atspi

# Two pads like common gamepads: 6 axes, 12 buttons, a hat.
PADS = "6x12x1,6x12x1"
# Long enough for a poll of the launcher to see the state (100 ms) also in
# a slow sanitizer build, short enough to stay under the 0.4 s after which a
# held direction repeats.
SEEN = 0.28
EXPECTED_PREFS = (
    '<?xml version="1.0" encoding="utf-8"?>\n'
    "<preferences>\n"
    "  <gamepadmap>\n"
    "    <rightshoulder>button 5</rightshoulder>\n"
    "    <leftshoulder>button 4</leftshoulder>\n"
    "    <y>button 3</y>\n"
    "    <x>button 2</x>\n"
    "    <b>button 1</b>\n"
    "    <a>button 0</a>\n"
    "    <start>button 7</start>\n"
    "    <back>button 6</back>\n"
    "    <right>stick 0 +</right>\n"
    "    <left>stick 0 -</left>\n"
    "    <down>stick 1 +</down>\n"
    "    <up>stick 1 -</up>\n"
    "  </gamepadmap>\n"
    "  <usegamepad>True</usegamepad>\n"
    "  <postprocess>False</postprocess>\n"
    "  <vsync>True</vsync>\n"
    "  <fullscreen>True</fullscreen>\n"
    "  <args></args>\n"
    "  <resolution>%s</resolution>\n"
    "  <language>FRENCH</language>\n"
    "</preferences>\n"
)

GAME = """#!/bin/sh
# Stands in for the game: one line for every start.
echo started >> "$HOME/game-starts"
"""

# The directions as the pad's first stick gives them, both by default and
# once bound as the test binds them.
STICK = {"up": (1, -32768), "down": (1, 32767), "left": (0, -32768), "right": (0, 32767)}


class PadLauncher(base.Launcher):
    # Every press and release of the pad, counted.
    presses = 0

    def __init__(self, home_setup=None):
        base.PADS = PADS
        base.GAME = GAME
        self.focus = e2esupport.FocusTracker()
        super().__init__(PADS)
        self.home_setup = home_setup

    def close(self):
        try:
            super().close()
        except BrokenPipeError:
            pass  # the launcher ended while a press was still down

    def focused(self):
        """(role, name) of the control with the keyboard focus."""
        def walk(node):
            node.clear_cache()
            states = node.get_state_set()
            if states.contains(Atspi.StateType.FOCUSED) and states.contains(Atspi.StateType.SHOWING):
                return node
            for i in range(node.get_child_count()):
                child = node.get_child_at_index(i)
                if child is not None:
                    found = walk(child)
                    if found:
                        return found
            return None
        node = walk(self.app) or self.focus.focused()
        if node is None:
            return None
        return node.get_role_name(), node.get_name()

    def take_focus(self):
        """Where the bus told no focus yet (its first event may come before
        the launcher is on it, or no window manager gave the window the
        focus), gives the window the X focus, which tells it again."""
        try:
            base.wait_for("a focus", self.focused, timeout=3)
            return
        except AssertionError:
            pass
        windows = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                                 stdout=subprocess.PIPE, text=True).stdout.split()
        # Only the window alone: over a dialog, the dialog gives itself the focus.
        if len(windows) == 1:
            subprocess.run(["xdotool", "windowfocus", "--sync", windows[0]], check=False)
        base.wait_for("a focus after the window took the X focus", self.focused)

    def wait_focus(self, role, name=None):
        def probe():
            seen = self.focused()
            return seen if seen and seen[0] == role and (name is None or seen[1] == name) else None
        if self.focused() is None:
            self.take_focus()
        return base.wait_for("focus on %s %r (now %r)" % (role, name, self.focused()), probe)

    def tap(self, press, release, hold=SEEN):
        self.presses += 1
        self.pad(press)
        time.sleep(hold)
        self.pad(release)
        time.sleep(SEEN)

    def button(self, number, pad=0, hold=SEEN):
        self.tap("button %d %d 1" % (pad, number), "button %d %d 0" % (pad, number), hold)

    def stick(self, direction):
        axis, value = STICK[direction]
        self.tap("axis 0 %d %d" % (axis, value), "axis 0 %d 0" % axis)

    def hat(self, bits):
        self.tap("hat 0 0 %d" % bits, "hat 0 0 0")


class PadSteps:
    """The steps every pad-only test takes, on a launcher of its own."""

    def setUp(self):
        self.launcher = PadLauncher()
        self.addCleanup(self.launcher.close)
        self.launcher.find("check box", "Gamepad")
        self.launcher.take_focus()
        # The window's first poll takes what is held as held since before.
        time.sleep(2 * SEEN)

    def to_gamepad_box(self):
        launcher = self.launcher
        # Tab order from the language list: resolution, Fullscreen, VSync,
        # Post Process, Gamepad. The hat and the stick both move.
        launcher.wait_focus("combo box")
        for move in ("hat", "stick", "hat", "stick", "hat"):
            if move == "hat":
                launcher.hat(4)
            else:
                launcher.stick("down")
        launcher.wait_focus("check box", "Gamepad")

    def open_assignment(self):
        self.to_gamepad_box()
        self.launcher.button(0)
        # Opened from the pad, the help speaks of the pad, and the legend
        # says what its buttons do (SDL 2 knows the virtual pad's own start).
        help_text = self.launcher.find("label", lambda n: n.startswith("Move to a button icon and press A"))
        self.launcher.wait_focus("push button", "Up")
        dialog = self.launcher.window_of(help_text)
        self.launcher.find("label", "A Select \u00b7 B Back \u00b7 Start Okay \u00b7 Y Clear", dialog)
        return dialog

    def capture(self, slot, press, release):
        """A on the focused icon, then an input pressed and released: the
        capture takes it and closes by itself."""
        launcher = self.launcher
        launcher.wait_focus("push button", slot)
        launcher.button(0)
        prompt = launcher.find("label", base.PRESS + slot)
        capture = launcher.window_of(prompt)
        launcher.find("label", lambda n: n.startswith("Press and release an input"), capture)
        launcher.find("label", "Press and release: assign \u00b7 Hold 2 s: leave", capture)
        # The A that opened it, released by now, was not taken.
        self.assertEqual(launcher.label_text(capture, base.CURRENT), "")
        launcher.tap(press, release)
        launcher.gone(capture)

    def assign_all(self):
        launcher = self.launcher
        # (direction to the slot first, slot, press, release)
        route = [
            (None, "Up", "axis 0 1 -32768", "axis 0 1 0"),
            ("down", "Down", "axis 0 1 32767", "axis 0 1 0"),
            ("up", "Up", None, None),
            ("left", "Left", "axis 0 0 -32768", "axis 0 0 0"),
            ("right", "Right", "axis 0 0 32767", "axis 0 0 0"),
            ("right", "Back", "button 0 6 1", "button 0 6 0"),
            ("right", "Start", "button 0 7 1", "button 0 7 0"),
            ("right", "X", "button 0 2 1", "button 0 2 0"),
            ("right", "B", "button 0 1 1", "button 0 1 0"),
            ("up", "Y", "button 0 3 1", "button 0 3 0"),
            ("down", "A", "button 0 0 1", "button 0 0 0"),
            ("up", "Y", None, None),
            ("left", "Right Shoulder", "button 0 5 1", "button 0 5 0"),
            ("left", "Start", None, None),
            ("left", "Back", None, None),
            ("up", "Left Shoulder", "button 0 4 1", "button 0 4 0"),
        ]
        for direction, slot, press, release in route:
            if direction:
                launcher.stick(direction)
            launcher.wait_focus("push button", slot)
            if press:
                self.capture(slot, press, release)


class PadOnly(PadSteps, unittest.TestCase):
    def test_first_run_set_up_assigned_and_launched_with_the_pad_only(self):
        launcher = self.launcher
        self.assertFalse(launcher.find("check box", "Gamepad").get_state_set().contains(Atspi.StateType.CHECKED))
        # On the language list A does nothing and Left/Right change it.
        launcher.find("label", "Left/Right Change \u00b7 Start Launch")
        dialog = self.open_assignment()
        self.assign_all()
        # Down from the lowest icons to the row of buttons, along it, and up
        # back again.
        for slot in ("Right", "Down", "Standard layout"):
            launcher.stick("down")
            launcher.wait_focus("push button", slot)
        for slot in ("Okay", "Cancel"):
            launcher.stick("right")
            launcher.wait_focus("push button", slot)
        launcher.stick("up")
        launcher.wait_focus("push button", "Down")
        self.assertFalse(os.path.exists(launcher.prefs_path))
        # Start bound beside the pad's own: the legend names it once.
        launcher.find("label", "A Select \u00b7 B Back \u00b7 Start Okay \u00b7 Y Clear", dialog)

        # Start is Okay; held on into the window, it does not launch there.
        launcher.pad("button 0 7 1")
        launcher.gone(dialog)
        time.sleep(3 * SEEN)
        self.assertIsNone(launcher.process.poll(), "Start still held from the dialog launched")
        launcher.pad("button 0 7 0")
        time.sleep(SEEN)
        self.assertTrue(launcher.find("check box", "Gamepad").get_state_set().contains(Atspi.StateType.CHECKED))
        launcher.find("label", "A Select \u00b7 Start Launch")

        # Up four times from the Gamepad box to the resolution list; Right
        # takes its next entry. Up again to the languages: two to the right.
        launcher.wait_focus("check box", "Gamepad")
        for _ in range(4):
            launcher.stick("up")
        before = launcher.wait_focus("combo box")[1]
        self.assertEqual(before, "Automatic")
        launcher.stick("right")
        resolution = base.wait_for("the next resolution",
                                   lambda: (lambda f: f[1] if f and f[1] != before else None)(launcher.focused()))
        launcher.stick("up")
        launcher.wait_focus("combo box", "English")
        launcher.stick("right")
        launcher.wait_focus("combo box", "中文")
        launcher.stick("right")
        launcher.wait_focus("combo box", "Français")
        launcher.find("push button", "Lancer")
        launcher.find("label", "Gauche/Droite Changer \u00b7 D\u00e9marrer Lancer")

        # The launcher ends before this press could be released.
        launcher.pad("button 0 7 1")
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            self.assertEqual(prefs.read(), (EXPECTED_PREFS % resolution).encode())
        starts = os.path.join(launcher.home, "game-starts")
        base.wait_for("the game to start", lambda: os.path.exists(starts))
        time.sleep(0.5)
        with open(starts) as f:
            self.assertEqual(f.read(), "started\n")

    def test_a_pad_only_player_backs_out_of_a_capture(self):
        launcher = self.launcher
        dialog = self.open_assignment()
        launcher.button(0)
        capture = launcher.window_of(launcher.find("label", base.PRESS + "Up"))
        launcher.find("label", lambda n: n.startswith("Press and release an input"), capture)
        # Held: taken and shown, then after two seconds the capture is left.
        launcher.pad("button 0 3 1")
        launcher.wait_for_label(capture, base.CURRENT, "button 3")
        started = time.monotonic()
        launcher.gone(capture)
        held_for = time.monotonic() - started
        launcher.pad("button 0 3 0")
        self.assertGreater(held_for, 1.5)
        time.sleep(SEEN)
        # Nothing was assigned: the slot's capture opens empty again.
        launcher.wait_focus("push button", "Up")
        launcher.button(0)
        capture = launcher.window_of(launcher.find("label", base.PRESS + "Up"))
        self.assertEqual(launcher.label_text(capture, base.CURRENT), "")
        launcher.pad("button 0 4 1")
        launcher.wait_for_label(capture, base.CURRENT, "button 4")
        launcher.gone(capture)
        launcher.pad("button 0 4 0")
        time.sleep(SEEN)
        # Up's input held in Down's capture for two seconds: declined, both
        # keep what they had (the note's words: PadCouchView in gui_tests).
        self.capture("Up", "button 0 4 1", "button 0 4 0")
        time.sleep(SEEN)
        launcher.stick("down")
        launcher.wait_focus("push button", "Down")
        launcher.button(0)
        capture = launcher.window_of(launcher.find("label", base.PRESS + "Down"))
        launcher.pad("button 0 4 1")
        launcher.wait_for_label(capture, base.CURRENT, "button 4")
        launcher.gone(capture)
        launcher.pad("button 0 4 0")
        time.sleep(SEEN)
        launcher.wait_focus("push button", "Down")
        self.assertEqual(launcher.find("push button", "Down", dialog).get_description(), "not assigned")
        self.assertEqual(launcher.find("push button", "Up", dialog).get_description(), "button 4")
        # B is Cancel; with changes made it asks first, and Discard (Right,
        # A) closes the dialog: the box is unticked, nothing kept.
        launcher.button(1)
        launcher.find("label", "Discard the changes?")
        launcher.stick("right")
        launcher.button(0)
        launcher.gone(dialog)
        self.assertFalse(launcher.find("check box", "Gamepad").get_state_set().contains(Atspi.StateType.CHECKED))
        # B in the window does nothing; the launcher stays.
        launcher.button(1)
        time.sleep(3 * SEEN)
        self.assertIsNone(launcher.process.poll())
        self.assertFalse(os.path.exists(launcher.prefs_path))

    def test_a_message_box_is_answered_with_the_pad(self):
        launcher = self.launcher
        # A file where the preferences folder was: the save fails and the
        # launcher says so in a message box before the game starts.
        folder = os.path.dirname(launcher.prefs_path)
        os.rmdir(folder)
        with open(folder, "w") as blocker:
            blocker.write("not a folder")
        # No Start is bound on a first run: up from the language list wraps
        # onto Launch, and A presses it.
        launcher.wait_focus("combo box")
        launcher.stick("up")
        launcher.wait_focus("push button", "Launch")
        launcher.button(0)
        message = launcher.find("label", lambda n: n.startswith("The settings could not be saved"))
        box = launcher.window_of(message)
        launcher.find("label", "A Select \u00b7 B Back", box)
        # The A still held when the box came up did not answer it; B does.
        time.sleep(3 * SEEN)
        self.assertTrue(e2esupport.showing(box))
        launcher.pad("button 0 1 1")
        launcher.gone(box)
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        base.wait_for("the game to start", lambda: os.path.exists(os.path.join(launcher.home, "game-starts")))


# The on-screen keyboard as the player sees it: a character key is named by
# what it types; "<" and ">" stand for the cursor keys, "^" for Capitals. The
# last row is Space (six columns), Backspace, Done and Cancel (two each).
KEY_ROWS = ["'\"1234567890", "<abcdefghij^", ">klmnopqrst_", "uvwxyz-:/=,."]
WIDE_KEYS = [("Space", 0, 6), ("Backspace", 6, 2), ("Done", 8, 2), ("Cancel", 10, 2)]
ROWS, COLUMNS = len(KEY_ROWS) + 1, 12
# Where the focus is when the keyboard opens.
FIRST_KEY = (3, 6)


def key_at(row, column):
    """(name, first column, span) of the key covering a cell."""
    if row < len(KEY_ROWS):
        return KEY_ROWS[row][column], column, 1
    return next(k for k in WIDE_KEYS if k[1] <= column < k[1] + k[2])


def moved(cell, direction):
    """The cell the focus moves to, as the keyboard moves it: along the row
    to the next key, up and down in the same column, wrapping at every edge."""
    row, column = cell
    _, first, span = key_at(row, column)
    if direction == "right":
        return row, (first + span) % COLUMNS
    if direction == "left":
        return row, (first - 1) % COLUMNS
    return (row + (1 if direction == "down" else -1)) % ROWS, column


def route(text, start=FIRST_KEY):
    """The fewest presses that type text from start: a list of "up", "down",
    "left", "right", "A" (the focused key, named after it) and "Y"
    (capitals on or off), found by a search over the keys."""
    from collections import deque
    begin = (start, False, 0)
    came = {begin: None}
    queue = deque([begin])
    while queue:
        state = queue.popleft()
        cell, capitals, typed = state
        if typed == len(text):
            presses = []
            while came[state]:
                state, press = came[state]
                presses.append(press)
            return presses[::-1]
        steps = [((moved(cell, d), capitals, typed), (d, None)) for d in ("up", "down", "left", "right")]
        steps.append(((cell, not capitals, typed), ("Y", None)))
        name = key_at(*cell)[0]
        wanted = text[typed]
        typed_here = " " if name == "Space" else name.upper() if capitals and name.isalpha() else name
        if len(name) == 1 and name not in "<>^" or name == "Space":
            if typed_here == wanted:
                shown = "Space" if name == "Space" else typed_here
                steps.append(((cell, capitals, typed + 1), ("A", shown)))
        for after, press in steps:
            if after not in came:
                came[after] = (state, press)
                queue.append(after)
    raise AssertionError("%r cannot be typed" % text)


FIRST_RUN_PREFS = (
    '<?xml version="1.0" encoding="utf-8"?>\n'
    "<preferences>\n"
    "  <gamepadmap>\n"
    "    <rightshoulder>button 5</rightshoulder>\n"
    "    <y>button 3</y>\n"
    "    <x>button 2</x>\n"
    "    <b>button 1</b>\n"
    "    <a>button 0</a>\n"
    "    <start>button 7</start>\n"
    "    <back>button 6</back>\n"
    "    <right>stick 0 +</right>\n"
    "    <left>stick 0 -</left>\n"
    "    <down>stick 1 +</down>\n"
    "    <up>stick 1 -</up>\n"
    "  </gamepadmap>\n"
    "  <usegamepad>True</usegamepad>\n"
    "  <postprocess>False</postprocess>\n"
    "  <vsync>True</vsync>\n"
    "  <fullscreen>True</fullscreen>\n"
    "  <args>-Fps=60 -w</args>\n"
    "  <resolution></resolution>\n"
    "  <language>ENGLISH</language>\n"
    "</preferences>\n"
)


class PadOnlyFirstRun(PadSteps, unittest.TestCase):
    """Nothing lost by one press, a slot cleared, the parameters typed."""

    def keyboard_line(self, keyboard):
        """The line shown on the keyboard, as a screen reader reads it."""
        labels = [n for n in e2esupport.walk(keyboard)
                  if n.get_role_name() == "label" and n.get_name() != "Optional Parameters:"
                  and n.get_parent().get_role_name() != "push button"]
        return labels[0].get_name()

    def field_text(self):
        for node in e2esupport.walk(self.launcher.app):
            if node.get_role_name() == "text" and node.get_parent().get_role_name() != "combo box":
                return Atspi.Text.get_text(node, 0, -1)
        return None

    def type_on_keyboard(self, text):
        """text typed from the keyboard's first focus by the shortest route;
        the presses it took."""
        launcher = self.launcher
        before = launcher.presses
        for press, name in route(text):
            if press == "A":
                launcher.wait_focus("push button", name)
                launcher.button(0)
            elif press == "Y":
                launcher.button(3)
            else:
                launcher.stick(press)
        return launcher.presses - before

    def test_first_run_a_cancel_declined_then_confirmed_a_slot_cleared_and_the_parameters_typed(self):
        launcher = self.launcher
        dialog = self.open_assignment()
        self.capture("Up", "axis 0 1 -32768", "axis 0 1 0")
        # B asks first. Keep has the focus: A keeps the dialog. No window
        # manager runs here; the question takes the focus itself.
        launcher.button(1)
        question = launcher.window_of(launcher.find("label", "Discard the changes?"))
        launcher.find("push button", "Keep", question)
        launcher.find("push button", "Discard", question)
        launcher.find("label", "A Select \u00b7 B Keep", question)
        time.sleep(SEEN)
        launcher.screenshot(question, "discard-question.png")
        launcher.button(0)
        launcher.gone(question)
        self.assertTrue(e2esupport.showing(dialog))
        # Cancel itself asks too: Right to Discard, A confirms.
        for slot, move in (("Down", "down"), ("Standard layout", "down"), ("Okay", "right"), ("Cancel", "right")):
            launcher.stick(move)
            launcher.wait_focus("push button", slot)
        launcher.button(0)
        launcher.find("label", "Discard the changes?")
        launcher.stick("right")
        launcher.button(0)
        launcher.gone(dialog)
        self.assertFalse(launcher.find("check box", "Gamepad").get_state_set().contains(Atspi.StateType.CHECKED))

        # Again, all twelve assigned; then Y clears Left Shoulder.
        launcher.wait_focus("check box", "Gamepad")
        launcher.button(0)
        dialog = launcher.window_of(launcher.find("label", lambda n: n.startswith("Move to a button icon")))
        launcher.wait_focus("push button", "Up")
        self.assign_all()
        shoulder = launcher.find("push button", "Left Shoulder", dialog)
        self.assertEqual(shoulder.get_description(), "button 4")
        launcher.button(3)
        base.wait_for("Left Shoulder not assigned", lambda: shoulder.get_description() == "not assigned")
        self.assertTrue(e2esupport.showing(dialog))
        launcher.pad("button 0 7 1")
        launcher.gone(dialog)
        launcher.pad("button 0 7 0")
        time.sleep(SEEN)

        # Down to the field. A keyboard cancelled leaves it empty.
        launcher.wait_focus("check box", "Gamepad")
        launcher.stick("down")
        launcher.wait_focus("text")
        launcher.button(0)
        keyboard = launcher.window_of(launcher.find("push button", "Capital letters"))
        launcher.wait_focus("push button", "-")
        launcher.button(0)
        base.wait_for("- typed", lambda: self.keyboard_line(keyboard) == "-")
        # Cancel with a line typed asks; B keeps the line, Discard drops it.
        for move in ("down", "right", "right"):
            launcher.stick(move)
        launcher.wait_focus("push button", "Cancel")
        launcher.button(0)
        question = launcher.window_of(launcher.find("label", "Discard the changes?"))
        launcher.find("label", "A Select \u00b7 B Keep", question)
        launcher.button(1)
        launcher.gone(question)
        self.assertEqual(self.keyboard_line(keyboard), "-")
        launcher.wait_focus("push button", "Cancel")
        launcher.button(0)
        launcher.find("label", "Discard the changes?")
        launcher.stick("right")
        launcher.button(0)
        launcher.gone(keyboard)
        self.assertEqual(self.field_text(), "")

        # Typed for real: capitals, B as Backspace, Start as Done.
        launcher.wait_focus("text")
        launcher.button(0)
        keyboard = launcher.window_of(launcher.find("push button", "Capital letters"))
        launcher.find("label", "A Select \u00b7 B Backspace \u00b7 Start Done \u00b7 Y Capital letters", keyboard)
        launcher.wait_focus("push button", "-")
        # Done is one press more.
        presses = self.type_on_keyboard("-Fps=60 -w") + 1
        base.wait_for("the line typed", lambda: self.keyboard_line(keyboard) == "-Fps=60 -w")
        self.assertLessEqual(presses, 35, "presses to type -Fps=60 -w and Done")
        # The focus stays on the key last typed: A again types it again.
        launcher.wait_focus("push button", "w")
        launcher.button(0)
        base.wait_for("another w", lambda: self.keyboard_line(keyboard) == "-Fps=60 -ww")
        launcher.button(1)
        base.wait_for("w taken back", lambda: self.keyboard_line(keyboard) == "-Fps=60 -w")
        launcher.screenshot(keyboard, "keyboard.png")
        launcher.pad("button 0 7 1")
        launcher.gone(keyboard)
        launcher.pad("button 0 7 0")
        time.sleep(SEEN)
        self.assertIsNone(launcher.process.poll(), "Start still held from the keyboard launched")
        self.assertEqual(self.field_text(), "-Fps=60 -w")

        # A change made: the window's Cancel from the pad asks, B keeps.
        launcher.stick("down")
        launcher.wait_focus("push button", "Launch")
        launcher.stick("down")
        launcher.wait_focus("push button", "Cancel")
        launcher.button(0)
        question = launcher.window_of(launcher.find("label", "Discard the changes?"))
        launcher.button(1)
        launcher.gone(question)
        self.assertIsNone(launcher.process.poll(), "B on the question ended the launcher")

        launcher.pad("button 0 7 1")
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        with open(launcher.prefs_path, "rb") as prefs:
            self.assertEqual(prefs.read(), FIRST_RUN_PREFS.encode())

    def test_a_quit_request_ends_the_question_then_the_dialog_then_the_launcher(self):
        launcher = self.launcher
        self.open_assignment()
        self.capture("Up", "axis 0 1 -32768", "axis 0 1 0")
        launcher.button(1)
        launcher.find("label", "Discard the changes?")
        launcher.process.send_signal(signal.SIGTERM)
        self.assertEqual(launcher.process.wait(base.TIMEOUT), 0)
        self.assertFalse(os.path.exists(launcher.prefs_path))
        self.assertFalse(os.path.exists(os.path.join(launcher.home, "game-starts")))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    base.PADLAUNCHER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
