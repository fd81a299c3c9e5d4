#!/usr/bin/python3
"""The launcher as a screen reader finds it.

    a11y_test.py LAUNCHER

LAUNCHER is the built launcher; it runs from a bundle of its own in a
temporary folder, with a HOME of its own, in English and in Japanese. Its
window is read through the accessibility bus (AT-SPI): the role and name of
every control, in the order of the window, and which label names each field.
Space and Return are then pressed with xdotool on controls focused through
AT-SPI. Needs an X server, a D-Bus session bus, xdotool and the GObject
bindings for AT-SPI (run it as xvfb-run dbus-run-session a11y_test.py
LAUNCHER).
"""

import os
import subprocess
import sys
import unittest

import atspibundle
import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

LAUNCHER = None
TIMEOUT = 15.0

GAME = """#!/bin/sh
# Stands in for the game: notes that it was started.
pwd > "$HOME/game-started"
"""

PREFS = """<?xml version="1.0" encoding="utf-8"?>
<preferences>
  <postprocess>False</postprocess>
  <vsync>False</vsync>
  <fullscreen>False</fullscreen>
  <args></args>
  <resolution></resolution>
  <language>%s</language>
</preferences>
"""

# What the window shows, language by language, typed out once for this test
# and the in-process window tests.
FIXTURE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures", "window_texts.txt")


def read_texts():
    """The fixture's lines by language code: the title, the labels, the
    values shown by the two lists, the check boxes and the buttons."""
    texts = {}
    with open(FIXTURE, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            (code, name, title, language, resolution, automatic, fullscreen, vsync, post_process, gamepad,
             parameters, launch, cancel) = [cell.strip() for cell in line.split("|")]
            texts[code] = {
                "frame": title,
                "labels": [language, resolution, parameters],
                "combos": [name, automatic],
                "checks": [fullscreen, vsync, post_process, gamepad],
                "buttons": [launch, cancel],
            }
    return texts


TEXTS = read_texts()

# The roles of the controls a player uses, in the order of the window.
CONTROL_ROLES = ["combo box", "combo box", "check box", "check box", "check box", "check box",
                 "text", "push button", "push button"]


def wait_for(what, probe, timeout=TIMEOUT):
    return atspibundle.wait_for(what, probe, timeout)


def walk(node):
    """node and everything below it, depth first, in the order of the window."""
    node.clear_cache()
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def targets(node, relation):
    for r in node.get_relation_set() or []:
        if r.get_relation_type() == relation:
            return [r.get_target(i) for i in range(r.get_n_targets())]
    return []


def focus_target(control):
    """Where the keyboard focus goes for control: a combo box's entry."""
    if control.get_role_name() == "combo box":
        return [c for c in walk(control) if c.get_role_name() == "text"][0]
    return control


def checked(node):
    node.clear_cache()
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


class Launcher:
    """The launcher process, its bundle and its window on the bus."""

    def __init__(self, language):
        self.root, self.home, executable = atspibundle.make_bundle("morvane-a11y-", LAUNCHER, GAME)
        os.makedirs(os.path.dirname(self.prefs_path))
        with open(self.prefs_path, "w", encoding="utf-8") as out:
            out.write(PREFS % language)
        self.process = atspibundle.start(executable, self.root, self.home)
        self.pointer_inside = False
        self.frame = wait_for("the launcher's window on the accessibility bus", self._find_frame)

    def close(self):
        atspibundle.stop(self.process, self.root)

    @property
    def prefs_path(self):
        return os.path.join(self.home, "Library", "Preferences", "Morvane", "prefs.xml")

    def _find_frame(self):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == self.process.pid and app.get_child_count() > 0:
                frame = app.get_child_at_index(0)
                # Complete once the last control is there.
                if any(n.get_role_name() == "push button" for n in walk(frame)):
                    return frame
        return None

    def controls(self):
        """The focusable controls, in the order of the window. A combo box
        counts once: its entry is where its focus goes."""
        found = []
        for node in walk(self.frame):
            role = node.get_role_name()
            if role in ("combo box", "check box", "push button") or (
                    role == "text" and node.get_parent().get_role_name() != "combo box"):
                found.append(node)
        return found

    def press(self, control, key):
        """Focuses control through AT-SPI and presses key on the keyboard."""
        # Without a window manager the keyboard goes where the pointer is.
        # Once: a move with --sync to where the pointer already is would
        # wait for a motion that never comes.
        if not self.pointer_inside:
            box = self.frame.get_extents(Atspi.CoordType.SCREEN)
            subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2), str(box.y + 2)],
                           check=True)
            self.pointer_inside = True
        self.focus(control)
        subprocess.run(["xdotool", "key", key], check=True)

    @staticmethod
    def focus(control):
        target = focus_target(control)
        target.grab_focus()
        wait_for("focus on %r" % control.get_name(),
                 lambda: (target.clear_cache(), target.get_state_set().contains(Atspi.StateType.FOCUSED))[1])


