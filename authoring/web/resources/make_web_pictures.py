"""Draws the web area's pictures on light grey (192, 192, 192):

- page_link_toolbar.bmp: the Slide Links toolbar's three 16 x 15 buttons side
  by side (Expand All, Collapse All, Check Links).

Run from the repository root: python3 authoring/web/resources/make_web_pictures.py"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREY, BLACK, WHITE = (192, 192, 192), (0, 0, 0), (255, 255, 255)
NAVY, GREEN, DARK = (0, 0, 128), (0, 128, 0), (128, 128, 128)


def canvas():
    return [[GREY] * 16 for _ in range(15)]


def box(pixels, x0, y0, x1, y1, colour):
    for y in range(max(y0, 0), min(y1, len(pixels))):
        for x in range(max(x0, 0), min(x1, len(pixels[0]))):
            pixels[y][x] = colour


def sign(pixels, left, top, plus):
    """A tree's 9 x 9 expander: a boxed plus or minus."""
    box(pixels, left, top, left + 9, top + 9, DARK)
    box(pixels, left + 1, top + 1, left + 8, top + 8, WHITE)
    box(pixels, left + 2, top + 4, left + 7, top + 5, BLACK)
    if plus:
        box(pixels, left + 4, top + 2, left + 5, top + 7, BLACK)


def branches(pixels, rows):
    """The dotted stem of a tree with a short entry line at each row."""
    for y in range(1, rows[-1] + 1, 2):
        pixels[y][4] = DARK
    for row in rows:
        for x in range(5, 15, 2):
            pixels[row][x] = NAVY


def expand(plus):
    p = canvas()
    branches(p, [4, 8, 12] if plus else [4])
    if plus:
        box(p, 9, 7, 15, 9, NAVY)
        box(p, 9, 11, 15, 13, NAVY)
    sign(p, 0, 0, plus)
    return p


def check():
    """A globe behind a green tick."""
    p = canvas()
    for y in range(15):
        for x in range(16):
            d = math.hypot(x - 6.5, y - 6.5)
            if d <= 6.0:
                p[y][x] = NAVY if d > 5.0 or abs(x - 6.5) < 0.6 or abs(y - 6.5) < 0.6 else WHITE
    for k in range(4):
        box(p, 6 + k, 8 + k, 8 + k, 10 + k, GREEN)
    for k in range(6):
        box(p, 9 + k, 10 - 2 * k, 11 + k, 12 - 2 * k, GREEN)
    return p


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "page_link_toolbar.bmp": resbitmaps.bmp24(resbitmaps.side_by_side([expand(True), expand(False), check()])),
    })
