#!/usr/bin/env python3
"""Checks the committed gamepad icons as the dialog sees them: 36 opaque
16 x 16 XPM sources, a grey frame, a white outlined glyph, and three colours
per slot that differ only in the fill; and their 32 x 32 versions for HiDPI
screens, the same pictures drawn at twice the size. Reads the files with a
parser of its own, so a fault in the generator's writer cannot hide itself."""

import os
import re
import unittest

ICON_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "windows", "icons")
KEYS = ["up", "down", "left", "right", "back", "start",
        "a", "b", "x", "y", "leftshoulder", "rightshoulder"]
COLOURS = {"red": (0xCB, 0x47, 0x3E), "green": (0x48, 0xE3, 0x44), "blue": (0x44, 0x9C, 0xE3)}
FRAME = (0x83, 0x83, 0x83)
WHITE = (0xFF, 0xFF, 0xFF)
SIZE = 16

SOURCE = re.compile(r'/\* XPM \*/\nstatic const char\* const (\w+)\[\] = \{\n(.*)\n\};\n\Z', re.S)
STRING = re.compile(r'"([^"\\]*)"(,?)\n?')
COLOUR = re.compile(r'(.) c #([0-9A-Fa-f]{6})\Z')


def ReadXpm(path, size=SIZE):
    """(variable name, rows of RGB tuples); raises AssertionError when the
    text is not the XPM form the toolkit compiles in."""
    with open(path, encoding="ascii", newline="") as f:
        text = f.read()
    match = SOURCE.match(text)
    assert match, "%s: not an XPM source array" % path
    body = match.group(2)
    strings, pos = [], 0
    while pos < len(body):
        item = STRING.match(body, pos)
        assert item, "%s: bad string near %r" % (path, body[pos:pos + 20])
        strings.append(item.group(1))
        pos = item.end()
    width, height, count, cpp = (int(v) for v in strings[0].split())
    assert (width, height, cpp) == (size, size, 1), "%s: header %r" % (path, strings[0])
    assert len(strings) == 1 + count + height, "%s: %d strings" % (path, len(strings))
    palette = {}
    for line in strings[1:1 + count]:
        colour = COLOUR.match(line)
        assert colour, "%s: colour %r is not an opaque #RRGGBB" % (path, line)
        assert colour.group(1) not in palette, "%s: %r defined twice" % (path, line[0])
        value = colour.group(2)
        palette[colour.group(1)] = tuple(int(value[i:i + 2], 16) for i in (0, 2, 4))
    rows = strings[1 + count:]
    for row in rows:
        assert len(row) == width, "%s: row %r" % (path, row)
        assert set(row) <= set(palette), "%s: undefined colour in %r" % (path, row)
    return match.group(1), [[palette[c] for c in row] for row in rows]


def Neighbours(x, y):
    return [(i, j) for j in range(y - 1, y + 2) for i in range(x - 1, x + 2)
            if (i, j) != (x, y) and 0 <= i < SIZE and 0 <= j < SIZE]


def Edge(x, y):
    return min(x, y, SIZE - 1 - x, SIZE - 1 - y)


class IconsTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.icons = {}
        for key in KEYS:
            for colour in COLOURS:
                path = os.path.join(ICON_DIR, "%s_%s.xpm" % (key, colour))
                cls.icons[key, colour] = (path,) + ReadXpm(path)
        # The colours that touch the white glyph; outlined, that is one dark grey.
        cls.outline = {}
        for (key, colour), (_, _, pixels) in cls.icons.items():
            around = {pixels[j][i] for y, row in enumerate(pixels)
                      for x, p in enumerate(row) if p == WHITE
                      for i, j in Neighbours(x, y) if pixels[j][i] != WHITE}
            cls.outline[key, colour] = around

    def Glyph(self, key):
        pixels = self.icons[key, "red"][2]
        return tuple(tuple(p == WHITE for p in row) for row in pixels)

    def testOnlyTheThirtySixIconsAndTheirLargerVersionsExist(self):
        names = {n for n in os.listdir(ICON_DIR) if n.endswith(".xpm")}
        self.assertEqual(names, {"%s_%s.xpm" % k for k in self.icons}
                         | {"%s_%s_2x.xpm" % k for k in self.icons})

    def testVariableIsNamedAfterSlotAndColour(self):
        for (key, colour), (path, name, _) in self.icons.items():
            self.assertEqual(name, "%s_%s_xpm" % (key, colour), path)

    def testFrameAndOutlinedGlyph(self):
        for (key, colour), (path, _, pixels) in self.icons.items():
            with self.subTest(path=os.path.basename(path)):
                frame = {pixels[y][x] for y in range(SIZE) for x in range(SIZE) if Edge(x, y) == 0}
                self.assertEqual(frame, {FRAME})
                outline = self.outline[key, colour]
                self.assertEqual(len(outline), 1, "white touches more than one colour")
                dark = next(iter(outline))
                self.assertLess(max(dark), 0x70, "outline is not dark")
                self.assertEqual(max(dark) - min(dark), 0, "outline is not grey")
                white = [(x, y) for y in range(SIZE) for x in range(SIZE) if pixels[y][x] == WHITE]
                self.assertGreaterEqual(len(white), 12)
                # Glyph and outline stay off the frame and the bevel ring.
                for y in range(SIZE):
                    for x in range(SIZE):
                        if pixels[y][x] in (WHITE, dark):
                            self.assertGreaterEqual(Edge(x, y), 2, (x, y))
                        if pixels[y][x] == dark:
                            self.assertIn(WHITE, [pixels[j][i] for i, j in Neighbours(x, y)],
                                          "dark pixel %r lines no glyph" % ((x, y),))

    def testColoursOfASlotDifferOnlyInTheFill(self):
        for key in KEYS:
            with self.subTest(key=key):
                variants = [self.icons[key, c][2] for c in COLOURS]
                dark = self.outline[key, "red"]
                neutral = {FRAME, WHITE} | dark
                for pixels in variants[1:]:
                    for y in range(SIZE):
                        for x in range(SIZE):
                            a, b = variants[0][y][x], pixels[y][x]
                            if a in neutral or b in neutral:
                                self.assertEqual(a, b, (x, y))
                            else:
                                self.assertNotEqual(a, b, (x, y))

                # Same shading: pixels equal in one colour are equal in all.
                def Shading(pixels):
                    groups = {}
                    for y in range(SIZE):
                        for x in range(SIZE):
                            groups.setdefault(pixels[y][x], []).append((x, y))
                    return sorted(groups.values())
                self.assertEqual(Shading(variants[0]), Shading(variants[1]))
                self.assertEqual(Shading(variants[0]), Shading(variants[2]))

    def testFillIsABevelledShadeOfItsColour(self):
        def Brightness(p):
            return sum(p)
        for (key, colour), (path, _, pixels) in self.icons.items():
            with self.subTest(path=os.path.basename(path)):
                neutral = {FRAME, WHITE} | self.outline[key, colour]
                fill = [p for row in pixels for p in row if p not in neutral]
                mean = tuple(sum(p[i] for p in fill) / len(fill) for i in range(3))
                for got, want in zip(mean, COLOURS[colour]):
                    self.assertLess(abs(got - want), 24, "mean fill %r" % (mean,))
                self.assertGreater(Brightness(pixels[1][7]), Brightness(pixels[14][7]))
                self.assertGreater(Brightness(pixels[7][1]), Brightness(pixels[7][14]))

    def testGlyphsPointTheirWay(self):
        up, down = self.Glyph("up"), self.Glyph("down")
        left, right = self.Glyph("left"), self.Glyph("right")
        back, start = self.Glyph("back"), self.Glyph("start")

        def Mirror(g):
            return tuple(row[::-1] for row in g)

        def Transpose(g):
            return tuple(zip(*g))

        self.assertEqual(down, up[::-1])
        self.assertEqual(right, Mirror(left))
        self.assertEqual(left, Transpose(up))
        self.assertEqual(start, Mirror(back))
        # Up is wide at the bottom; left is wide at the right.
        self.assertLess(sum(map(sum, up[:8])), sum(map(sum, up[8:])))
        self.assertLess(sum(map(sum, Transpose(left)[:8])), sum(map(sum, Transpose(left)[8:])))
        # Back: a triangle whose tip is on the left, then the full bar on the right.
        columns = [sum(c) for c in Transpose(back)]
        used = [x for x, n in enumerate(columns) if n]
        self.assertEqual(columns[used[-1]], max(columns))
        self.assertLess(columns[used[0]], max(columns))
        self.assertIn(0, columns[used[0]:used[-1]], "no gap between triangle and bar")

    def testEverySlotHasItsOwnGlyph(self):
        glyphs = {self.Glyph(key) for key in KEYS}
        self.assertEqual(len(glyphs), len(KEYS))


class LargerIconsTest(unittest.TestCase):
    """The 32 x 32 versions: each pixel of the 16 x 16 picture becomes two by
    two, so frame, glyph and outline fall exactly on the doubled ones; only
    the fill's shading is drawn anew, and stays a shade of its colour."""

    def testSameNeutralPixelsDoubledAndFillOfTheColour(self):
        for key in KEYS:
            for colour, fill in COLOURS.items():
                small = ReadXpm(os.path.join(ICON_DIR, "%s_%s.xpm" % (key, colour)))[1]
                path = os.path.join(ICON_DIR, "%s_%s_2x.xpm" % (key, colour))
                with self.subTest(path=os.path.basename(path)):
                    name, large = ReadXpm(path, 2 * SIZE)
                    self.assertEqual(name, "%s_%s_2x_xpm" % (key, colour))
                    dark = {p for row in small for p in row} - {FRAME, WHITE}
                    dark = {p for p in dark if max(p) - min(p) == 0 and max(p) < 0x70}
                    self.assertEqual(len(dark), 1)
                    neutral = {FRAME, WHITE} | dark
                    shades = []
                    for y in range(2 * SIZE):
                        for x in range(2 * SIZE):
                            want = small[y // 2][x // 2]
                            got = large[y][x]
                            if want in neutral or got in neutral:
                                self.assertEqual(got, want, (x, y))
                            else:
                                shades.append(got)
                    mean = tuple(sum(p[i] for p in shades) / len(shades) for i in range(3))
                    for got, want in zip(mean, fill):
                        self.assertLess(abs(got - want), 24, "mean fill %r" % (mean,))
                    # Lit from the top left, like the small one.
                    self.assertGreater(sum(large[2][15]), sum(large[29][15]))
                    self.assertGreater(sum(large[15][2]), sum(large[15][29]))


if __name__ == "__main__":
    unittest.main()
