#!/usr/bin/python3
"""The installed package as a player meets it, inside the clean Debian tree
that scripts/package-check builds.

    MORVANE_VIRTUAL_PAD=virtualpad.so installed_test.py

Runs as an unprivileged user with the tree's own python3, under Xvfb and a
session bus of its own (xvfb-run dbus-run-session installed_test.py). The
launcher is started as a player would, through /usr/games/morvane-launcher,
with tests/packaging/virtualpad.c preloaded, which gives SDL 2 one virtual
game controller. Read over AT-SPI: the SDL library it loaded and which
package that comes from, the folder it works in, the fullscreen modes it
lists, the pad it recognises through SDL 2 and the demo game that Launch
starts. Needs e2esupport.py beside it, the standard library, python3-gi,
gir1.2-atspi-2.0 and dpkg.
"""

import os
import re
import subprocess
import tempfile
import unittest

import e2esupport
from e2esupport import walk

Atspi = e2esupport.atspi()

COMMAND = "/usr/games/morvane-launcher"
BUNDLE = "/usr/lib/games/morvane/Morvane.app"
TIMEOUT = 30.0


def wait_for(what, probe, timeout=TIMEOUT):
    return e2esupport.wait_for(what, probe, timeout)


def owner(path):
    """The package that installed path, from dpkg's database."""
    result = subprocess.run(["dpkg-query", "-S", path], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    return result.stdout.split(":")[0] if result.returncode == 0 else None


def source_of(package):
    return subprocess.run(["dpkg-query", "-W", "-f", "${source:Package}", package], check=True,
                          stdout=subprocess.PIPE, text=True).stdout


def mapped_sdl(pid):
    """The files of libSDL-1.2 mapped into the process."""
    with open("/proc/%d/maps" % pid) as maps:
        return {line.split(None, 5)[5].strip() for line in maps
                if len(line.split(None, 5)) == 6 and "/libSDL-1.2.so" in line}


class InstalledLauncher(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The accessibility bus up before the launcher looks for it.
        Atspi.get_desktop(0).get_child_count()
        cls.output = tempfile.TemporaryFile(mode="w+")
        env = dict(os.environ, LD_PRELOAD=os.environ["MORVANE_VIRTUAL_PAD"])
        env.pop("NO_AT_BRIDGE", None)
        cls.process = subprocess.Popen([COMMAND], stdout=cls.output, stderr=subprocess.STDOUT, env=env,
                                       cwd=os.environ["HOME"])
        cls.frame = wait_for("the launcher's window on the accessibility bus", cls.find_frame)

    @classmethod
    def tearDownClass(cls):
        for pid in [cls.process.pid] + cls.games():
            try:
                os.kill(pid, 15)
            except ProcessLookupError:
                pass
        cls.process.wait(10)

    @classmethod
    def find_frame(cls):
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == cls.process.pid:
                frames = [n for n in walk(app) if n.get_role_name() == "frame"]
                if frames and [n for n in walk(frames[0]) if n.get_role_name() == "push button"]:
                    return frames[0]
        return None

    @classmethod
    def games(cls):
        """Processes running the bundle's game."""
        found = []
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                if os.readlink("/proc/%s/exe" % pid) == BUNDLE + "/Contents/MacOS/Morvane":
                    found.append(int(pid))
            except OSError:
                pass
        return found

    def control(self, role, name=None):
        found = [n for n in walk(self.frame) if n.get_role_name() == role
                 and (name is None or n.get_name() == name)]
        self.assertTrue(found, "no %s %r in the window" % (role, name))
        return found

    def test_1_loads_sdl12_compat(self):
        # ld.so's choice for the installed launcher, and what the running one
        # has mapped: both sdl12-compat's own folder, whatever the system's
        # libSDL-1.2.so.0 is.
        ldd = subprocess.run(["ldd", BUNDLE + "/Contents/MacOS/MorvaneLauncher"], check=True,
                             stdout=subprocess.PIPE, text=True).stdout
        found = re.search(r"^\s*libSDL-1\.2\.so\.0 => (\S+)", ldd, re.M)
        self.assertTrue(found, ldd)
        # dpkg knows the link by its folder's real name (/lib is /usr/lib).
        link = os.path.join(os.path.realpath(os.path.dirname(found.group(1))), "libSDL-1.2.so.0")
        self.assertEqual(owner(link), "libsdl1.2-compat")
        mapped = mapped_sdl(self.process.pid)
        self.assertEqual(len(mapped), 1, mapped)
        library = mapped.pop()
        self.assertEqual(os.path.realpath(link), library)
        self.assertEqual(source_of(owner(library)), "sdl12-compat")
        system = subprocess.run(["/sbin/ldconfig", "-p"], stdout=subprocess.PIPE, text=True).stdout
        system = re.search(r"^\s*libSDL-1\.2\.so\.0 .*=> (\S+)", system, re.M)
        system = system and os.path.join(os.path.realpath(os.path.dirname(system.group(1))), "libSDL-1.2.so.0")
        print("libSDL-1.2.so.0 => %s (%s), mapped: %s (%s); the system's: %s (%s)"
              % (link, owner(link), library, owner(library), system, system and owner(system)))

    def test_2_finds_its_bundle_through_the_link(self):
        self.assertTrue(os.path.islink(COMMAND))
        self.assertEqual(os.readlink("/proc/%d/cwd" % self.process.pid), BUNDLE + "/Contents/Resources")

    def test_3_lists_fullscreen_modes(self):
        fullscreen = self.control("check box", "Fullscreen")[0]
        self.assertTrue(fullscreen.get_state_set().contains(Atspi.StateType.CHECKED))
        # The second list, after the language's.
        resolution = self.control("combo box")[1]
        modes = [n.get_name() for n in walk(resolution) if n.get_role_name() == "menu item"]
        print("Fullscreen list: " + ", ".join(modes))
        self.assertEqual(modes[0], "Automatic")
        self.assertTrue(modes[1:], "the fullscreen list holds only \"Automatic\"")
        for mode in modes[1:]:
            self.assertRegex(mode, r"^[1-9][0-9]*x[1-9][0-9]*$")
        self.keep_screen()

    def keep_screen(self):
        """Copies Xvfb's screen (-fbdir $MORVANE_SCREEN_DIR) while the window
        is up, for the log."""
        folder = os.environ.get("MORVANE_SCREEN_DIR")
        if folder and os.path.exists(os.path.join(folder, "Xvfb_screen0")):
            with open(os.path.join(folder, "Xvfb_screen0"), "rb") as screen:
                data = screen.read()
            with open(os.path.join(folder, "launcher.xwd"), "wb") as copy:
                copy.write(data)

    def test_4_recognises_the_pad_through_sdl2(self):
        # Standard layout is enabled only for a pad whose layout SDL 2 gave,
        # read after SDL 2's device list matched SDL 1.2's: both reached
        # through the SDL 2 that sdl12-compat loaded.
        # A click, as the player's: the dialog is modal, and opened from an
        # AT-SPI action it would hold the bus's call until it closes.
        box = self.control("check box", "Gamepad")[0].get_extents(Atspi.CoordType.SCREEN)
        Atspi.generate_mouse_event(box.x + box.width // 2, box.y + box.height // 2, "b1c")
        app = e2esupport.application(self.process.pid)
        standard = wait_for("the assignment dialog", lambda: e2esupport.search(
            app, "push button", lambda name: name == "Standard layout"))
        self.assertTrue(standard.get_state_set().contains(Atspi.StateType.SENSITIVE),
                        "Standard layout is disabled: no recognised pad")
        standard.do_action(0)
        dialog = standard
        while dialog.get_parent().get_role_name() != "application":
            dialog = dialog.get_parent()
        okay = e2esupport.search(dialog, "push button", lambda name: name == "Okay")
        okay.do_action(0)
        wait_for("the dialog to close", lambda: not e2esupport.showing(okay))
        self.assertTrue(self.control("check box", "Gamepad")[0].get_state_set().contains(Atspi.StateType.CHECKED))

    def test_5_launch_starts_the_game(self):
        self.control("push button", "Launch")[0].do_action(0)
        self.assertEqual(self.process.wait(TIMEOUT), 0)
        wait_for("the demo game's report", lambda: "Settings from" in self.read_output())
        prefs = os.path.join(os.environ["HOME"], "Library", "Preferences", "Morvane", "prefs.xml")
        report = self.read_output()
        print(report)
        self.assertIn("Working directory: %s/Contents/Resources\n" % BUNDLE, report)
        self.assertIn("Arguments (argc = 1):\n", report)
        self.assertIn("Settings from %s:\n" % prefs, report)
        self.assertIn('fullscreen = "True"', report)
        # The standard layout of SDL 2's virtual game controller.
        self.assertIn('usegamepad = "True"', report)
        for slot, binding in (("a", "button 0"), ("b", "button 1"), ("start", "button 6")):
            self.assertIn('    %s = "%s"\n' % (slot, binding), report)
        self.assertTrue(os.path.isfile(prefs))

    def read_output(self):
        self.output.seek(0)
        return self.output.read()


if __name__ == "__main__":
    unittest.main(verbosity=2)
