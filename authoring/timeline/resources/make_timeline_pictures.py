"""Draws the Timeline's pictures on light grey (192, 192, 192):

- toolbar.bmp: the view's seven 16 x 15 toolbar buttons side by side (Insert
  Time, Remove Time, Add Marker, Distribute, Zoom In, Zoom Out, Preview);
- distribute.bmp: the twenty 26 x 24 buttons of Distribute Timelines, each
  three bars laid out as its distribution places three items' effects.

Run from the repository root: python3 authoring/timeline/resources/make_timeline_pictures.py"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREY, BLACK, WHITE = (192, 192, 192), (0, 0, 0), (255, 255, 255)
BLUE, CYAN, RED, NAVY = (0, 0, 255), (0, 255, 255), (255, 0, 0), (0, 0, 128)


def canvas(width, height):
    return [[GREY] * width for _ in range(height)]


def box(pixels, x0, y0, x1, y1, colour):
    for y in range(max(y0, 0), min(y1, len(pixels))):
        for x in range(max(x0, 0), min(x1, len(pixels[0]))):
            pixels[y][x] = colour


def bar(pixels, y, x0, x1):
    """A timeline bar: blue body with a black outline, two rows high plus the line."""
    box(pixels, x0, y, x1, y + 4, BLACK)
    box(pixels, x0 + 1, y + 1, x1 - 1, y + 3, BLUE)


def toolbar():
    pictures = []
    # Insert Time: a bar split by a wedge opening downwards.
    p = canvas(16, 15)
    bar(p, 9, 1, 15)
    box(p, 7, 2, 9, 13, RED)
    box(p, 5, 2, 11, 4, RED)
    pictures.append(p)
    # Remove Time: a bar with a red cut taken out.
    p = canvas(16, 15)
    bar(p, 9, 1, 15)
    box(p, 6, 8, 10, 14, GREY)
    box(p, 4, 3, 12, 5, RED)
    pictures.append(p)
    # Add Marker: the marker's triangle over a bar.
    p = canvas(16, 15)
    bar(p, 10, 1, 15)
    for row in range(5):
        box(p, 3 + row, 2 + row, 13 - row, 3 + row, BLACK)
    box(p, 7, 7, 9, 10, BLACK)
    pictures.append(p)
    # Distribute: three staggered bars.
    p = canvas(16, 15)
    for i in range(3):
        bar(p, 1 + 5 * i, 1 + 4 * i, 8 + 4 * i)
    pictures.append(p)
    # Zoom In and Zoom Out: a lens with plus or minus.
    for plus in (True, False):
        p = canvas(16, 15)
        for y in range(11):
            for x in range(11):
                d = math.hypot(x - 5, y - 5)
                if 3.6 <= d <= 5.0:
                    p[y][x] = BLACK
        box(p, 3, 5, 8, 6, BLACK)
        if plus:
            box(p, 5, 3, 6, 8, BLACK)
        for k in range(5):
            box(p, 9 + k, 9 + k, 11 + k, 10 + k, BLACK)
        pictures.append(p)
    # Preview: a small slide with a picture in it.
    p = canvas(16, 15)
    box(p, 1, 2, 15, 13, BLACK)
    box(p, 2, 3, 14, 12, WHITE)
    box(p, 4, 5, 9, 10, CYAN)
    box(p, 9, 7, 12, 10, NAVY)
    pictures.append(p)
    return resbitmaps.side_by_side(pictures)


# Command 102 + c: (mode, ratio, reverse), as the dialog distributes.
STAGGER = [0.25, 1, 4 / 3, 2, 4]
BUTTONS = [(1, r, False) for r in STAGGER] + [(1, r, True) for r in STAGGER] + [
    (2, 1, False), (3, 1, False), (2, 2, False), (3, 2, False), (4, 1, False),
    (2, 1, True), (3, 1, True), (2, 2, True), (3, 2, True), (4, 1, True)]


def spans(mode, ratio, reverse, count=3, c=0, b=22):
    span = b - c
    if mode == 4:
        span //= 2
    n = count - 1
    e = span / (ratio + n)
    length = ratio * e
    offset = n * e if reverse else 0
    out = []
    for _ in range(count):
        r = int(math.floor(offset + 0.5))
        if mode == 2:
            out.append((c + r, b))
        elif mode == 3:
            out.append((c, b - r))
        elif mode == 4:
            out.append((c + r, b - r))
        else:
            out.append((c + r, c + r + int(math.floor(length + 0.5))))
        offset += -e if reverse else e
    return out


def distribute():
    pictures = []
    for mode, ratio, reverse in BUTTONS:
        p = canvas(26, 24)
        for i, (a, b) in enumerate(spans(mode, ratio, reverse)):
            bar(p, 3 + 7 * i, 2 + a, 2 + max(b, a + 2))
        pictures.append(p)
    return resbitmaps.side_by_side(pictures)


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "toolbar.bmp": resbitmaps.bmp24(toolbar()),
        "distribute.bmp": resbitmaps.bmp24(distribute()),
    })
