#!/usr/bin/env python3
"""Draws the Button Style dialog's tool-bar pictures: the four button shapes
(bitmap 278, 50 x 30 each: rectangle, rounded rectangle, oval, diamond) and
the six edge presets (bitmap 279, 24 x 24 each), on grey 192, the button face.

    python3 tools/fillsres/make_fills_bitmaps.py authoring/fills/resources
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


PRESETS = [(1, 6, -1), (0, 8, -1), (0, 8, 0), (0, -8, 0), (0, 4, -4), (1, 8, -4)]


def main(folder):
    shapes = resbitmaps.side_by_side([shape_picture(s) for s in range(4)])
    presets = resbitmaps.side_by_side([preset_picture(*p) for p in PRESETS])
    resbitmaps.write_files(folder, {"buttonshapes.bmp": resbitmaps.bmp24(shapes),
                                    "buttonpresets.bmp": resbitmaps.bmp24(presets)})


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "authoring", "fills", "resources"))
