#!/usr/bin/python3
"""Where a program's push buttons are on the screen, over AT-SPI.

    bench/find_button.py PID INDEX [TIMEOUT]

Prints "X Y W H" (screen pixels) of the INDEX-th push button (0 the first)
of the first window of the program with that process id, in the order the
accessibility tree lists them; exits 1 when it is not found in time. Run by
the system interpreter, which has the bindings.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def Buttons(node, found, depth=0):
    if node is None or depth > 30:
        return
    try:
        if node.get_role() == Atspi.Role.PUSH_BUTTON:
            found.append(node)
        for i in range(node.get_child_count()):
            Buttons(node.get_child_at_index(i), found, depth + 1)
    except gi.repository.GLib.Error:
        return


def Find(pid, index):
    desktop = Atspi.get_desktop(0)
    for i in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(i)
        if app is None or app.get_process_id() != pid:
            continue
        found = []
        Buttons(app, found)
        if len(found) > index:
            box = found[index].get_extents(Atspi.CoordType.SCREEN)
            if box.width > 0 and box.height > 0:
                return box
    return None


def Main():
    pid, index = int(sys.argv[1]), int(sys.argv[2])
    deadline = time.monotonic() + (float(sys.argv[3]) if len(sys.argv) > 3 else 10.0)
    while time.monotonic() < deadline:
        box = Find(pid, index)
        if box:
            print(box.x, box.y, box.width, box.height)
            return 0
        time.sleep(0.1)
    return 1


if __name__ == "__main__":
    sys.exit(Main())
