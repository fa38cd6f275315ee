"""Draws the resources pane's pictures on light grey (192, 192, 192):

- resource_toolbar.bmp: the toolbar's ten 16 x 15 buttons side by side (New,
  Import, Edit, Replace, Remove, Large Icons, Details, Preview List, Play,
  Stop);
- resource_kinds.bmp: the list's six 16 x 16 small images (picture, sound,
  movie, animation, MCI script, other);
- large_icon.bmp: the template chooser's 16 x 16 Large Icon button, the
  pane's Large Icons picture.

Run from the repository root: python3 authoring/media/resources/make_resource_pane_pictures.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREY, BLACK, WHITE = (192, 192, 192), (0, 0, 0), (255, 255, 255)
NAVY, GREEN, DARK, RED, YELLOW, TEAL = (0, 0, 128), (0, 128, 0), (128, 128, 128), (192, 0, 0), (255, 255, 0), (0, 128, 128)


def box(pixels, x0, y0, x1, y1, colour):
    for y in range(max(y0, 0), min(y1, len(pixels))):
        for x in range(max(x0, 0), min(x1, len(pixels[0]))):
            pixels[y][x] = colour


def frame(pixels, x0, y0, x1, y1, colour):
    box(pixels, x0, y0, x1, y0 + 1, colour)
    box(pixels, x0, y1 - 1, x1, y1, colour)
    box(pixels, x0, y0, x0 + 1, y1, colour)
    box(pixels, x1 - 1, y0, x1, y1, colour)


def page(height=15):
    p = resbitmaps.canvas(16, height, GREY)
    box(p, 3, 1, 13, height - 1, WHITE)
    frame(p, 3, 1, 13, height - 1, BLACK)
    return p


def new():
    p = page()
    box(p, 6, 4, 10, 5, NAVY)
    box(p, 6, 7, 11, 8, NAVY)
    box(p, 10, 0, 15, 5, YELLOW)
    return p


def import_():
    p = page()
    box(p, 5, 6, 11, 8, GREEN)
    box(p, 9, 4, 10, 10, GREEN)
    box(p, 10, 5, 11, 9, GREEN)
    return p


def edit():
    p = page()
    for i in range(8):
        box(p, 5 + i, 11 - i, 7 + i, 12 - i, RED)
    return p


def replace():
    p = resbitmaps.canvas(16, 15, GREY)
    box(p, 1, 2, 8, 9, NAVY)
    box(p, 8, 6, 15, 13, TEAL)
    frame(p, 8, 6, 15, 13, BLACK)
    return p


def remove():
    p = resbitmaps.canvas(16, 15, GREY)
    for i in range(10):
        box(p, 3 + i, 2 + i, 5 + i, 3 + i, RED)
        box(p, 12 - i, 2 + i, 14 - i, 3 + i, RED)
    return p


def icons():
    p = resbitmaps.canvas(16, 15, GREY)
    for x, y in ((1, 1), (9, 1), (1, 8), (9, 8)):
        box(p, x, y, x + 6, y + 6, NAVY)
    return p


def details():
    p = resbitmaps.canvas(16, 15, GREY)
    for y in (2, 6, 10):
        box(p, 1, y, 4, y + 3, NAVY)
        box(p, 6, y + 1, 15, y + 2, BLACK)
    return p


def preview_list():
    p = resbitmaps.canvas(16, 15, GREY)
    for y in (2, 6, 10):
        box(p, 1, y + 1, 6, y + 2, BLACK)
    box(p, 8, 2, 15, 13, WHITE)
    frame(p, 8, 2, 15, 13, BLACK)
    box(p, 10, 5, 13, 10, TEAL)
    return p


def play():
    p = resbitmaps.canvas(16, 15, GREY)
    for i in range(6):
        box(p, 5 + i, 2 + i, 6 + i, 13 - i, GREEN)
    return p


def stop():
    p = resbitmaps.canvas(16, 15, GREY)
    box(p, 4, 3, 12, 11, RED)
    return p


def small(kind):
    p = resbitmaps.canvas(16, 16, GREY)
    if kind == 0:  # picture: a landscape in a frame
        box(p, 1, 2, 15, 14, WHITE)
        frame(p, 1, 2, 15, 14, BLACK)
        box(p, 2, 9, 14, 13, GREEN)
        box(p, 10, 4, 13, 7, YELLOW)
    elif kind == 1:  # sound: a note
        box(p, 9, 2, 11, 11, BLACK)
        box(p, 11, 2, 14, 4, BLACK)
        box(p, 5, 10, 10, 14, BLACK)
    elif kind == 2:  # movie: a film strip
        box(p, 2, 2, 14, 14, BLACK)
        for y in (3, 6, 9, 12):
            box(p, 3, y, 4, y + 1, WHITE)
            box(p, 12, y, 13, y + 1, WHITE)
        box(p, 5, 4, 11, 12, TEAL)
    elif kind == 3:  # animation: two figures, one behind the other
        box(p, 2, 3, 8, 11, DARK)
        box(p, 7, 6, 14, 14, NAVY)
    elif kind == 4:  # MCI script: lines of a page
        box(p, 3, 1, 13, 15, WHITE)
        frame(p, 3, 1, 13, 15, BLACK)
        for y in (4, 7, 10):
            box(p, 5, y, 11, y + 1, NAVY)
    else:  # anything else: a question mark's dot and hook
        box(p, 5, 3, 11, 5, NAVY)
        box(p, 9, 5, 11, 8, NAVY)
        box(p, 7, 8, 9, 10, NAVY)
        box(p, 7, 12, 9, 14, NAVY)
    return p


def large_icon():
    """The template chooser's Large Icon button: the four squares, 16 pixels high."""
    return icons() + [[GREY] * 16]


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "resource_toolbar.bmp": resbitmaps.bmp24(resbitmaps.side_by_side(
            [new(), import_(), edit(), replace(), remove(), icons(), details(), preview_list(), play(), stop()])),
        "resource_kinds.bmp": resbitmaps.bmp24(resbitmaps.side_by_side([small(k) for k in range(6)])),
        "large_icon.bmp": resbitmaps.bmp24(large_icon()),
    })
