#!/usr/bin/env python3
"""Draws the fills' pictures: the Button Style dialog's four button shapes
(bitmap 278, 50 x 30 each: rectangle, rounded rectangle, oval, diamond) and
six edge presets (bitmap 279, 24 x 24 each), and the gradient page's six
directions (bitmap 215, 20 x 16 each: vertical, horizontal, left - right,
right - left, centre burst, corner burst), on grey 192, the button face.

    python3 tools/fillsres/make_fills_bitmaps.py
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

FACE = (192, 192, 192)
LIGHT = (255, 255, 255)
DARK = (128, 128, 128)
BLACK = (0, 0, 0)
FILL = (0, 128, 128)


def canvas(width, height):
    return [[FACE for _ in range(width)] for _ in range(height)]


def inside(shape, x, y, w, h):
    """Whether (x, y) lies in the shape drawn over a w x h box (margins 4, 3)."""
    left, top, right, bottom = 4, 3, w - 5, h - 4
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx, cy = (left + right) / 2, (top + bottom) / 2
    rx, ry = (right - left) / 2, (bottom - top) / 2
    if shape == 0:
        return True
    if shape == 1:
        r = 6
        dx = max(left + r - x, 0, x - (right - r))
        dy = max(top + r - y, 0, y - (bottom - r))
        return dx * dx + dy * dy <= r * r
    if shape == 2:
        return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
    return abs(x - cx) / rx + abs(y - cy) / ry <= 1.0


def shape_picture(shape, w=50, h=30):
    """A shape filled teal with a lit upper left and a shaded lower right edge."""
    p = canvas(w, h)
    for y in range(h):
        for x in range(w):
            if not inside(shape, x, y, w, h):
                continue
            edge = not all(inside(shape, x + dx, y + dy, w, h) for dx in (-2, 0, 2) for dy in (-2, 0, 2))
            if edge:
                lit = not inside(shape, x - 2, y - 2, w, h)
                p[y][x] = LIGHT if lit else DARK
            else:
                p[y][x] = FILL
    return p


def preset_picture(inner, outer, depth, w=24, h=24):
    """A square button whose edge shows the preset: the outer band lit when
    raised (outer > 0) or sunk, the inner band likewise, and a black rim for
    a negative depth."""
    p = canvas(w, h)
    band = max(1, min(4, abs(outer) // 2))
    for y in range(2, h - 2):
        for x in range(2, w - 2):
            d = min(x - 2, y - 2, w - 3 - x, h - 3 - y)
            upper_left = x + y < w
            if d < band:
                raised = outer > 0
                p[y][x] = LIGHT if (upper_left == raised) else DARK
            elif inner and d < band + 1:
                p[y][x] = DARK if upper_left else LIGHT
            else:
                p[y][x] = FILL
    if depth < 0:
        for i in range(1, w - 1):
            p[1][i] = p[h - 2][i] = BLACK
            p[i][1] = p[i][w - 2] = BLACK
    return p


def direction_picture(direction, w=20, h=16):
    """A black-to-white ramp laid out the way the direction runs."""
    p = canvas(w, h)
    for y in range(2, h - 2):
        for x in range(3, w - 3):
            u, v = (x - 3) / (w - 7), (y - 2) / (h - 5)
            t = [v, u, (u + v) / 2, (1 - u + v) / 2,
                 min(1.0, 2 * max(abs(u - 0.5), abs(v - 0.5))),
                 min(1.0, (u * u + v * v) ** 0.5 / 1.42)][direction]
            g = int(255 * t)
            p[y][x] = (g, g, g)
    for x in range(2, w - 2):
        p[1][x] = p[h - 2][x] = BLACK
    for y in range(1, h - 1):
        p[y][2] = p[y][w - 3] = BLACK
    return p


PRESETS = [(1, 6, -1), (0, 8, -1), (0, 8, 0), (0, -8, 0), (0, 4, -4), (1, 8, -4)]


def main():
    shapes = resbitmaps.side_by_side([shape_picture(s) for s in range(4)])
    presets = resbitmaps.side_by_side([preset_picture(*p) for p in PRESETS])
    directions = resbitmaps.side_by_side([direction_picture(d) for d in range(6)])
    resbitmaps.write_files(os.path.join(ROOT, "authoring", "fills", "resources"),
                           {"buttonshapes.bmp": resbitmaps.bmp24(shapes),
                            "buttonpresets.bmp": resbitmaps.bmp24(presets)})
    resbitmaps.write_files(os.path.join(ROOT, "authoring", "tunepad", "resources"),
                           {"directions.bmp": resbitmaps.bmp24(directions)})


if __name__ == "__main__":
    main()
