#!/usr/bin/python3
"""The launcher as a screen reader finds it.

    a11y_test.py LAUNCHER PADLAUNCHER

LAUNCHER is the built launcher, PADLAUNCHER the same behind a front that
attaches SDL 2 virtual pads (padlauncher.cpp); each runs from a bundle of its
own in a temporary folder, with a HOME of its own, in English and in
Japanese. Its windows are read through the accessibility bus (AT-SPI): the
role and name of every control, in the order of the window, which label
names each field, where Tab goes, what the gamepad icons say of their
bindings, and the messages the launcher shows. Keys and clicks are sent with
xdotool. Needs an X server, a D-Bus session bus, xdotool and the GObject
bindings for AT-SPI (run it as xvfb-run dbus-run-session a11y_test.py
LAUNCHER PADLAUNCHER).
"""

import os
import subprocess
import sys
import tempfile
import time
import unittest

import e2esupport
from e2esupport import showing, walk

Atspi = e2esupport.atspi()

LAUNCHER = None
PADLAUNCHER = None
TIMEOUT = 15.0
PADS = "4x8,2x4"
# Two of the launcher's 100 ms polling periods.
POLL_PERIODS = 0.2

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

SLOTS = ["Up", "Down", "Left", "Right", "Back", "Start", "A", "B", "X", "Y", "Left Shoulder", "Right Shoulder"]

# Some slots bound, one of them by hand to something that is no binding.
PADS_PREFS = """<?xml version="1.0" encoding="utf-8"?>
<preferences>
  <gamepadmap>
    <rightshoulder>button 3</rightshoulder>
    <x>nonsense</x>
    <a>button 0</a>
    <back>stick 3 +</back>
    <up>stick 1 -</up>
  </gamepadmap>
  <usegamepad>False</usegamepad>
  <language>%s</language>
</preferences>
"""

# The gamepad dialogs' texts, and what the icons of PADS_PREFS say.
DIALOG_TEXTS = {
    "ENGLISH": {
        "title": "Launcher", "gamepad": "Gamepad", "okay": "Okay", "cancel": "Cancel", "clear": "Clear",
        "current": "Current assignment: ", "none": "not assigned", "button 2": "button 2",
        "Right Shoulder": "button 3", "A": "button 0", "Back": "stick 3 +", "Up": "stick 1 \u2212",
        "slots": SLOTS,
    },
    "JAPANESE": {
        "title": "ランチャー", "gamepad": "ゲームパッド", "okay": "ＯＫ", "cancel": "キャンセル", "clear": "クリア",
        "current": "現在の割り当て： ", "none": "未割り当て", "button 2": "ボタン 2",
        "Right Shoulder": "ボタン 3", "A": "ボタン 0", "Back": "スティック 3 +", "Up": "スティック 1 \u2212",
        # The icons are named in the player's language.
        "slots": ["上", "下", "左", "右", "戻る", "スタート", "A", "B", "X", "Y", "左ショルダー", "右ショルダー"],
    },
}

UNREADABLE_EN = ("The settings file %s could not be read, so the default settings are shown. "
                 "When the settings are next saved, the unreadable file is kept as %s.")
UNREADABLE_DE = ("Die Einstellungsdatei %s konnte nicht gelesen werden, daher werden die Standardeinstellungen "
                 "angezeigt. Beim nächsten Speichern der Einstellungen wird die unlesbare Datei als %s aufbewahrt.")
UNREADABLE_NOT_KEPT_EN = ("The settings file %s could not be read, so the default settings are shown. "
                          "Every name for a copy of it is taken, so the settings cannot be saved in its place.")
UNREADABLE_FR = ("Le fichier de réglages %s n'a pas pu être lu : les réglages par défaut sont affichés. "
                 "Au prochain enregistrement des réglages, le fichier illisible sera conservé sous le nom %s.")
GERMAN_WINDOW = {"frame": "Startprogramm", "combos": ["Deutsch", "Automatisch"], "buttons": ["Start"], "okay": "OK"}
ENGLISH_WINDOW = {"frame": "Launcher", "combos": ["English", "Automatic"], "buttons": ["Launch"], "okay": "Okay"}


