#!/usr/bin/python3
"""What Orca says of the launcher.

    orca_test.py PADLAUNCHER

PADLAUNCHER is the launcher behind a front that attaches SDL 2 virtual pads
(padlauncher.cpp); it runs from a bundle of its own, with a HOME of its own,
in English, French and Japanese, under openbox (Orca follows the active
window, which needs a window manager). Orca, the screen reader, runs beside
it with a settings folder of its own and writes its debug log; what it spoke
is read from the log's "SPEECH OUTPUT" lines, which it writes with or
without a speech server. Keys are sent with xdotool, pad presses through the
front. Needs an X server, a D-Bus session bus, openbox, orca and xdotool
(run it as xvfb-run dbus-run-session orca_test.py PADLAUNCHER).
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

import e2esupport

PADLAUNCHER = None
TIMEOUT = 15.0

PREFS = """<?xml version="1.0" encoding="utf-8"?>
<preferences>
  <postprocess>False</postprocess>
  <vsync>True</vsync>
  <fullscreen>False</fullscreen>
  <usegamepad>False</usegamepad>
  <language>%s</language>
</preferences>
"""

# The pad drives the dialogs by its defaults; Down is on button 6.
PREFS_DOWN_BOUND = PREFS.replace("<preferences>\n", "<preferences>\n  <gamepadmap><down>button 6</down></gamepadmap>\n")

# Orca writes its log through a buffer; the test reads it as it grows.
CUSTOMIZATIONS = """import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
"""

# What the player should hear. Orca's own words (roles, states) are in
# Orca's language, English here; the rest is the launcher's.
TEXTS = {
    "ENGLISH": {
        "title": "Launcher", "language": "Language:", "name": "English", "next": "中文",
        "resolution": "Resolution:", "automatic": "Automatic",
        "checks": ["Fullscreen", "VSync", "Post Process", "Gamepad"],
        "parameters": "Optional Parameters:", "launch": "Launch", "cancel": "Cancel",
        "help": "Click button icons to assign gamepad buttons. "
                "Button icon will remain red until it has been assigned.",
        "press": "Press a gamepad button to assign to: ", "current": "Current assignment: ",
        "clear": "Clear", "okay": "Okay", "none": "not assigned", "button 7": "button 7", "up": "Up",
        "pad help": "Move to a button icon and press A to assign a gamepad input to it. "
                    "Button icon will remain red until it has been assigned.",
        "legend": "A Select · B Back · Start Okay · Y Clear",
        "capture help": "Press and release an input to assign it. "
                        "Hold any input for two seconds to leave without a change.",
        "capture legend": "Press and release: assign · Hold 2 s: leave",
        "hat": "This input cannot be assigned; a stick or a button can.",
        "button 6": "button 6",
        "taken": "Already assigned to Down. Releasing the input leaves Down unassigned. "
                 "Holding it for two seconds changes nothing.",
        "keyboard legend": "A Select · B Backspace · Start Done · Y Capital letters",
    },
    "FRENCH": {
        "title": "Lanceur", "language": "Langue:", "name": "Français", "next": "Deutsch",
        "resolution": "Résolution:", "automatic": "Automatique",
        "checks": ["Plein écran", "VSync", "Traitement ultérieur", "Manette"],
        "parameters": "Paramètres supplémentaires:", "launch": "Lancer", "cancel": "Annuler",
        "help": "Cliquez sur les icônes pour assigner les commandes. "
                "L'icône restera rouge tant que vous ne l'aurez pas assignée.",
        "press": "Appuyez sur un bouton de la manette pour l'assigner à : ", "current": "Assignation actuelle: ",
        "clear": "Effacer", "okay": "OK", "none": "non assigné", "button 7": "bouton 7", "up": "Haut",
        "pad help": "Placez-vous sur une icône et appuyez sur A pour lui assigner une commande. "
                    "L'icône restera rouge tant que vous ne l'aurez pas assignée.",
        "legend": "A Sélectionner · B Retour · Démarrer OK · Y Effacer",
        "capture help": "Appuyez sur une touche puis relâchez-la pour l'attribuer. "
                        "Maintenez une touche deux secondes pour quitter sans rien changer.",
        "capture legend": "Appuyer puis relâcher : attribuer · Maintenir 2 s : quitter",
        "hat": "Cette touche ne peut pas être attribuée ; un stick ou un bouton peut l'être.",
        "button 6": "bouton 6",
        "taken": "Déjà assigné à Bas. Relâcher la touche laisse Bas non assigné. "
                 "La maintenir deux secondes ne change rien.",
        "keyboard legend": "A Sélectionner · B Retour arrière · Démarrer Terminé · Y Majuscules",
    },
    "JAPANESE": {
        "title": "ランチャー", "language": "言語:", "name": "日本語", "next": "한국어",
        "resolution": "解像度:", "automatic": "自動",
        "checks": ["フルスクリーン", "垂直同期", "後処理", "ゲームパッド"],
        "parameters": "オプションパラメータ:", "launch": "起動", "cancel": "キャンセル",
        "help": "ボタンアイコンをクリックして、ゲームパッドのボタンを割り当ててください。 "
                "ボタンアイコンは、割り当てされるまで赤のままです。",
        "press": "ゲームパッドのボタンを押して割り当て： ", "current": "現在の割り当て： ",
        "clear": "クリア", "okay": "ＯＫ", "none": "未割り当て", "button 7": "ボタン 7", "up": "上",
        "pad help": "ボタンアイコンに移動して A を押し、ゲームパッドのボタンを割り当ててください。 "
                    "ボタンアイコンは、割り当てされるまで赤のままです。",
        "legend": "A 選択 · B 戻る · スタート ＯＫ · Y クリア",
        "capture help": "入力を押して離すと割り当てます。 いずれかの入力を2秒間押し続けると、変更せずに閉じます。",
        "capture legend": "押して離す：割り当て · 2秒押し続ける：閉じる",
        "hat": "この入力は割り当てられません。スティックかボタンなら割り当てられます。",
        "button 6": "ボタン 6",
        "taken": "すでに 下 に割り当てられています。 離すと 下 は未割り当てになります。 2秒間押し続けると、何も変更しません。",
        "keyboard legend": "A 選択 · B バックスペース · スタート 完了 · Y 大文字",
    },
}

# One entry of Orca's debug log per timestamp; an utterance is
# SPEECH OUTPUT: 'text' followed at once by its voice. Echoed keys
# ('tab ' {...}) are logged with a space before the voice, and left out.
ENTRY = re.compile(r"^\d\d:\d\d:\d\d\.\d+ - ", re.MULTILINE)
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)?\{", re.DOTALL)


def dialog(t, text):
    """What Orca says as a dialog opens: its title and role, and then its
    own texts, in every language (Orca would read none of three words or
    fewer, counted between spaces, on its own: no Japanese one)."""
    return t["title"] + " dialog " + text


def said(text):
    """An utterance as compared: Orca ends a phrase with "." and breaks
    lines where the text does."""
    return " ".join(text.split()).rstrip(".")


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "50"] + list(keys), check=True)


class Speech:
    """Orca's utterances, read from its debug log."""

    def __init__(self, log):
        self.log = log
        self.seen = 0

    def all(self):
        try:
            with open(self.log, encoding="utf-8", errors="replace") as f:
                text = f.read()
        except FileNotFoundError:
            return []
        found = []
        for entry in ENTRY.split(text):
            match = UTTERANCE.match(entry)
            if match:
                found.append(said(match.group(1)))
        return found

    def next(self, last, what):
        """What Orca says from now on, up to and including the first
        utterance that last accepts (a text or a test)."""
        accept = last if callable(last) else (lambda u: u == said(last))

        def probe():
            new = self.all()[self.seen:]
            for i, utterance in enumerate(new):
                if accept(utterance):
                    return new[:i + 1]
            return None
        try:
            heard = e2esupport.wait_for(what, probe, TIMEOUT)
        except AssertionError:
            raise AssertionError("%s; Orca said: %r" % (what, self.all()[self.seen:])) from None
        self.seen += len(heard)
        return heard


