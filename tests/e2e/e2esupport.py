"""What the end-to-end tests share: waiting, a launcher copied into a bundle
of its own next to a stand-in game, and finding the launcher's controls over
the accessibility bus (AT-SPI). The GObject bindings for AT-SPI are loaded on
first use only, so a test that drives the launcher with xdotool alone runs
on any interpreter."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

POLL = 0.05

# A launcher keeps a quit signal it was started ignoring ignored. A test run
# started so (under nohup, as a shell's background job) hands the launchers
# it starts the signals as a terminal gives them.
for _quit in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
    if signal.getsignal(_quit) == signal.SIG_IGN:
        signal.signal(_quit, signal.SIG_DFL)


def wait_for(what, probe, timeout):
    """probe's first true value, polled until timeout seconds have passed."""
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(POLL)


def start_openbox():
    """openbox on this display, once it manages the screen. A loaded machine
    may take long; an openbox that gave up says why at once."""
    said = tempfile.TemporaryFile(mode="w+")
    wm = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL, stderr=said)

    def managing():
        if wm.poll() is not None:
            said.seek(0)
            raise AssertionError("openbox ended with %s: %s" % (wm.returncode, said.read()))
        root = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True).stdout
        return "window id" in root

    wait_for("openbox to take the screen", managing, 60)
    return wm


def purchase_xml(language):
    """A bundle's purchase_url.xml naming language as the default."""
    return '<?xml version="1.0"?>\n<purchase language="%s" url="about:blank"/>\n' % language


class Bundle:
    """A launcher copied into root/app_path, next to the game script game
    (none when it is None), and an empty home in root."""

    def __init__(self, root, launcher, game, app_path="Morvane.app", home="home"):
        self.app = os.path.join(root, app_path)
        self.macos = os.path.join(self.app, "Contents", "MacOS")
        self.resources = os.path.join(self.app, "Contents", "Resources")
        self.home = os.path.join(root, home)
        self.prefs_dir = os.path.join(self.home, "Library", "Preferences", "Morvane")
        self.prefs = os.path.join(self.prefs_dir, "prefs.xml")
        for d in (self.macos, self.resources, self.home):
            os.makedirs(d)
        self.launcher = os.path.join(self.macos, "MorvaneLauncher")
        shutil.copy2(launcher, self.launcher)
        self.game = os.path.join(self.macos, "Morvane")
        if game is not None:
            with open(self.game, "w") as f:
                f.write(game)
            os.chmod(self.game, 0o755)

    def set_bundle_language(self, language):
        with open(os.path.join(self.resources, "purchase_url.xml"), "w") as out:
            out.write(purchase_xml(language))

    def write_prefs(self, text):
        os.makedirs(self.prefs_dir, exist_ok=True)
        with open(self.prefs, "w", encoding="utf-8") as out:
            out.write(text)


def pad_command(process, command):
    """Sends a command to the pad front (tests/support/padfront.h) of a
    launcher started with text pipes and MORVANE_TEST_PAD_COMMANDS set;
    returns what follows "ok" (the new pad's number after "attach")."""
    process.stdin.write(command + "\n")
    process.stdin.flush()
    answer = process.stdout.readline().strip()
    if answer.split(" ")[0] != "ok":
        raise AssertionError("pad command %r: %r" % (command, answer))
    return answer[3:]


# AT-SPI.

_atspi = None


def atspi():
    """The Atspi module of the GObject bindings."""
    global _atspi
    if _atspi is None:
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi
        _atspi = Atspi
    return _atspi


def start(bundle, **popen):
    """Starts the bundle's launcher from the bundle's folder with its HOME,
    where the accessibility bus sees it."""
    # The accessibility bus and its registry start on first use: up before
    # the launcher looks for them, or it may find none.
    atspi().get_desktop(0).get_child_count()
    env = dict(os.environ, HOME=bundle.home, **popen.pop("env", {}))
    env.pop("NO_AT_BRIDGE", None)
    return subprocess.Popen([bundle.launcher], env=env, cwd=os.path.dirname(bundle.app), **popen)


def stop(process, root=None):
    """Ends process, closes the pipes the test held to it and removes its
    folder root."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    if root is not None:
        shutil.rmtree(root, ignore_errors=True)
    # Last: closing stdin flushes it, which fails if the launcher is gone.
    for pipe in (process.stdin, process.stdout):
        if pipe is not None:
            pipe.close()


def application(pid):
    """The accessible application of process pid, None while there is none."""
    desktop = atspi().get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def walk(node):
    """node and everything below it, depth first, in the order of the window."""
    node.clear_cache()
    yield node
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is not None:
            yield from walk(child)


def showing(node):
    """Whether node is on screen now; a node whose window has gone is not
    (asking it fails)."""
    from gi.repository import GLib
    try:
        node.clear_cache()
        return node.get_state_set().contains(atspi().StateType.SHOWING)
    except GLib.Error:
        return False


def search(node, role, name):
    """The first showing node below node of that role whose name passes name."""
    for found in walk(node):
        if found.get_role_name() == role and name(found.get_name()) and showing(found):
            return found
    return None


class FocusTracker:
    """Where the keyboard focus is, from the bus's focus events. A list
    (a combo box without an entry) has it on a button inside that the tree
    does not show: the list then counts."""

    def __init__(self):
        self.node = None
        self._listener = atspi().EventListener.new(self._seen)
        self._listener.register("object:state-changed:focused")

    def _seen(self, event):
        if event.detail1:
            self.node = event.source

    def focused(self):
        from gi.repository import GLib
        context = GLib.MainContext.default()
        while context.iteration(False):
            pass
        node = self.node
        try:
            if node is None or not showing(node) and node.get_role_name() != "toggle button":
                return None
            ancestor = node
            while ancestor is not None and ancestor.get_role_name() != "combo box":
                ancestor = ancestor.get_parent()
            return ancestor if ancestor is not None else node
        except Exception:
            return None


def give_focus(pid, frame, timeout=15.0):
    """Gives the launcher's window (its accessible frame) the keyboard focus
    as a window manager would, and waits until the launcher says it is
    active: without a window manager nothing else gives it, and the pad and
    the keys act only there."""
    def window():
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)],
                               stdout=subprocess.PIPE, text=True).stdout.split()
        sizes = []
        for w in found:
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", w],
                                      stdout=subprocess.PIPE, text=True).stdout
            g = dict(line.split("=", 1) for line in geometry.split())
            sizes.append((int(g.get("WIDTH", 0)) * int(g.get("HEIGHT", 0)), w))
        return max(sizes)[1] if sizes else None
    wait_for("a visible window of process %d to give the focus to" % pid, window, timeout)
    subprocess.run(["xdotool", "windowfocus", "--sync", window()], check=True)

    def active():
        frame.clear_cache()
        return frame.get_state_set().contains(atspi().StateType.ACTIVE)
    wait_for("the launcher window to say it is active after xdotool windowfocus", active, timeout)
