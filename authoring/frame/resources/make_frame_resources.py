#!/usr/bin/env python3
"""Draws the start-up dialog's and Tip of the Day's pictures and scrambles
the credits text of the start-up dialog.

    python3 authoring/frame/resources/make_frame_resources.py authoring/frame/resources

logo.bmp (268): the logo over the start-up choices; startup_buttons.bmp
(269): five 76 x 124 pictures, one per choice; tip_bulb.bmp (314): the
36 x 48 light bulb of Tip of the Day; credits.bin (336): credits.rtf with
each byte's bits rotated right by three, as the dialog unscrambles it.
"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

FACE = (192, 192, 192)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
DARK = (128, 128, 128)
NAVY = (0, 0, 128)
TEAL = (0, 128, 128)
YELLOW = (255, 255, 0)
OLIVE = (128, 128, 0)
RED = (192, 0, 0)


def fill(p, left, top, right, bottom, colour):
    for y in range(max(0, top), min(len(p), bottom)):
        for x in range(max(0, left), min(len(p[0]), right)):
            p[y][x] = colour


def frame(p, left, top, right, bottom, colour):
    fill(p, left, top, right, top + 1, colour)
    fill(p, left, bottom - 1, right, bottom, colour)
    fill(p, left, top, left + 1, bottom, colour)
    fill(p, right - 1, top, right, bottom, colour)


def disc(p, cx, cy, outer, inner, colour):
    for y in range(len(p)):
        for x in range(len(p[0])):
            d = math.hypot(x - cx, y - cy)
            if inner <= d <= outer:
                p[y][x] = colour


def page(p, left, top, width, height):
    """A sheet with a folded corner and a shadow."""
    fill(p, left + 3, top + 3, left + width + 3, top + height + 3, DARK)
    fill(p, left, top, left + width, top + height, WHITE)
    frame(p, left, top, left + width, top + height, BLACK)
    for i in range(10):
        fill(p, left + width - 10 + i, top, left + width, top + i + 1, FACE)
    for i in range(10):
        p[top + i][left + width - 10 + i] = BLACK


def folder(p, left, top, width, height):
    fill(p, left, top, left + width // 3, top + 5, OLIVE)
    fill(p, left, top + 4, left + width, top + height, YELLOW)
    frame(p, left, top + 4, left + width, top + height, BLACK)
    fill(p, left + 4, top + 10, left + width + 6, top + 11, BLACK)


def lines(p, left, top, width, count, colour):
    for i in range(count):
        fill(p, left, top + i * 6, left + width - (i % 3) * 6, top + i * 6 + 2, colour)


def logo():
    width, height = 320, 72
    p = resbitmaps.canvas(width, height, WHITE)
    for x in range(width):
        shade = int(255 - 127 * x / width)
        fill(p, x, 0, x + 1, height, (0, shade // 2, shade))
    disc(p, 40, 36, 26, 17, WHITE)
    for i in range(12):
        fill(p, 52 + i, 52 + i, 58 + i, 56 + i, WHITE)
    for i, h in enumerate([18, 30, 42, 30, 18, 26, 38]):
        fill(p, 90 + i * 30, 60 - h, 110 + i * 30, 60, YELLOW if i % 2 else WHITE)
    return p


def button(kind):
    p = resbitmaps.canvas(76, 124, FACE)
    if kind == 0:  # open last: a folder with a clock
        folder(p, 10, 34, 50, 36)
        disc(p, 52, 78, 14, 0, WHITE)
        disc(p, 52, 78, 14, 12, BLACK)
        fill(p, 51, 68, 53, 79, BLACK)
        fill(p, 52, 77, 60, 79, BLACK)
    elif kind == 1:  # open: a folder with a sheet coming out
        page(p, 22, 20, 32, 40)
        folder(p, 10, 44, 56, 40)
    elif kind == 2:  # new blank presentation: an empty sheet
        page(p, 16, 22, 44, 60)
    elif kind == 3:  # from a template: a sheet with a title and lines
        page(p, 16, 22, 44, 60)
        fill(p, 22, 30, 50, 36, NAVY)
        lines(p, 22, 44, 30, 5, TEAL)
    else:  # from a Springboard template: a sheet with an arrow
        page(p, 16, 22, 44, 60)
        lines(p, 22, 32, 30, 3, TEAL)
        for i in range(10):
            fill(p, 30 + i, 58 - i, 32 + i, 60 + i, RED)
        fill(p, 24, 58, 40, 60, RED)
    frame(p, 0, 0, 76, 124, FACE)
    return p


def bulb():
    p = resbitmaps.canvas(36, 48, FACE)
    disc(p, 18, 16, 13, 0, YELLOW)
    disc(p, 18, 16, 13, 12, BLACK)
    fill(p, 12, 28, 24, 38, DARK)
    for y in (30, 33, 36):
        fill(p, 12, y, 24, y + 1, BLACK)
    fill(p, 15, 38, 21, 42, BLACK)
    for i in range(4):
        fill(p, 16 + i % 2, 9 + i * 3, 18 + i % 2, 11 + i * 3, WHITE)
    return p


def scrambled(data):
    """Each byte's bits rotated right by three."""
    return bytes(((b >> 3) | (b << 5)) & 0xFF for b in data)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "credits.rtf"), "rb") as f:
        credits = f.read()
    resbitmaps.write_files(out, {
        "logo.bmp": resbitmaps.bmp24(logo()),
        "startup_buttons.bmp": resbitmaps.bmp24(resbitmaps.side_by_side([button(k) for k in range(5)])),
        "tip_bulb.bmp": resbitmaps.bmp24(bulb()),
        "credits.bin": scrambled(credits),
    })


if __name__ == "__main__":
    main()