class Accessibility(unittest.TestCase):
    def open(self, language):
        launcher = Launcher(language)
        self.addCleanup(launcher.close)
        return launcher

    def check_names_and_roles(self, language):
        texts = TEXTS[language]
        launcher = self.open(language)
        frame = launcher.frame
        self.assertEqual(frame.get_role_name(), "frame")
        self.assertEqual(frame.get_name(), texts["frame"])

        controls = launcher.controls()
        self.assertEqual([c.get_role_name() for c in controls], CONTROL_ROLES)
        names = [c.get_name() for c in controls]
        # Each control is named by the text it shows; the field shows none.
        self.assertEqual(names, texts["combos"] + texts["checks"] + [""] + texts["buttons"])
        for control in controls:
            self.assertTrue(focus_target(control).get_state_set().contains(Atspi.StateType.FOCUSABLE),
                            control.get_name())

        # The two lists' entries and the field are named by their labels,
        # both ways round.
        labels = [n for n in walk(frame) if n.get_role_name() == "label" and n.get_name()]
        self.assertEqual([n.get_name() for n in labels], texts["labels"])
        fields = [focus_target(controls[0]), focus_target(controls[1]), controls[6]]
        for label, field in zip(labels, fields):
            with self.subTest(label=label.get_name()):
                self.assertEqual([t.get_name() for t in targets(field, Atspi.RelationType.LABELLED_BY)],
                                 [label.get_name()])
                label_for = targets(label, Atspi.RelationType.LABEL_FOR)
                self.assertEqual(len(label_for), 1)
                self.assertEqual(label_for[0].get_role_name(), field.get_role_name())
                self.assertEqual(label_for[0].get_extents(Atspi.CoordType.SCREEN).x,
                                 field.get_extents(Atspi.CoordType.SCREEN).x)

        # The list offers the nine languages, each in its own script, in
        # the fixture's order.
        menu = [n for n in walk(controls[0]) if n.get_role_name() == "menu item"]
        self.assertEqual([n.get_name() for n in menu], [t["combos"][0] for t in TEXTS.values()])
        return launcher, controls

    def test_english_names_and_roles(self):
        self.check_names_and_roles("ENGLISH")

    def test_japanese_names_and_roles(self):
        self.check_names_and_roles("JAPANESE")

    def test_space_toggles_and_return_launches(self):
        launcher, controls = self.check_names_and_roles("ENGLISH")
        vsync, post_process = controls[3], controls[4]
        for box in (vsync, post_process):
            self.assertFalse(checked(box))
            launcher.press(box, "space")
            wait_for("%s ticked" % box.get_name(), lambda: checked(box))
        launcher.press(post_process, "space")
        wait_for("Post Process unticked", lambda: not checked(post_process))

        launcher.press(controls[7], "Return")
        started = os.path.join(launcher.home, "game-started")
        wait_for("the game to start", lambda: os.path.exists(started))
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        with open(launcher.prefs_path, encoding="utf-8") as f:
            prefs = f.read()
        self.assertIn("<vsync>True</vsync>", prefs)
        self.assertIn("<postprocess>False</postprocess>", prefs)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    LAUNCHER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
