"""Draws the pictures of the option dialogs: document.ico, the 32 x 32 sign
of a presentation file on the Document Properties sheet's General page (a
page with a folded corner, a title bar and a picture on its slide).

Run from the repository root: python3 authoring/options/resources/make_options_pictures.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

SIZE = 32
BACK = (192, 192, 192)
PAPER = (255, 255, 255)
EDGE = (0, 0, 0)
FOLD = (128, 128, 128)
TITLE = (0, 64, 160)
HILL = (0, 144, 64)
SUN = (240, 176, 0)


def document():
    pixels = [[BACK] * SIZE for _ in range(SIZE)]
    left, top, right, bottom, fold = 6, 2, 25, 29, 6
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            if x - (right - fold) > y - top:
                continue
            edge = x in (left, right) or y in (top, bottom) or x - (right - fold) == y - top
            pixels[y][x] = EDGE if edge else PAPER
    for y in range(top, top + fold + 1):
        for x in range(right - fold, right + 1):
            if x - (right - fold) <= y - top and pixels[y][x] == PAPER:
                pixels[y][x] = FOLD
    for y in range(11, 14):
        for x in range(9, 23):
            pixels[y][x] = TITLE
    for y in range(16, 27):
        for x in range(9, 23):
            if (x - 19) ** 2 + (y - 18) ** 2 <= 4:
                pixels[y][x] = SUN
            if y >= 26 - abs(x - 14) // 2 - 2 and y >= 20:
                pixels[y][x] = HILL
    return pixels


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "document.ico": resbitmaps.icon24(document()),
    })
