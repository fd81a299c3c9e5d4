#!/usr/bin/env python3
"""Generates the 36 gamepad button icons (twelve glyphs, each in red, green
and blue) as XPM sources that the dialog compiles in, at 16 x 16 and, for
HiDPI screens, drawn again at 32 x 32 (<key>_<colour>_2x.xpm).

    make_icons.py                      write both sets of .xpm files beside this script,
                                       and icons.h, which includes them all in one table
    make_icons.py --check              fail if the committed files are stale
    make_icons.py --preview p.png      all icons in a 12 x 3 grid, 8x enlarged
    make_icons.py --preview p.png --zoom 1
    make_icons.py --scale 2 --out DIR  only the 32 x 32 versions

Standard library only, so that the check runs wherever the tests run.
"""

import argparse
import os
import struct
import sys
import zlib

# Slot order; the file and variable names are built from these keys.
# Every glyph sits on the same 10 x 10 canvas, centred in the icon, so that
# the outline (one pixel around the glyph) stays clear of the bevel.
GLYPHS = [
    ("up", """
        ..........
        ....##....
        ...####...
        ...####...
        ..######..
        .########.
        .########.
        ##########
        ..........
        ..........
    """),
    ("down", """
        ..........
        ..........
        ##########
        .########.
        .########.
        ..######..
        ...####...
        ...####...
        ....##....
        ..........
    """),
    ("left", """
        .......#..
        .....###..
        ....####..
        ..######..
        .#######..
        .#######..
        ..######..
        ....####..
        .....###..
        .......#..
    """),
    ("right", """
        ..#.......
        ..###.....
        ..####....
        ..######..
        ..#######.
        ..#######.
        ..######..
        ..####....
        ..###.....
        ..#.......
    """),
    ("back", """
        .......##.
        ....#..##.
        ...##..##.
        ..###..##.
        .####..##.
        .####..##.
        ..###..##.
        ...##..##.
        ....#..##.
        .......##.
    """),
    ("start", """
        .##.......
        .##..#....
        .##..##...
        .##..###..
        .##..####.
        .##..####.
        .##..###..
        .##..##...
        .##..#....
        .##.......
    """),
    ("a", """
        ....##....
        ...####...
        ..##..##..
        ..##..##..
        .##....##.
        .##....##.
        .########.
        .##....##.
        .##....##.
        .##....##.
    """),
    ("b", """
        .#######..
        .##....##.
        .##....##.
        .##....##.
        .#######..
        .##....##.
        .##....##.
        .##....##.
        .##....##.
        .#######..
    """),
    ("x", """
        .##....##.
        .##....##.
        ..##..##..
        ...####...
        ....##....
        ....##....
        ...####...
        ..##..##..
        .##....##.
        .##....##.
    """),
    ("y", """
        .##....##.
        .##....##.
        ..##..##..
        ...####...
        ....##....
        ....##....
        ....##....
        ....##....
        ....##....
        ....##....
    """),
    ("leftshoulder", """
        ..##......
        ..##......
        ..##......
        ..##......
        ..##......
        ..##......
        ..##......
        ..##......
        ..######..
        ..######..
    """),
    ("rightshoulder", """
        .#######..
        .##....##.
        .##....##.
        .##....##.
        .#######..
        .####.....
        .##.##....
        .##..##...
        .##...##..
        .##....##.
    """),
]

# Red: unassigned, green: assigned, blue: assigned and held.
FILLS = [
    ("red", (0xCB, 0x47, 0x3E)),
    ("green", (0x48, 0xE3, 0x44)),
    ("blue", (0x44, 0x9C, 0xE3)),
]

FRAME = (0x83, 0x83, 0x83)
GLYPH = (0xFF, 0xFF, 0xFF)
OUTLINE = (0x3C, 0x3C, 0x3C)

SIZE = 16
CANVAS = 10
# Shade of the fill: positive mixes towards white, negative towards black.
BEVEL_LIGHT = 0.40
BEVEL_DARK = -0.30
GRADIENT = 0.12  # top of the face is this much lighter, the bottom this much darker

# XPM pixel characters, none of which needs escaping in a C string.
XPM_CHARS = (" .+@#$%&*=-;>,')!~{]^/(_:<[}|1234567890"
             "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`")

# The sizes compiled in, as multiples of 16 x 16.
SCALES = (1, 2)

