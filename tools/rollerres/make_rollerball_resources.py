#!/usr/bin/env python3
"""Writes the rollerball's bitmaps of the utility library:

  rollerball.bmp   two 80 x 80 pictures side by side, enabled and disabled:
                   a shaded ball of radius 27 in a grooved ring out to
                   radius 40, the four released arrows on the ball;
  rollerarrows.bmp nine 9 x 9 pictures side by side: the pressed left,
                   right, up and down arrows, the same released, and the
                   Z marker.

Cyan (0, 255, 255), the colour 0xFFFF00 of the control, is transparent.
Usage: make_rollerball_resources.py [output folder]  (default util/resources)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

CLEAR = (0, 255, 255)
FACE = (192, 192, 192)
LIGHT = (255, 255, 255)
SHADOW = (128, 128, 128)
DARK = (64, 64, 64)
BLACK = (0, 0, 0)


def blank(width, height):
    return [[CLEAR] * width for _ in range(height)]


# Arrow glyphs pointing right; the others are turned from it.
RIGHT_GLYPH = ["#  ", "## ", "###", "## ", "#  "]


def glyph(direction):
    cells = {(x, y) for y, row in enumerate(RIGHT_GLYPH) for x, c in enumerate(row) if c == "#"}
    turned = set()
    for x, y in cells:
        if direction == "right":
            turned.add((x, y))
        elif direction == "left":
            turned.add((2 - x, y))
        elif direction == "down":
            turned.add((y, x))
        else:
            turned.add((y, 2 - x))
    return turned


def arrow(direction, pressed):
    """A 9 x 9 key cap: raised when released, sunken when pressed."""
    image = [[FACE] * 9 for _ in range(9)]
    top_left, bottom_right = (SHADOW, LIGHT) if pressed else (LIGHT, DARK)
    for i in range(9):
        image[0][i] = top_left
        image[i][0] = top_left
        image[8][i] = bottom_right
        image[i][8] = bottom_right
    if not pressed:
        for i in range(1, 8):
            image[7][i] = SHADOW
            image[i][7] = SHADOW
    shift = 1 if pressed else 0
    cells = glyph(direction)
    width = 5 if direction in ("up", "down") else 3
    height = 3 if direction in ("up", "down") else 5
    left, top = (9 - width) // 2 + shift, (9 - height) // 2 + shift
    for x, y in cells:
        image[top + y][left + x] = BLACK
    return image


def marker():
    image = blank(9, 9)
    for y in range(9):
        for x in range(9):
            d = math.hypot(x - 4, y - 4)
            if d <= 3.6:
                image[y][x] = (200, 0, 0) if d <= 2.6 else (96, 0, 0)
    return image


DIRECTIONS = ["left", "right", "up", "down"]
ARROW_PLACES = {"left": (-27, -4), "right": (18, -4), "up": (-4, -27), "down": (-4, 18)}


def shade(color, factor):
    return tuple(max(0, min(254, round(c * factor))) for c in color)


def ball(enabled):
    size, centre = 80, 40
    base = (70, 110, 200) if enabled else (150, 150, 150)
    image = blank(size, size)
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - centre, y + 0.5 - centre
            d2 = (x - centre) ** 2 + (y - centre) ** 2
            if d2 >= 1600:
                continue
            if d2 > 728:
                # The ring: a groove, lit from the top left.
                r = math.sqrt(d2)
                light = -(dx + dy) / (r * math.sqrt(2))
                edge = 0.85 if 28.5 < r < 38.5 else 0.65
                image[y][x] = shade(FACE, edge + 0.25 * (light if r > 33.5 else -light))
                continue
            # The ball: a sphere lit from the top left, with a highlight.
            nz = math.sqrt(max(0.0, 1 - d2 / 729))
            nx, ny = dx / 27, dy / 27
            lit = max(0.0, (-nx - ny) * 0.5 + nz * 0.7)
            color = shade(base, 0.45 + 0.75 * lit)
            if enabled and (dx + 9) ** 2 + (dy + 9) ** 2 < 20:
                color = (235, 240, 250)
            image[y][x] = color
    for direction in DIRECTIONS:
        ox, oy = ARROW_PLACES[direction]
        cap = arrow(direction, False)
        for y in range(9):
            for x in range(9):
                pixel = cap[y][x]
                image[centre + oy + y][centre + ox + x] = SHADOW if pixel == BLACK and not enabled else pixel
    return image


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "util", "resources")
    arrows = [arrow(d, True) for d in DIRECTIONS] + [arrow(d, False) for d in DIRECTIONS] + [marker()]
    resbitmaps.write_files(out, {
        "rollerball.bmp": resbitmaps.bmp24(resbitmaps.side_by_side([ball(True), ball(False)])),
        "rollerarrows.bmp": resbitmaps.bmp24(resbitmaps.side_by_side(arrows)),
    })


if __name__ == "__main__":
    main()