def file_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def writes(data, older_copy=None):
    def make(path):
        with open(path, "wb") as out:
            out.write(data)
        if older_copy is not None:
            with open(path + ".unreadable", "wb") as out:
                out.write(older_copy)
    return make


def make_folder(path):
    os.makedirs(path)
    with open(os.path.join(path, "inside"), "w") as out:
        out.write("kept")


def folder_contents(path):
    return file_bytes(os.path.join(path, "inside"))


def contents(path):
    """A file's bytes, or what make_folder put into a folder."""
    return folder_contents(path) if os.path.isdir(path) else file_bytes(path)


def then(*makers):
    def make(path):
        for maker in makers:
            maker(path)
    return make


def beside(suffix, maker):
    return lambda path: maker(path + suffix)


def unreadable_case(name, make, bundle_language=None, kept=file_bytes, copy=".unreadable"):
    german = bundle_language == "german"
    return dict(name=name, make=make, bundle_language=bundle_language, kept=kept, copy=copy,
                message=UNREADABLE_DE if german else UNREADABLE_EN,
                window=GERMAN_WINDOW if german else ENGLISH_WINDOW,
                defaults="german.xml" if german else "defaults.xml")


# What can stand where prefs.xml should be and cannot be read: the record's
# language, from the bundle then, names the message.
UNREADABLE_CASES = [
    unreadable_case("not well-formed", writes(b"<?xml version='1.0'?>\n<preferences>\n  <vsync>False</vsync>\n")),
    unreadable_case("wrong root", writes(b"<settings><language>FRENCH</language></settings>\n"), "german"),
    unreadable_case("not UTF-8", writes(b"<preferences><args>caf\xe9</args></preferences>\n")),
    unreadable_case("too large", writes(b"<preferences><args>" + b"x" * (128 * 1024) + b"</args></preferences>\n")),
    unreadable_case("older copy kept", writes(b"<broken", older_copy=b"older"), "german", copy=".unreadable.1"),
    unreadable_case("a folder", make_folder, kept=folder_contents),
    # The copy's name held by anything: the next free name.
    unreadable_case("a folder holds the copy's name",
                    then(writes(b"<broken"), beside(".unreadable", make_folder)), copy=".unreadable.1"),
    unreadable_case("a folder, a file holds the copy's name",
                    then(make_folder, beside(".unreadable", writes(b"older"))), "german",
                    kept=folder_contents, copy=".unreadable.1"),
]


def wait_for(what, probe, timeout=TIMEOUT):
    return e2esupport.wait_for(what, probe, timeout)


def targets(node, relation):
    for r in node.get_relation_set() or []:
        if r.get_relation_type() == relation:
            return [r.get_target(i) for i in range(r.get_n_targets())]
    return []


FOCUS = None


def is_focused(control):
    """Whether the keyboard focus is on control; a list's is on a button
    inside that the tree does not show."""
    if control.get_role_name() == "combo box":
        where = FOCUS.focused()
        return where is not None and where.get_role_name() == "combo box" and \
            where.get_index_in_parent() == control.get_index_in_parent()
    control.clear_cache()
    return control.get_state_set().contains(Atspi.StateType.FOCUSED)


def checked(node):
    node.clear_cache()
    return node.get_state_set().contains(Atspi.StateType.CHECKED)


def focused(window):
    found = [n for n in walk(window) if n.get_state_set().contains(Atspi.StateType.FOCUSED)]
    if not found:
        return FOCUS.focused()
    return found[0] if len(found) == 1 else None


def text_of(node):
    text = node.get_text_iface()
    return text.get_text(0, text.get_character_count())


def find(window, role, name):
    return wait_for("%s %r" % (role, name),
                    lambda: next((n for n in walk(window) if n.get_role_name() == role
                                  and n.get_name() == name and showing(n)), None))


def label_pairs(window):
    """Every label relation in window, both ways round, as (label, target)
    pairs of names and roles."""
    pairs = set()
    for node in walk(window):
        for target in targets(node, Atspi.RelationType.LABEL_FOR):
            pairs.add(((node.get_role_name(), node.get_name()), (target.get_role_name(), target.get_name())))
        for label in targets(node, Atspi.RelationType.LABELLED_BY):
            pairs.add(((label.get_role_name(), label.get_name()), (node.get_role_name(), node.get_name())))
    return pairs