HERE = os.path.dirname(os.path.abspath(__file__))


def ParseMask(text):
    rows = [line.strip() for line in text.strip().splitlines()]
    if len(rows) != CANVAS or any(len(r) != CANVAS or set(r) - set(".#") for r in rows):
        raise ValueError("glyph masks are %d x %d of '.' and '#'" % (CANVAS, CANVAS))
    return [[c == "#" for c in r] for r in rows]


def Roles(mask, scale):
    """The colour-independent picture: a role per pixel, identical for the
    three colours of a slot. Roles are "frame", "glyph", "outline" or a fill
    shade (a float)."""
    size = SIZE * scale
    offset = (SIZE - CANVAS) // 2 * scale
    glyph = [[False] * size for _ in range(size)]
    for y in range(CANVAS * scale):
        for x in range(CANVAS * scale):
            glyph[offset + y][offset + x] = mask[y // scale][x // scale]

    def NearGlyph(x, y):
        return any(glyph[j][i]
                   for j in range(max(0, y - scale), min(size, y + scale + 1))
                   for i in range(max(0, x - scale), min(size, x + scale + 1)))

    face0, face1 = 2 * scale, size - 1 - 2 * scale
    roles = []
    for y in range(size):
        row = []
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            if edge < scale:
                row.append("frame")
            elif glyph[y][x]:
                row.append("glyph")
            elif NearGlyph(x, y):
                row.append("outline")
            elif edge < 2 * scale:
                # Light from the top left; the two other corners split on the diagonal.
                diagonal = x + y - (size - 1)
                row.append(BEVEL_LIGHT if diagonal < 0 else BEVEL_DARK if diagonal > 0 else 0.0)
            else:
                row.append(round(GRADIENT * (1 - 2 * (y - face0) / (face1 - face0)), 4))
        roles.append(row)
    return roles


def Shade(colour, amount):
    target = 255 if amount > 0 else 0
    return tuple(int(round(c + (target - c) * abs(amount))) for c in colour)


def RoleColour(role, fill):
    if role == "frame":
        return FRAME
    if role == "glyph":
        return GLYPH
    if role == "outline":
        return OUTLINE
    return Shade(fill, role)


def RoleChars(roles):
    # In order of first appearance, so the three colours of a slot share
    # their pixel rows character for character.
    chars = {}
    for row in roles:
        for role in row:
            if role not in chars:
                if len(chars) == len(XPM_CHARS):
                    raise ValueError("too many colours for one character per pixel")
                chars[role] = XPM_CHARS[len(chars)]
    return chars


def VariableName(key, colour, scale):
    return "%s_%s%s_xpm" % (key, colour, "" if scale == 1 else "_%dx" % scale)


def FileName(key, colour, scale):
    return "%s_%s%s.xpm" % (key, colour, "" if scale == 1 else "_%dx" % scale)


def XpmText(name, roles, fill):
    chars = RoleChars(roles)
    size = len(roles)
    lines = ['"%d %d %d 1"' % (size, size, len(chars))]
    for role, char in chars.items():
        lines.append('"%s c #%02X%02X%02X"' % ((char,) + RoleColour(role, fill)))
    for row in roles:
        lines.append('"%s"' % "".join(chars[role] for role in row))
    return ("/* XPM */\nstatic const char* const %s[] = {\n%s\n};\n"
            % (name, ",\n".join(lines)))


def Icons(scale):
    """Yields (key, colour name, file name, XPM text, RGB rows) in slot order."""
    for key, text in GLYPHS:
        roles = Roles(ParseMask(text), scale)
        for colour, fill in FILLS:
            pixels = [[RoleColour(role, fill) for role in row] for row in roles]
            yield (key, colour, FileName(key, colour, scale),
                   XpmText(VariableName(key, colour, scale), roles, fill), pixels)


HEADER = "icons.h"


def HeaderText():
    """icons.h: every compiled-in icon in one table, by slot, colour, scale."""
    colours = [colour for colour, _ in FILLS]
    lines = ["// Generated by windows/icons/make_icons.py. Do not edit.",
             "// The gamepad icons in one table: slot (in slot order), colour (%s)"
             % ", ".join(colours),
             "// and scale (%s)." % ", ".join("%dx" % scale for scale in SCALES),
             "#pragma once", "", "// clang-format off"]
    for key, _ in GLYPHS:
        for scale in SCALES:
            for colour in colours:
                lines.append('#include "windows/icons/%s"' % FileName(key, colour, scale))
    lines += ["",
              "struct PadIconSet",
              "{",
              "    const char* key;",
              "    const char* const* xpm[%d][%d];" % (len(colours), len(SCALES)),
              "};",
              "",
              "static const PadIconSet padIcons[] = {"]
    for key, _ in GLYPHS:
        cells = ", ".join("{%s}" % ", ".join(VariableName(key, colour, scale) for scale in SCALES)
                          for colour in colours)
        lines.append('    {"%s", {%s}},' % (key, cells))
    lines += ["};", "// clang-format on", ""]
    return "\n".join(lines)


def WritePng(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + bytes(c for p in row for c in p) for row in pixels)

    def Chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(Chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(Chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(Chunk(b"IEND", b""))


def Preview(path, scale, zoom):
    # Slots across, colours down, on a light grey like a dialog's background.
    icons = [icon[4] for icon in Icons(scale)]
    cell = SIZE * scale * zoom
    gap = max(4, 2 * zoom)
    columns, rows = len(GLYPHS), len(FILLS)
    width, height = columns * cell + (columns + 1) * gap, rows * cell + (rows + 1) * gap
    canvas = [[(0xE8, 0xE8, 0xE7)] * width for _ in range(height)]
    for n, pixels in enumerate(icons):
        left = gap + (n // rows) * (cell + gap)
        top = gap + (n % rows) * (cell + gap)
        for y in range(cell):
            source = pixels[y // zoom]
            canvas[top + y][left:left + cell] = [source[x // zoom] for x in range(cell)]
    WritePng(path, canvas)


def Check(directory, scales):
    stale = []
    expected = set()
    for scale in scales:
        for _, _, name, text, _ in Icons(scale):
            expected.add(name)
            path = os.path.join(directory, name)
            try:
                with open(path, encoding="ascii", newline="") as f:
                    if f.read() != text:
                        stale.append(name + " differs")
            except OSError:
                stale.append(name + " is missing")
    if directory == HERE and tuple(scales) == SCALES:
        try:
            with open(os.path.join(directory, HEADER), encoding="ascii", newline="") as f:
                if f.read() != HeaderText():
                    stale.append(HEADER + " differs")
        except OSError:
            stale.append(HEADER + " is missing")
    for name in sorted(os.listdir(directory)):
        if name.endswith(".xpm") and name not in expected:
            stale.append(name + " is not generated")
    for problem in stale:
        print("%s: %s" % (directory, problem), file=sys.stderr)
    if stale:
        print("run %s to regenerate" % os.path.relpath(__file__), file=sys.stderr)
    return not stale


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="compare the files in --out with fresh output instead of writing")
    parser.add_argument("--preview", metavar="PNG", help="write an enlarged overview image")
    parser.add_argument("--zoom", type=int, default=8, help="enlargement of the preview")
    parser.add_argument("--scale", type=int,
                        help="pixel size of one 16 x 16 pixel (default: each of %s)" % (SCALES,))
    parser.add_argument("--out", help="directory of the .xpm files (default: beside this script)")
    args = parser.parse_args()
    if (args.scale is not None and args.scale < 1) or args.zoom < 1:
        parser.error("--scale and --zoom must be positive")
    if args.scale not in (None,) + SCALES and not args.out and not args.preview:
        parser.error("--scale %d needs --out: only the sizes %s are compiled in" % (args.scale, SCALES))
    out = args.out or HERE
    scales = SCALES if args.scale is None else (args.scale,)

    if args.preview:
        Preview(args.preview, scales[0] if args.scale is None else args.scale, args.zoom)
        return 0
    if args.check:
        return 0 if Check(out, scales) else 1
    os.makedirs(out, exist_ok=True)
    for scale in scales:
        for _, _, name, text, _ in Icons(scale):
            with open(os.path.join(out, name), "w", encoding="ascii", newline="") as f:
                f.write(text)
    if out == HERE and tuple(scales) == SCALES:
        with open(os.path.join(out, HEADER), "w", encoding="ascii", newline="") as f:
            f.write(HeaderText())
    return 0


if __name__ == "__main__":
    sys.exit(main())
