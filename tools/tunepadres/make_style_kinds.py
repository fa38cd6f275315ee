"""Draws the Tunepad selectors' kind buttons, bitmap 204: nine 20 x 20
images side by side on the light grey that toolbars show as button face:
solid, pattern, gradient, texture, picture, line weight, arrow, shadow
offset, none.

    python3 tools/tunepadres/make_style_kinds.py authoring/tunepad/resources
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

SIZE = 20
FACE = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
BLUE = (0, 0, 255)
GREY = (128, 128, 128)


def blank():
    return [[FACE] * SIZE for _ in range(SIZE)]


def box(p, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            p[y][x] = colour


def frame(p, left, top, right, bottom, colour=BLACK):
    for x in range(left, right):
        p[top][x] = p[bottom - 1][x] = colour
    for y in range(top, bottom):
        p[y][left] = p[y][right - 1] = colour


def swatch(fill):
    """A framed square 3..17 whose inside `fill(x, y)` colours."""
    p = blank()
    for y in range(4, 16):
        for x in range(4, 16):
            p[y][x] = fill(x, y)
    frame(p, 3, 3, 17, 17)
    return p


def solid():
    return swatch(lambda x, y: BLUE)


def pattern():
    return swatch(lambda x, y: BLUE if (x + y) % 4 < 2 else WHITE)


def gradient():
    return swatch(lambda x, y: (int(255 * (x - 4) / 11), 0, int(255 * (15 - x) / 11)))


def texture():
    def grain(x, y):
        v = (x * 7 + y * 13 + x * y * 3) % 5
        return [(139, 90, 43), (160, 110, 60), (120, 75, 35), (180, 130, 80), (150, 100, 50)][v]
    return swatch(grain)


def picture():
    def scene(x, y):
        if (x - 12) ** 2 + (y - 7) ** 2 <= 4:
            return (255, 255, 0)
        if y > 9 and abs(x - 8) <= y - 9:
            return (0, 128, 0)
        return (128, 192, 255)
    return swatch(scene)


def line_weight():
    p = blank()
    for top, weight in ((4, 1), (8, 2), (13, 4)):
        box(p, 3, top, 17, top + weight, BLACK)
    return p


def arrow():
    p = blank()
    box(p, 3, 9, 13, 11, BLACK)
    for i in range(6):
        box(p, 12 + i, 4 + i, 13 + i, 16 - i, BLACK)
    return p


def offset():
    p = blank()
    box(p, 7, 7, 18, 18, GREY)
    box(p, 3, 3, 14, 14, WHITE)
    frame(p, 3, 3, 14, 14)
    return p


def none():
    p = blank()
    box(p, 4, 4, 16, 16, WHITE)
    frame(p, 3, 3, 17, 17)
    for i in range(12):
        p[4 + i][15 - i] = RED
        p[4 + i][min(15, 16 - i)] = RED
    return p


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    images = [solid(), pattern(), gradient(), texture(), picture(), line_weight(), arrow(), offset(), none()]
    resbitmaps.write_files(folder, {"style_kinds.bmp": resbitmaps.bmp24(resbitmaps.side_by_side(images))})


if __name__ == "__main__":
    main()