class Orca(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp(prefix="morvane-orca-")
        cls.wm = e2esupport.start_openbox()
        settings = os.path.join(cls.root, "orca")
        os.makedirs(settings)
        with open(os.path.join(settings, "orca-customizations.py"), "w") as out:
            out.write(CUSTOMIZATIONS)
        home = os.path.join(cls.root, "orca-home")
        os.makedirs(home)
        log = os.path.join(cls.root, "orca.log")
        # The accessibility bus first: Orca looks for it once.
        e2esupport.atspi().get_desktop(0).get_child_count()
        # Orca's language stays English whatever the machine's.
        env = dict(os.environ, HOME=home, LANGUAGE="en", LC_ALL="C.UTF-8")
        env.pop("NO_AT_BRIDGE", None)
        cls.errors = open(os.path.join(cls.root, "orca.err"), "w")
        cls.orca = subprocess.Popen(["orca", "--user-prefs", settings, "--debug-file", log], env=env,
                                    stdout=subprocess.DEVNULL, stderr=cls.errors)
        cls.speech = Speech(log)
        cls.speech.next("Screen reader on", "Orca to start")

    @classmethod
    def tearDownClass(cls):
        for process in (cls.orca, cls.wm):
            e2esupport.stop(process)
        cls.errors.close()
        shutil.rmtree(cls.root, ignore_errors=True)

    def start(self, language, prefs=PREFS, pads="4x8"):
        bundle = e2esupport.Bundle(tempfile.mkdtemp(dir=self.root), PADLAUNCHER, None)
        bundle.write_prefs(prefs % language)
        process = e2esupport.start(bundle, env={"MORVANE_TEST_PADS": pads, "MORVANE_TEST_PAD_COMMANDS": "1"},
                                   stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                   text=True)

        def close():
            e2esupport.stop(process)
            process.stdin.close()
            process.stdout.close()
        self.addCleanup(close)
        return process

    def hear(self, expected, what):
        """Orca says exactly expected next; the last entry may be a test."""
        heard = self.speech.next(expected[-1], what)
        self.assertEqual(len(heard), len(expected), "%s: %r" % (what, heard))
        for utterance, want in zip(heard, expected):
            if not callable(want):
                self.assertEqual(utterance, said(want), what)
        return heard

    @staticmethod
    def tab_stops(t):
        """What each control says when Tab reaches it, in Tab order."""
        checks = ["%s check box %s" % (c, s)
                  for c, s in zip(t["checks"], ["not checked", "checked", "not checked", "not checked"])]
        return ([[t["language"] + " combo box", t["name"]], [t["resolution"] + " combo box", t["automatic"]]] +
                [[c] for c in checks] +
                [[t["parameters"] + " text"], [t["launch"] + " push button"], [t["cancel"] + " push button"]])

    def check_window(self, language):
        t = TEXTS[language]
        pad = self.start(language)
        self.hear([t["title"] + " frame", t["language"] + " combo box", t["name"]], "the window opening")

        # Each list says its label, its role and its whole value; Up and
        # Down say the new value.
        key("Tab")
        self.hear(self.tab_stops(t)[1], "Tab to the resolutions")
        key("Down")
        self.hear([lambda u: re.fullmatch(r"\d+x\d+", u)], "Down to a mode")
        key("Up")
        self.hear([t["automatic"]], "Up to the automatic choice")
        for expected in self.tab_stops(t)[2:] + self.tab_stops(t)[:1]:
            key("Tab")
            self.hear(expected, "Tab to %r" % expected[0])
        # The window is relabelled in the language chosen: the player hears
        # the language, not only the new title.
        key("Down")
        self.hear([t["next"]], "Down to the next language")
        key("Up")
        self.hear([t["name"]], "Up to the first language again")
        return pad

    def check_dialogs(self, language):
        t = TEXTS[language]
        pad = self.check_window(language)
        for expected in self.tab_stops(t)[1:6]:
            key("Tab")
            self.hear(expected, "Tab to %r" % expected[0])
        key("space")
        # The assignment dialog reads its help; each icon says its slot and
        # its binding in words.
        self.hear([dialog(t, t["help"]), t["up"] + " push button", t["none"]], "the assignment dialog opening")
        key("space")
        opening = self.speech.next(t["current"], "the capture dialog opening")
        self.assertEqual(opening[0], said(dialog(t, t["press"] + t["up"])))
        self.assertIn(opening[1], [said(b + " push button") for b in (t["clear"], t["okay"], t["cancel"])])
        self.assertEqual(len(opening), 3, opening)

        # A press is heard at once, where the focus is, and once only
        # although the dialog sees it held at every poll.
        e2esupport.pad_command(pad, "button 0 7 1")
        self.hear([t["current"] + t["button 7"]], "the capture")
        time.sleep(0.3)
        e2esupport.pad_command(pad, "button 0 7 0")
        # Every button then says what is captured.
        for _ in range(3):
            key("Tab")
            heard = self.hear([lambda u: u.endswith("push button"), t["current"] + t["button 7"]], "Tab")
            if heard[0] == said(t["okay"] + " push button"):
                break
        else:
            self.fail("Tab never reached %s" % t["okay"])
        key("Return")
        self.hear([dialog(t, t["help"]), t["up"] + " push button", t["button 7"]], "back in the assignment dialog")
        key("Escape")
        # Orca may name the window again as it comes back.
        heard = self.speech.next(t["checks"][3] + " check box not checked", "back in the window")
        self.assertLessEqual(set(heard[:-1]), {said(t["title"] + " frame")}, heard)

    @staticmethod
    def press(pad, button):
        """A press of the pad's button, long enough for a poll to see it,
        after one that sees the window just opened at rest."""
        time.sleep(0.3)
        e2esupport.pad_command(pad, "button 0 %d 1" % button)
        time.sleep(0.3)
        e2esupport.pad_command(pad, "button 0 %d 0" % button)

    def open_from_pad(self, language, tabs):
        """The launcher with Down on button 6 and a hat, Tab pressed tabs
        times, then A on the pad there."""
        t = TEXTS[language]
        pad = self.start(language, prefs=PREFS_DOWN_BOUND, pads="4x8x1")
        # Orca may still speak of the window closed before.
        heard = self.speech.next(t["name"], "the window opening")
        self.assertEqual(heard[-3:], [said(t["title"] + " frame"), said(t["language"] + " combo box"), t["name"]])
        for expected in self.tab_stops(t)[1:tabs + 1]:
            key("Tab")
            self.hear(expected, "Tab to %r" % expected[0])
        self.press(pad, 0)
        return t, pad

    def check_pad_dialogs(self, language):
        # Each dialog opened from the pad is named by its title and read by
        # its own texts, the legend among them; the legend names no dialog
        # opened from it.
        t, pad = self.open_from_pad(language, 5)
        self.hear([dialog(t, t["pad help"] + " " + t["legend"]), t["up"] + " push button", t["none"]],
                  "the assignment dialog opened from the pad")
        self.press(pad, 0)
        self.hear([dialog(t, t["press"] + t["up"] + " " + t["capture help"] + " " + t["capture legend"]),
                   t["okay"] + " push button", t["current"]], "the capture opened from the pad")
        # Every note is heard as it comes, with the line: the hat's, then what
        # the release will do with the input Down holds.
        e2esupport.pad_command(pad, "hat 0 0 1")
        self.hear([t["current"] + " " + t["hat"]], "the hat's note")
        e2esupport.pad_command(pad, "hat 0 0 0")
        e2esupport.pad_command(pad, "button 0 6 1")
        self.hear([t["current"] + t["button 6"] + " " + t["taken"]], "the note on the input Down holds")
        e2esupport.pad_command(pad, "button 0 6 0")
        self.hear([dialog(t, t["pad help"] + " " + t["legend"]), t["up"] + " push button", t["button 6"]],
                  "back in the assignment dialog")
        self.press(pad, 1)
        heard = self.speech.next(lambda u: u.endswith("push button"), "the question")
        self.assertEqual(heard[0], "alert " + t["title"], heard)

    def check_keyboard(self, language):
        # The keyboard names the field it types into, and every key pressed
        # is heard in the line it made.
        t, pad = self.open_from_pad(language, 6)
        self.hear([dialog(t, t["parameters"] + " " + t["keyboard legend"]), "- push button"],
                  "the keyboard opening")
        self.press(pad, 0)
        self.hear(["-"], "- typed")
        e2esupport.pad_command(pad, "axis 0 0 32767")
        time.sleep(0.3)
        e2esupport.pad_command(pad, "axis 0 0 0")
        self.hear([": push button", "-"], "on to :")
        self.press(pad, 0)
        self.hear(["-:"], ": typed")
        key("Tab")
        self.hear(["/ push button", "-:"], "Tab to /")
        key("space")
        self.hear(["-:/"], "/ typed")

    def test_english(self):
        self.check_dialogs("ENGLISH")

    def test_french(self):
        self.check_dialogs("FRENCH")

    def test_japanese(self):
        self.check_dialogs("JAPANESE")

    def test_pad_dialogs(self):
        for language in TEXTS:
            with self.subTest(language):
                self.check_pad_dialogs(language)

    def test_keyboard(self):
        for language in TEXTS:
            with self.subTest(language):
                self.check_keyboard(language)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    PADLAUNCHER = os.path.abspath(sys.argv.pop(1))
    unittest.main()
