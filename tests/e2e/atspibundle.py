"""What the AT-SPI end-to-end tests share: a launcher copied into a bundle of
its own with a stand-in game, started where the accessibility bus sees it,
and stopped again."""

import os
import shutil
import subprocess
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def wait_for(what, probe, timeout):
    end = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.05)


def make_bundle(prefix, launcher, game):
    """A temporary root holding Morvane.app (launcher and game script) and an
    empty home; returns (root, home, launcher path in the bundle)."""
    root = tempfile.mkdtemp(prefix=prefix)
    home = os.path.join(root, "home")
    macos = os.path.join(root, "Morvane.app", "Contents", "MacOS")
    os.makedirs(macos)
    os.makedirs(os.path.join(root, "Morvane.app", "Contents", "Resources"))
    os.makedirs(home)
    executable = os.path.join(macos, "MorvaneLauncher")
    shutil.copy(launcher, executable)
    with open(os.path.join(macos, "Morvane"), "w") as out:
        out.write(game)
    os.chmod(os.path.join(macos, "Morvane"), 0o755)
    return root, home, executable


def start(executable, root, home, **popen):
    # The accessibility bus and its registry start on first use: up before
    # the launcher looks for them, or it may find none.
    Atspi.get_desktop(0).get_child_count()
    env = dict(os.environ, HOME=home, **popen.pop("env", {}))
    env.pop("NO_AT_BRIDGE", None)
    return subprocess.Popen([executable], env=env, cwd=root, **popen)


def stop(process, root):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
    shutil.rmtree(root, ignore_errors=True)