class Launcher:
    """The launcher process, its bundle and its window on the bus. prefs is
    the stored prefs.xml (bytes, or a function that puts something in its
    place), or made from language; with pads the launcher has virtual pads,
    driven through pad(). locale is the system's (LANG), C unless told."""

    def __init__(self, language=None, prefs=None, pads=False, game=GAME, bundle_language=None, locale="C.UTF-8"):
        program = PADLAUNCHER if pads else LAUNCHER
        self.root = tempfile.mkdtemp(prefix="morvane-a11y-")
        self.bundle = e2esupport.Bundle(self.root, program, game)
        self.home = self.bundle.home
        os.makedirs(os.path.dirname(self.prefs_path))
        if language:
            prefs = (PREFS % language).encode()
        if callable(prefs):
            prefs(self.prefs_path)
        elif prefs is not None:
            with open(self.prefs_path, "wb") as out:
                out.write(prefs)
        if bundle_language:
            self.bundle.set_bundle_language(bundle_language)
        self.game = self.bundle.game
        self.errors = open(os.path.join(self.root, "stderr"), "w+")
        env = {"MORVANE_TEST_PADS": PADS, "MORVANE_TEST_PAD_COMMANDS": "1"} if pads else {}
        env.update(LANG=locale, LC_ALL="", LC_MESSAGES="", LANGUAGE="")
        self.process = e2esupport.start(self.bundle, env=env, stderr=self.errors,
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.pointer_inside = False
        self.frame = wait_for("the launcher's window on the accessibility bus", self._find_frame)

    def close(self):
        e2esupport.stop(self.process, self.root)
        self.errors.close()

    def stderr(self):
        self.errors.seek(0)
        return self.errors.read()

    def pad(self, command):
        """Sets a pad input ("button PAD N 0|1")."""
        e2esupport.pad_command(self.process, command)

    def windows(self):
        """The launcher's showing top-level windows."""
        app = self.frame.get_parent()
        app.clear_cache()
        found = []
        for i in range(app.get_child_count()):
            window = app.get_child_at_index(i)
            if window is not None and showing(window):
                found.append(window)
        return found

    def window(self, role):
        """The one showing top-level window of that role besides the frame."""
        def find():
            found = [w for w in self.windows() if w.get_role_name() == role]
            return found[0] if len(found) == 1 else None
        return wait_for("a window of role %r" % role, find)

    def titles(self):
        """The titles of the launcher's visible X windows."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid)],
                               stdout=subprocess.PIPE, text=True).stdout.split()
        return sorted(subprocess.run(["xdotool", "getwindowname", w], stdout=subprocess.PIPE,
                                     check=True).stdout.decode().rstrip("\n") for w in found)

    def gone(self, window):
        wait_for("a window to close", lambda: window not in self.windows())

    @staticmethod
    def click(control):
        box = control.get_extents(Atspi.CoordType.SCREEN)
        subprocess.run(["xdotool", "mousemove", "--sync", str(box.x + box.width // 2),
                        str(box.y + box.height // 2), "click", "1"], check=True)

    @property
    def prefs_path(self):
        return self.bundle.prefs

    def _find_frame(self):
        app = e2esupport.application(self.process.pid)
        if app is not None and app.get_child_count() > 0:
            frame = app.get_child_at_index(0)
            # Complete once the last control is there.
            if any(n.get_role_name() == "push button" for n in walk(frame)):
                return frame
        return None

    def controls(self):
        """The focusable controls, in the order of the window."""
        found = []
        for node in walk(self.frame):
            role = node.get_role_name()
            if role in ("combo box", "check box", "push button", "text"):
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
            # Active, the window tells where its focus is; a loaded machine
            # may take long to make it so.
            e2esupport.give_focus(self.process.pid, self.frame, TIMEOUT)
        self.focus(control)
        subprocess.run(["xdotool", "key", key], check=True)

    @staticmethod
    def focus(control):
        control.grab_focus()
        wait_for("focus on %r, asked for through AT-SPI in the active window" % control.get_name(),
                 lambda: is_focused(control))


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
        # A list without an entry does not say it is focusable (GTK's combo
        # box leaves that to the button inside); Tab reaches it all the same.
        for control in controls:
            if control.get_role_name() != "combo box":
                self.assertTrue(control.get_state_set().contains(Atspi.StateType.FOCUSABLE), control.get_name())

        # The two lists' entries and the field are named by their labels,
        # both ways round.
        labels = [n for n in walk(frame) if n.get_role_name() == "label" and n.get_name()]
        self.assertEqual([n.get_name() for n in labels], texts["labels"])
        fields = [controls[0], controls[1], controls[6]]
        for label, field in zip(labels, fields):
            with self.subTest(label=label.get_name()):
                self.assertEqual([t.get_name() for t in targets(field, Atspi.RelationType.LABELLED_BY)],
                                 [label.get_name()])
                label_for = targets(label, Atspi.RelationType.LABEL_FOR)
                self.assertEqual(len(label_for), 1)
                self.assertEqual(label_for[0].get_role_name(), field.get_role_name())
                self.assertEqual(label_for[0].get_extents(Atspi.CoordType.SCREEN).x,
                                 field.get_extents(Atspi.CoordType.SCREEN).x)

        # Only the three labels label anything, each the field after it; the
        # group boxes' empty labels label nothing.
        self.assertEqual(label_pairs(frame),
                         {(("label", label.get_name()), (field.get_role_name(), field.get_name()))
                          for label, field in zip(labels, fields)})
        # The banner shows the game's name, and says it.
        self.assertEqual([n.get_name() for n in walk(frame) if n.get_role_name() == "icon"], ["Morvane"])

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

    def test_each_list_is_one_tab_stop_with_its_label_and_value(self):
        launcher, controls = self.check_names_and_roles("ENGLISH")
        frame = launcher.frame
        launcher.press(controls[0], "Escape")
        # Round the window once: every Tab lands on a control a screen reader
        # can name, the two lists once each.
        stops = controls[1:] + controls[:1]
        where = focused(frame)
        for stop in stops:
            subprocess.run(["xdotool", "key", "Tab"], check=True)
            previous = where
            where = wait_for("the focus to move on from %r" % previous.get_name(),
                             lambda: (lambda f: f if f is not None and f != previous else None)(focused(frame)))
            self.assertEqual((where.get_role_name(), where.get_name(), where.get_index_in_parent()),
                             (stop.get_role_name(), stop.get_name(), stop.get_index_in_parent()))
            self.assertEqual(where.get_parent().get_name(), stop.get_parent().get_name())

        for combo, label, value in ((controls[0], "Language:", "English"), (controls[1], "Resolution:", "Automatic")):
            with self.subTest(label):
                self.assertFalse(combo.get_state_set().contains(Atspi.StateType.EDITABLE))
                self.assertIsNone(combo.get_text_iface(), "nothing can be typed into a list")
                self.assertEqual([t.get_name() for t in targets(combo, Atspi.RelationType.LABELLED_BY)], [label])
                self.assertEqual(combo.get_name(), value)

        # Up and Down change the value where the focus is, with the events a
        # choice from the list gives: the window is relabelled at once.
        language = controls[0]
        launcher.press(language, "Down")
        wait_for("Traditional Chinese chosen", lambda: (language.clear_cache(), language.get_name())[1] == "中文")
        wait_for("the window relabelled", lambda: (frame.clear_cache(), frame.get_name())[1] == "啟動器")
        subprocess.run(["xdotool", "key", "Up"], check=True)
        wait_for("English again", lambda: (frame.clear_cache(), frame.get_name())[1] == "Launcher")
        # A list takes no focus through AT-SPI (GTK's combo box grabs none
        # for its accessible): Tab goes there.
        resolution = controls[1]
        subprocess.run(["xdotool", "key", "Tab"], check=True)
        wait_for("focus on the resolutions", lambda: is_focused(resolution))
        subprocess.run(["xdotool", "key", "Down"], check=True)
        wait_for("a mode chosen", lambda: (resolution.clear_cache(), resolution.get_name())[1] != "Automatic")
        subprocess.run(["xdotool", "key", "Up"], check=True)
        wait_for("Automatic again", lambda: (resolution.clear_cache(), resolution.get_name())[1] == "Automatic")

    def check_gamepad_dialogs(self, language):
        texts = DIALOG_TEXTS[language]
        launcher = Launcher(prefs=(PADS_PREFS % language).encode(), pads=True)
        self.addCleanup(launcher.close)
        launcher.click(find(launcher.frame, "check box", texts["gamepad"]))
        dialog = launcher.window("dialog")
        self.assertEqual(dialog.get_name(), texts["title"])
        self.assertEqual(label_pairs(dialog), set(), "no label labels anything in the assignment dialog")

        names = dict(zip(SLOTS, texts["slots"]))

        def descriptions():
            icons = [n for n in walk(dialog) if n.get_role_name() == "push button"
                     and n.get_name() in texts["slots"]]
            return {n.get_name(): n.get_description() for n in icons}

        # Each icon keeps its name and says its binding, not just its colour.
        self.assertEqual(descriptions(), {names[slot]: texts.get(slot, texts["none"]) for slot in SLOTS})

        # A capture changes what the icon says; so does a clear.
        for slot, pad, words in (("A", "button 1 2", texts["button 2"]), ("Up", None, texts["none"])):
            slot = names[slot]
            launcher.click(find(dialog, "push button", slot))
            capture = wait_for("the capture dialog", lambda: next(
                (w for w in launcher.windows() if w.get_role_name() == "dialog" and w != dialog), None))
            self.assertEqual(capture.get_name(), texts["title"])
            self.assertEqual(label_pairs(capture), set(), "no label labels anything in the capture dialog")
            if pad:
                launcher.pad(pad + " 1")
                find(capture, "label", texts["current"] + words)
                launcher.pad(pad + " 0")
                time.sleep(POLL_PERIODS)
            else:
                launcher.click(find(capture, "push button", texts["clear"]))
                find(capture, "label", texts["current"])
            launcher.click(find(capture, "push button", texts["okay"]))
            launcher.gone(capture)
            wait_for("%s described as %r" % (slot, words), lambda: descriptions()[slot] == words)
        launcher.click(find(dialog, "push button", texts["cancel"]))
        launcher.gone(dialog)

    def test_english_gamepad_dialogs(self):
        self.check_gamepad_dialogs("ENGLISH")

    def test_japanese_gamepad_dialogs(self):
        self.check_gamepad_dialogs("JAPANESE")

    def test_nothing_under_a_modal_dialog_changes(self):
        """AT-SPI reaches past GTK's modal grab: every action on the window
        under the assignment dialog changes nothing, and the launcher goes
        on as before once the dialog is left."""
        launcher = Launcher(prefs=(PADS_PREFS % "ENGLISH").encode(), pads=True)
        self.addCleanup(launcher.close)
        language, resolution, fullscreen, vsync, post_process, gamepad, field, launch, cancel = launcher.controls()
        launcher.click(gamepad)
        dialog = launcher.window("dialog")
        before = [checked(box) for box in (fullscreen, vsync, post_process, gamepad)]
        for box in (fullscreen, vsync, post_process, gamepad):
            Atspi.Action.do_action(box, 0)
        Atspi.Selection.select_child(language, 2)
        Atspi.Selection.select_child(resolution, 1)
        Atspi.EditableText.insert_text(field, 0, "typed", 5)
        for button in (launch, cancel):
            Atspi.Action.do_action(button, 0)
        time.sleep(POLL_PERIODS)
        self.assertEqual([checked(box) for box in (fullscreen, vsync, post_process, gamepad)], before)
        for control in (language, resolution, launcher.frame):
            control.clear_cache()
        self.assertEqual([language.get_name(), resolution.get_name(), launcher.frame.get_name(), text_of(field)],
                         ["English", "Automatic", "Launcher", ""])
        self.assertIsNone(launcher.process.poll(), "the launcher is still running")
        self.assertIn(dialog, launcher.windows())

        # The dialog and then the window answer as ever.
        launcher.click(find(dialog, "push button", "Okay"))
        launcher.gone(dialog)
        Atspi.Action.do_action(vsync, 0)
        wait_for("VSync unticked", lambda: not checked(vsync))
        Atspi.Action.do_action(launch, 0)
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        with open(launcher.prefs_path, encoding="utf-8") as f:
            prefs = f.read()
        for element in ("<fullscreen>True</fullscreen>", "<vsync>False</vsync>", "<postprocess>False</postprocess>",
                        "<usegamepad>True</usegamepad>", "<args></args>", "<resolution></resolution>",
                        "<language>ENGLISH</language>"):
            self.assertIn(element, prefs)

    def test_unreadable_settings_are_told_once_kept_and_replaced_by_the_defaults(self):
        for case in UNREADABLE_CASES:
            with self.subTest(case["name"]):
                self.check_unreadable(**case)

    def check_message(self, alert, message, caption, okay):
        """A message box in the launcher's language: named by its caption,
        the message in one label, its one button and an error icon drawn."""
        self.assertEqual(alert.get_name(), caption)
        texts = [n.get_name() for n in walk(alert) if n.get_role_name() == "label" and n.get_name()]
        self.assertEqual(texts, [message])
        self.assertEqual([n.get_name() for n in walk(alert) if n.get_role_name() == "push button"], [okay])
        sizes = [n.get_image_size() for n in walk(alert) if n.get_role_name() == "icon"]
        self.assertEqual(len(sizes), 1, "one icon")
        self.assertGreaterEqual(min(sizes[0].x, sizes[0].y), 32, "an icon drawn at a message box's size")
        self.assertEqual(label_pairs(alert), set(), "the message labels no button")

    def check_unreadable(self, name, make, bundle_language, message, window, defaults, kept, copy):
        launcher = Launcher(prefs=make, bundle_language=bundle_language)
        self.addCleanup(launcher.close)
        # What holds the usual name when the copy goes elsewhere.
        usual = launcher.prefs_path + ".unreadable"
        held = contents(usual) if copy != ".unreadable" else None
        copy = launcher.prefs_path + copy
        before = kept(launcher.prefs_path)
        alert = launcher.window("alert")
        self.assertEqual(launcher.titles(), sorted([window["frame"]] * 2), "the window and the message")
        self.check_message(alert, message % (launcher.prefs_path, copy), window["frame"], window["okay"])
        # The window shows the defaults.
        controls = launcher.controls()
        self.assertEqual([c.get_name() for c in controls[:2]], window["combos"])
        self.assertEqual([checked(c) for c in controls[2:6]], [True, True, False, False])
        self.assertEqual(text_of(controls[6]), "")

        launcher.click(find(alert, "push button", window["okay"]))
        launcher.gone(alert)
        # Nothing else comes: no box of the toolkit's own, whose words go to
        # standard error.
        time.sleep(0.5)
        self.assertEqual(launcher.windows(), [launcher.frame])
        if name == "not well-formed":
            self.assertIn("XML parsing error", launcher.stderr())
        self.assertEqual(kept(launcher.prefs_path), before, "the file is kept as it was until the save")

        launcher.click(find(launcher.frame, "push button", window["buttons"][0]))
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        self.assertEqual(kept(copy), before, "the unreadable file is kept beside the new one")
        if held is not None:
            self.assertEqual(contents(usual), held, "what held the usual name stays")
        with open(os.path.join(os.path.dirname(__file__), "prefs", defaults), "rb") as want, \
                open(launcher.prefs_path, "rb") as got:
            self.assertEqual(got.read(), want.read())
        wait_for("the game to start", lambda: os.path.exists(os.path.join(launcher.home, "game-started")))

    def test_unreadable_settings_with_every_copy_name_taken(self):
        # prefs.xml.unreadable and .1 to .999, each a file of the player's.
        def make(path):
            writes(b"<broken")(path)
            for number in range(1000):
                with open(path + ".unreadable" + ("." + str(number) if number else ""), "w") as out:
                    out.write("older %d" % number)
        launcher = Launcher(prefs=make)
        self.addCleanup(launcher.close)
        before = sorted(os.listdir(os.path.dirname(launcher.prefs_path)))
        alert = launcher.window("alert")
        self.check_message(alert, UNREADABLE_NOT_KEPT_EN % launcher.prefs_path, "Launcher", "Okay")
        launcher.click(find(alert, "push button", "Okay"))
        launcher.gone(alert)
        # Launch: the save is refused and says so; the game starts all the same.
        launcher.click(find(launcher.frame, "push button", "Launch"))
        alert = launcher.window("alert")
        self.check_message(alert, "The settings could not be saved to %s: Every name for a copy of the file "
                           "that could not be read is taken" % launcher.prefs_path, "Launcher", "Okay")
        launcher.click(find(alert, "push button", "Okay"))
        self.assertEqual(launcher.process.wait(TIMEOUT), 0)
        self.assertEqual(file_bytes(launcher.prefs_path), b"<broken")
        self.assertEqual(file_bytes(launcher.prefs_path + ".unreadable.7"), b"older 7")
        self.assertEqual(sorted(os.listdir(os.path.dirname(launcher.prefs_path))), before, "nothing added or replaced")
        wait_for("the game to start", lambda: os.path.exists(os.path.join(launcher.home, "game-started")))
    def test_messages_before_the_language_is_known_speak_the_systems(self):
        """No language read: the message speaks the system's where it is
        one of the nine, else the bundle's; the window keeps the bundle's."""
        for locale, bundle_language, message, caption, window in (
                ("fr_FR.UTF-8", None, UNREADABLE_FR, "Lanceur", "Launcher"),
                ("fr_FR.UTF-8", "german", UNREADABLE_FR, "Lanceur", "Startprogramm"),
                ("ja_JP.UTF-8", "german", None, "ランチャー", "Startprogramm"),
                ("nl_NL.UTF-8", "german", UNREADABLE_DE, "Startprogramm", "Startprogramm"),
                ("zh_CN.UTF-8", None, UNREADABLE_EN, "Launcher", "Launcher")):
            with self.subTest(locale=locale, bundle=bundle_language):
                launcher = Launcher(prefs=b"<broken", bundle_language=bundle_language, locale=locale)
                self.addCleanup(launcher.close)
                alert = launcher.window("alert")
                self.assertEqual(launcher.frame.get_name(), window)
                if message is None:
                    self.assertEqual(alert.get_name(), caption)
                    self.assertIn("prefs.xml.unreadable", [n.get_name() for n in walk(alert)
                                                            if n.get_role_name() == "label"][0])
                else:
                    okay = "Okay" if caption == "Launcher" else "OK"
                    self.check_message(alert, message % (launcher.prefs_path, launcher.prefs_path + ".unreadable"),
                                       caption, okay)
                launcher.close()

    def test_game_whose_interpreter_is_missing(self):
        # The language read from prefs.xml speaks, whatever the system's.
        for language, message in (("ENGLISH", "The game %s could not be started: "
                                               "The program it needs to run, /no/such/tclsh, is missing"),
                                  ("JAPANESE", "ゲーム %s を起動できませんでした："
                                               "実行に必要なプログラム /no/such/tclsh がありません")):
            with self.subTest(language):
                launcher = Launcher(language, game="#!/no/such/tclsh\nputs started\n", locale="fr_FR.UTF-8")
                self.addCleanup(launcher.close)
                launcher.click(find(launcher.frame, "push button", TEXTS[language]["buttons"][0]))
                alert = launcher.window("alert")
                self.assertEqual(launcher.titles(), [TEXTS[language]["frame"]] * 2, "the window and the message")
                okay = DIALOG_TEXTS[language]["okay"]
                self.check_message(alert, message % os.path.realpath(launcher.game), TEXTS[language]["frame"], okay)
                launcher.click(find(alert, "push button", okay))
                self.assertEqual(launcher.process.wait(TIMEOUT), 0)


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    LAUNCHER = os.path.abspath(sys.argv.pop(1))
    PADLAUNCHER = os.path.abspath(sys.argv.pop(1))
    FOCUS = e2esupport.FocusTracker()
    unittest.main()
