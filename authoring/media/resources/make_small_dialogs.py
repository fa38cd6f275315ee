"""Draws the pictures of the Reapply dialog and the Flip Actor page:
flip_horizontal.bmp and flip_vertical.bmp, each two 64 x 64 pictures side
by side on light grey (192, 192, 192), which the buttons show through: the
actor as it is, then the actor flipped; reapply.ico, the dialog's 32 x 32
sign.

Run from the repository root: python3 authoring/media/resources/make_small_dialogs.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

SIZE = 64
GREY = (192, 192, 192)
BODY = (0, 96, 176)
FACE = (255, 208, 96)
DARK = (0, 0, 0)


def actor():
    """A walking figure facing right, with its head up: what a flip turns."""
    pixels = [[GREY] * SIZE for _ in range(SIZE)]

    def disc(cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    pixels[y][x] = colour

    def block(left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                pixels[y][x] = colour

    disc(30, 12, 8, FACE)
    block(36, 10, 42, 14, DARK)  # the nose shows which way it faces
    block(24, 21, 37, 42, BODY)
    block(37, 24, 50, 29, BODY)  # the arm points forward
    block(24, 42, 29, 58, DARK)
    block(32, 42, 37, 52, DARK)
    block(37, 50, 46, 55, DARK)  # the front foot steps ahead
    return pixels


def mirrored(pixels):
    return [list(reversed(row)) for row in pixels]


def upside_down(pixels):
    return [list(row) for row in reversed(pixels)]


def sign():
    """A yellow disc with a dark exclamation mark."""
    pixels = [[GREY] * 32 for _ in range(32)]
    for y in range(32):
        for x in range(32):
            if (x - 15.5) ** 2 + (y - 15.5) ** 2 <= 14.5 ** 2:
                pixels[y][x] = (255, 224, 64)
    for y in range(6, 20):
        for x in range(14, 18):
            pixels[y][x] = DARK
    for y in range(22, 26):
        for x in range(14, 18):
            pixels[y][x] = DARK
    return pixels


if __name__ == "__main__":
    picture = actor()
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "flip_horizontal.bmp": resbitmaps.bmp24(resbitmaps.side_by_side([picture, mirrored(picture)])),
        "flip_vertical.bmp": resbitmaps.bmp24(resbitmaps.side_by_side([picture, upside_down(picture)])),
        "reapply.ico": resbitmaps.icon24(sign()),
    })
