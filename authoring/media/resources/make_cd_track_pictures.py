"""Draws the Define CD Track dialog's pictures on light grey (192, 192, 192):

- cd_transport.bmp: the transport toolbar's eight 16 x 15 images side by
  side (play, stop, previous track, back, forward, next track, pause while
  playing, eject);
- cd_mode.bmp: the "<>" button's two arrows, which switch between a range
  and a single track.

Run from the repository root: python3 authoring/media/resources/make_cd_track_pictures.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREY, BLACK = (192, 192, 192), (0, 0, 0)


def box(pixels, x0, y0, x1, y1, colour=BLACK):
    for y in range(max(y0, 0), min(y1, len(pixels))):
        for x in range(max(x0, 0), min(x1, len(pixels[0]))):
            pixels[y][x] = colour


def triangle(pixels, tip_x, middle_y, half, pointing_right):
    """A filled triangle of height 2 * half + 1, its tip at (tip_x, middle_y)."""
    for i in range(half + 1):
        x = tip_x - i if pointing_right else tip_x + i
        box(pixels, x, middle_y - i, x + 1, middle_y + i + 1)


def picture(draw):
    p = resbitmaps.canvas(16, 15, GREY)
    draw(p)
    return p


def play(p):
    triangle(p, 11, 7, 5, True)


def stop(p):
    box(p, 4, 3, 12, 11)


def previous_track(p):
    box(p, 3, 3, 5, 12)
    triangle(p, 5, 7, 4, False)
    triangle(p, 10, 7, 4, False)


def back(p):
    triangle(p, 3, 7, 4, False)
    triangle(p, 8, 7, 4, False)


def forward(p):
    triangle(p, 7, 7, 4, True)
    triangle(p, 12, 7, 4, True)


def next_track(p):
    triangle(p, 5, 7, 4, True)
    triangle(p, 10, 7, 4, True)
    box(p, 11, 3, 13, 12)


def pause(p):
    box(p, 4, 3, 7, 12)
    box(p, 9, 3, 12, 12)


def eject(p):
    for i in range(5):
        box(p, 8 - i - 1, 3 + i, 8 + i + 1, 4 + i)
    box(p, 3, 10, 13, 12)


def mode():
    p = resbitmaps.canvas(20, 11, GREY)
    triangle(p, 2, 5, 4, False)
    box(p, 6, 5, 14, 6)
    triangle(p, 17, 5, 4, True)
    return p


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "cd_transport.bmp": resbitmaps.bmp24(resbitmaps.side_by_side(
            [picture(d) for d in (play, stop, previous_track, back, forward, next_track, pause, eject)])),
        "cd_mode.bmp": resbitmaps.bmp24(mode()),
    })
