#!/usr/bin/python3
"""The launcher as a desktop sees it, under a real window manager.

    desktop_test.py LAUNCHER PADLAUNCHER DESKTOP_FILE ICON_DIR

LAUNCHER is the built launcher, PADLAUNCHER the same launcher behind
virtual gamepads (padlauncher.cpp); each runs from a bundle of its own,
without the package, under openbox on the X server of $DISPLAY.
DESKTOP_FILE is the desktop entry the package installs and ICON_DIR the
folder of the PNGs it installs (icons/<n>x<n>/io.morvane.launcher.png).
Read with xprop: the X class of every window (the launcher's, the
no-gamepad message box, the assignment and capture dialogs) is the entry's
StartupWMClass, and the icon each carries is the package's own picture,
pixel for pixel, in every size it holds. The controls that open the other
windows are found over AT-SPI and clicked with xdotool. Run it as xvfb-run
dbus-run-session desktop_test.py ...
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

import e2esupport

LAUNCHER = PADLAUNCHER = DESKTOP_FILE = ICON_DIR = None
TIMEOUT = 15.0
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128]
GAME = "#!/bin/sh\n"


def wait_for(what, probe, timeout=TIMEOUT):
    return e2esupport.wait_for(what, probe, timeout)


def run(*args):
    return subprocess.run(args, check=True, stdout=subprocess.PIPE).stdout.decode("utf-8")


def xprop(window, *args):
    return run("xprop", "-id", str(window), *args)


def utf8_property(window, name):
    match = re.search(r'= "(.*)"$', xprop(window, name).strip())
    return match.group(1) if match else None


def wm_class(window):
    """(instance, class) of the window."""
    return tuple(re.findall(r'"([^"]*)"', xprop(window, "WM_CLASS")))


def window_icons(window):
    """{size: [ARGB pixels]} of the window's _NET_WM_ICON."""
    text = xprop(window, "-notype", "32c", "_NET_WM_ICON")
    values = [int(v) for v in text.split("=", 1)[1].replace(",", " ").split()] if "=" in text else []
    icons = {}
    while values:
        width, height = values[0], values[1]
        icons[(width, height)] = values[2:2 + width * height]
        del values[:2 + width * height]
    return icons


def png_argb(path):
    """The PNG's pixels as the ARGB cardinals X stores in _NET_WM_ICON."""
    rgba = subprocess.run(["convert", path, "-depth", "8", "RGBA:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    return [rgba[i + 3] << 24 | rgba[i] << 16 | rgba[i + 1] << 8 | rgba[i + 2]
            for i in range(0, len(rgba), 4)]


def startup_wm_class():
    with open(DESKTOP_FILE, encoding="utf-8") as f:
        match = re.search(r"^StartupWMClass=(.*)$", f.read(), re.M)
    return match.group(1) if match else None


def visible_windows(pid):
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return [int(w) for w in result.stdout.split()]


def managed(window):
    # openbox notes what it read of each window it manages.
    return utf8_property(window, "_OB_APP_CLASS") is not None


class DesktopTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.wm = e2esupport.start_openbox()
        cls.expected_icons = {(n, n): png_argb(os.path.join(ICON_DIR, "%dx%d" % (n, n),
                                                            "io.morvane.launcher.png"))
                              for n in ICON_SIZES}

    @classmethod
    def tearDownClass(cls):
        cls.wm.terminate()
        cls.wm.wait(10)

    def start(self, launcher, env=None):
        root = tempfile.mkdtemp(prefix="morvane-desktop-")
        self.addCleanup(shutil.rmtree, root, ignore_errors=True)
        self.process = e2esupport.start(e2esupport.Bundle(root, launcher, GAME), env=env or {})
        self.addCleanup(e2esupport.stop, self.process)
        self.frame = self.new_window()

    def new_window(self, *known):
        """The launcher's next window once openbox manages it."""
        return wait_for("a new window of the launcher, managed",
                        lambda: [w for w in visible_windows(self.process.pid)
                                 if w not in known and managed(w)])[0]

    def click(self, role, name):
        """Clicks the showing control of that role and name, found over AT-SPI.
        (An AT-SPI action would wait for the modal dialog it opens to end.)"""
        def find():
            app = e2esupport.application(self.process.pid)
            return app and e2esupport.search(app, role, lambda n: n == name)
        box = wait_for("%s %r" % (role, name), find).get_extents(e2esupport.atspi().CoordType.SCREEN)
        run("xdotool", "mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2),
            "click", "1")

    def assertLauncherWindow(self, window, title):
        self.assertEqual(utf8_property(window, "_NET_WM_NAME"), title)
        self.assertEqual(wm_class(window)[1], startup_wm_class())
        self.assertEqual(utf8_property(window, "_OB_APP_CLASS"), startup_wm_class())
        def every_size():
            icons = window_icons(window)
            return icons if sorted(icons) == sorted(self.expected_icons) else None
        # The sizes above the title and task bars' follow the first paint.
        icons = wait_for("the window's icons in %s" % ICON_SIZES, every_size)
        for size, pixels in self.expected_icons.items():
            self.assertTrue(icons[size] == pixels, "the %dx%d icon is not the package's" % size)

    def test_window_and_message_box(self):
        self.assertEqual(startup_wm_class(), "Morvane")
        self.start(LAUNCHER)
        self.assertLauncherWindow(self.frame, "Launcher")
        # Without a pad, Gamepad tells the player so in the toolkit's box.
        self.click("check box", "Gamepad")
        self.assertLauncherWindow(self.new_window(self.frame), "Launcher")

    def test_gamepad_dialogs(self):
        self.start(PADLAUNCHER, {"MORVANE_TEST_PADS": "4x8"})
        self.click("check box", "Gamepad")
        assignment = self.new_window(self.frame)
        self.assertLauncherWindow(assignment, "Launcher")
        self.click("push button", "A")
        self.assertLauncherWindow(self.new_window(self.frame, assignment), "Launcher")


if __name__ == "__main__":
    if len(sys.argv) < 5:
        sys.exit(__doc__)
    LAUNCHER, PADLAUNCHER, DESKTOP_FILE, ICON_DIR = sys.argv[1:5]
    unittest.main(argv=sys.argv[:1] + sys.argv[5:])
