#!/usr/bin/env python3
"""Draws the 3D program's frame bitmaps:

  toolpalette.bmp  4101: the tool palette's buttons, four 16 x 15 pictures
                   side by side: Selection, Stretch, Rotate, Text tools;
  justify.bmp      4116: the justification bar's buttons, six 16 x 15
                   pictures: left, horizontal centre, right, top, vertical
                   centre, bottom;
  splash.bmp       190: the splash picture, 450 x 251 with 256 colours.

Light grey (192, 192, 192), the button face, is transparent on the bars.
Usage: make_frame_resources.py [output folder]  (default modeler3d/shell/frame/res)."""
import importlib.util
import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

COLOURS = {".": (192, 192, 192), "#": (0, 0, 0), "w": (255, 255, 255), "s": (128, 128, 128),
           "b": (0, 0, 128), "r": (128, 0, 0), "g": (0, 128, 0)}

SELECTION = """
................
...#............
...##...........
...#w#..........
...#ww#.........
...#www#........
...#wwww#.......
...#wwwww#......
...#wwwwww#.....
...#www####.....
...#w##w#.......
...##..#w#......
.......#w#......
........##......
................
"""

STRETCH = """
................
.#####..........
.#www#..........
.#www#..........
.#####..........
......#.........
.......#....#...
........#...#...
.........#..#...
..........#.#...
...........##...
.......######...
................
.bbbbbbbbbbbb...
................
"""

ROTATE = """
................
......####......
....##....##....
...#........#...
..#..........#..
..#..........#..
.#............#.
.#............#.
.#..........#####
..#..........###.
..#...........#..
...#............
....##....#.....
......####......
................
"""

TEXT = """
................
..############..
..#....##....#..
.......##.......
.......##.......
.......##.......
.......##.......
.......##.......
.......##.......
.......##.......
.......##.......
......####......
................
..rrrrrrrrrrrr..
................
"""


def justification(kind):
    # Three bars of different lengths against an edge or about a centre line.
    image = [["."] * 16 for _ in range(15)]
    lengths = (10, 6, 8)
    for i, length in enumerate(lengths):
        for t in range(2):
            at = 3 + i * 4 + t
            for k in range(length):
                if kind == "left":
                    image[at][3 + k] = "b"
                elif kind == "right":
                    image[at][12 - k] = "b"
                elif kind == "hcentre":
                    image[at][8 - length // 2 + k] = "b"
                elif kind == "top":
                    image[3 + k][at] = "b"
                elif kind == "bottom":
                    image[12 - k][at] = "b"
                else:
                    image[7 - length // 2 + k][at] = "b"
    edge = {"left": ("v", 1), "right": ("v", 14), "hcentre": ("v", 8), "top": ("h", 1), "bottom": ("h", 13),
            "vcentre": ("h", 7)}[kind]
    for k in range(1, 15):
        if edge[0] == "v":
            image[k][edge[1]] = "#"
        else:
            image[edge[1]][k] = "#"
    return ["".join(row) for row in image]


def rows(text):
    return [line.ljust(16, ".")[:16] for line in text.strip("\n").splitlines()]


def strip(pictures):
    return [[COLOURS[c] for c in "".join(p[y] for p in pictures)] for y in range(15)]


def bmp24(pixels):
    # The colour resources' writer makes every 24-bit bitmap of the suite.
    path = os.path.join(ROOT, "tools", "colorres", "make_color_resources.py")
    found = importlib.util.spec_from_file_location("make_color_resources", path)
    module = importlib.util.module_from_spec(found)
    found.loader.exec_module(module)
    return module.bmp24(pixels)


def bmp8(indices, palette):
    height, width = len(indices), len(indices[0])
    stride = (width + 3) & ~3
    body = bytearray()
    for row in reversed(indices):
        body += bytes(row) + b"\0" * (stride - width)
    table = b"".join(bytes([b, g, r, 0]) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(body), 2835, 2835, 256, 256)
    offset = 14 + len(info) + len(table)
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return head + info + table + bytes(body)


# A 5 x 7 font for the splash title.
GLYPHS = {
    "3": ["#####", "....#", "...#.", "..##.", "....#", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    " ": ["....."] * 7,
}


def splash():
    width, height = 450, 251
    # 0-191: the background ramp from deep blue to violet; 192-239: the
    # letters' gold ramp; 240: shadow; 241: white.
    palette = []
    for i in range(192):
        t = i / 191
        palette.append((int(20 + 90 * t), int(10 + 30 * t), int(90 + 110 * t)))
    for i in range(48):
        t = i / 47
        palette.append((int(150 + 105 * t), int(100 + 120 * t), int(20 + 60 * t)))
    palette.append((10, 5, 40))
    palette.append((255, 255, 255))
    palette += [(0, 0, 0)] * (256 - len(palette))
    image = [[0] * width for _ in range(height)]
    for y in range(height):
        for x in range(width):
            d = math.hypot((x - 225) / 450, (y - 110) / 251)
            image[y][x] = max(0, min(191, int(191 * (1 - 1.4 * d))))
    title = "3D TORVEX!"
    scale = 6
    text_width = len(title) * 6 * scale
    left, top = (width - text_width) // 2, 60

    def letters(dx, dy, colour):
        for i, ch in enumerate(title):
            for gy, line in enumerate(GLYPHS[ch]):
                for gx, c in enumerate(line):
                    if c != "#":
                        continue
                    for py in range(scale):
                        for px in range(scale):
                            x = left + (i * 6 + gx) * scale + px + dx
                            y = top + gy * scale + py + dy
                            if 0 <= x < width and 0 <= y < height:
                                image[y][x] = colour(py)
    for depth in range(6, 0, -1):
        letters(depth, depth, lambda py: 240)
    letters(0, 0, lambda py: 239 - int(47 * py / (scale - 1)))
    # A thin white rule under the title and a frame around the picture.
    for x in range(60, 390):
        image[132][x] = 241
    for x in range(width):
        image[0][x] = image[height - 1][x] = 241
    for y in range(height):
        image[y][0] = image[y][width - 1] = 241
    return bmp8(image, palette)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "modeler3d", "shell", "frame", "res")
    os.makedirs(out, exist_ok=True)
    files = {
        "toolpalette.bmp": bmp24(strip([rows(SELECTION), rows(STRETCH), rows(ROTATE), rows(TEXT)])),
        "justify.bmp": bmp24(strip([justification(k) for k in ("left", "hcentre", "right", "top", "vcentre",
                                                                "bottom")])),
        "splash.bmp": splash(),
    }
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
