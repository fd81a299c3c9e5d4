#!/usr/bin/env python3
"""cmake --install into game bundles: the launcher goes in, the game's own
files stay as they were, the demo game only on request and never over a
game.

Usage: install_test.py CMAKE BUILD_DIR LAUNCHER DEMO_GAME
"""
import os
import re
import stat
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2esupport  # noqa: E402

CMAKE, BUILD, LAUNCHER, DEMO = sys.argv[1:5] if len(sys.argv) >= 5 else (None,) * 4

GAME = "Contents/MacOS/Morvane"
PURCHASE = "Contents/Resources/purchase_url.xml"
LAUNCHER_PATH = "Contents/MacOS/MorvaneLauncher"
GAME_BYTES = b"#!/bin/sh\necho the real game\n"
PURCHASE_BYTES = e2esupport.purchase_xml("french").encode()


def read(path):
    with open(path, "rb") as f:
        return f.read()


def snapshot(root):
    """Every entry below root: kind, permission bits and content."""
    entries = {}
    for dirpath, dirnames, filenames in os.walk(root):
        for name in dirnames + filenames:
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root)
            st = os.lstat(path)
            if stat.S_ISLNK(st.st_mode):
                entries[rel] = ("link", os.readlink(path))
            elif stat.S_ISDIR(st.st_mode):
                entries[rel] = ("dir",)
            else:
                entries[rel] = ("file", stat.S_IMODE(st.st_mode), read(path))
    return entries


def sections(path):
    out = subprocess.run(["readelf", "-SW", path], check=True,
                         capture_output=True, text=True).stdout
    return set(re.findall(r"^\s*\[\s*\d+\]\s+(\S+)", out, re.MULTILINE))


class InstallTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.addCleanup(self.tmp.cleanup)

    def bundle(self, name):
        return os.path.join(self.tmp.name, name, "Morvane.app")

    def put(self, bundle, rel, data, mode=0o644):
        path = os.path.join(bundle, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
        os.chmod(path, mode)

    def install(self, bundle, *options):
        result = subprocess.run([CMAKE, "--install", BUILD, "--prefix", bundle, *options],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        return result.stdout

    def game_bundle(self):
        bundle = self.bundle("game")
        self.put(bundle, GAME, GAME_BYTES, 0o755)
        self.put(bundle, PURCHASE, PURCHASE_BYTES)
        return bundle

    def test_launcher_joins_a_game_bundle_and_leaves_its_files(self):
        bundle = self.game_bundle()
        # An older launcher is replaced. CMake skips a file whose time is
        # within a second of the new one's, so make it truly older.
        self.put(bundle, LAUNCHER_PATH, b"old launcher", 0o755)
        os.utime(os.path.join(bundle, LAUNCHER_PATH), (1e9, 1e9))
        before = snapshot(bundle)
        self.install(bundle)
        after = snapshot(bundle)
        self.assertEqual(after[GAME], before[GAME])
        self.assertEqual(after[PURCHASE], before[PURCHASE])
        self.assertEqual(after[LAUNCHER_PATH], ("file", 0o755, read(LAUNCHER)))
        self.assertEqual(set(after), set(before))

    def test_launcher_into_an_empty_bundle_brings_neither_game_nor_purchase_file(self):
        bundle = self.bundle("empty")
        self.install(bundle)
        after = snapshot(bundle)
        self.assertEqual(set(after), {"Contents", "Contents/MacOS", "Contents/Resources",
                                      LAUNCHER_PATH})
        self.assertEqual(after[LAUNCHER_PATH], ("file", 0o755, read(LAUNCHER)))

    def test_demo_game_only_where_no_game_is(self):
        empty = self.bundle("empty")
        self.install(empty, "--component", "demo")
        self.assertEqual(snapshot(empty)[GAME], ("file", 0o755, read(DEMO)))
        self.assertNotIn(LAUNCHER_PATH, snapshot(empty))

        game = self.game_bundle()
        real_target = os.path.join(self.tmp.name, "game-binary")
        with open(real_target, "wb") as f:
            f.write(GAME_BYTES)
        cases = [
            ("executable", None),
            ("link to the game", real_target),
            ("dangling link", os.path.join(self.tmp.name, "nowhere")),
        ]
        for name, link in cases:
            with self.subTest(name):
                if link:
                    os.remove(os.path.join(game, GAME))
                    os.symlink(link, os.path.join(game, GAME))
                self.install(game)
                before = snapshot(game)
                output = self.install(game, "--component", "demo")
                self.assertEqual(snapshot(game), before)
                self.assertIn("Kept the game already there", output)
                self.assertEqual(read(real_target), GAME_BYTES)

    def test_strip_removes_symbols_and_compiler_notes(self):
        bundle = self.bundle("stripped")
        self.install(bundle, "--strip")
        self.install(bundle, "--component", "demo", "--strip")
        for rel, built in ((LAUNCHER_PATH, LAUNCHER), (GAME, DEMO)):
            with self.subTest(rel):
                self.assertIn(".symtab", sections(built))
                left = sections(os.path.join(bundle, rel)) & {".symtab", ".comment", ".note",
                                                              ".debug_info"}
                self.assertEqual(left, set())


if __name__ == "__main__":
    if CMAKE is None:
        sys.exit(__doc__)
    unittest.main(argv=sys.argv[:1])
