"""Draws the outline view's two picture strips:

markers.bmp (bitmap 201): eleven 12 x 12 cells: no subpoints, collapsed
(plus), expanded (minus); the same highlighted; the same pressed; the item
marker and the item marker pressed.

icons.bmp (bitmap 280): nine 16 x 16 slide-content icons (sound, slide
transition, OLE object, drawn shapes, chart, text, movie, actor, MCI
script), then the slide icon at x 144 and the pressed slide icon at x 161,
each 17 x 14, on light grey (192, 192, 192), the button face.

Run from the repository root: python3 authoring/outline/resources/make_outline_pictures.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
FACE = (192, 192, 192)
NAVY = (0, 0, 128)
BLUE = (0, 0, 255)
YELLOW = (255, 255, 0)
RED = (255, 0, 0)
GREEN = (0, 128, 0)


def rect(pixels, x0, y0, x1, y1, colour, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                pixels[y][x] = colour
            elif fill is not None:
                pixels[y][x] = fill


def hline(pixels, x0, x1, y, colour):
    for x in range(x0, x1 + 1):
        pixels[y][x] = colour


def vline(pixels, x, y0, y1, colour):
    for y in range(y0, y1 + 1):
        pixels[y][x] = colour


def marker(kind, state):
    """kind 0 none, 1 plus, 2 minus, 3 item; state 0 plain, 1 highlighted, 2 pressed."""
    cell = resbitmaps.canvas(12, 12, WHITE)
    ink = BLUE if state == 1 else BLACK
    paper = (255, 255, 192) if state == 1 else GREY if state == 2 else WHITE
    if kind == 0:
        rect(cell, 4, 4, 7, 7, ink, ink)
    elif kind in (1, 2):
        rect(cell, 1, 1, 10, 10, ink, paper)
        hline(cell, 3, 8, 5, ink)
        hline(cell, 3, 8, 6, ink)
        if kind == 1:
            vline(cell, 5, 3, 8, ink)
            vline(cell, 6, 3, 8, ink)
    else:
        rect(cell, 1, 1, 10, 10, BLACK, GREY if state == 2 else (224, 224, 224))
        hline(cell, 3, 8, 3, NAVY)
        vline(cell, 5, 3, 8, NAVY)
        vline(cell, 6, 3, 8, NAVY)
    return cell


def icon(index):
    cell = resbitmaps.canvas(16, 16, FACE)
    if index == 0:  # sound: a note
        vline(cell, 9, 3, 11, BLACK)
        hline(cell, 9, 12, 3, BLACK)
        vline(cell, 12, 3, 5, BLACK)
        rect(cell, 5, 10, 9, 13, BLACK, BLACK)
    elif index == 1:  # slide transition: an arrow between two pages
        rect(cell, 1, 3, 6, 12, BLACK, WHITE)
        rect(cell, 9, 3, 14, 12, BLACK, BLUE)
        hline(cell, 4, 11, 7, RED)
        vline(cell, 10, 6, 8, RED)
    elif index == 2:  # OLE object: two linked boxes
        rect(cell, 1, 1, 9, 8, BLACK, WHITE)
        rect(cell, 6, 6, 14, 14, BLACK, YELLOW)
    elif index == 3:  # drawn shapes: a square and a triangle
        rect(cell, 1, 7, 7, 13, BLACK, RED)
        for i in range(7):
            hline(cell, 11 - i // 2, 11 + i // 2, 2 + i, BLUE)
    elif index == 4:  # chart: bars
        for n, (x, top) in enumerate(((2, 8), (6, 4), (10, 6))):
            rect(cell, x, top, x + 2, 13, BLACK, (RED, GREEN, BLUE)[n])
        hline(cell, 1, 14, 14, BLACK)
    elif index == 5:  # text: lines under a capital
        hline(cell, 3, 12, 2, BLACK)
        vline(cell, 7, 2, 8, BLACK)
        vline(cell, 8, 2, 8, BLACK)
        for y in (10, 12, 14):
            hline(cell, 2, 13, y, NAVY)
    elif index == 6:  # movie: a film strip
        rect(cell, 2, 1, 13, 14, BLACK, GREY)
        for y in range(2, 14, 3):
            cell[y][3] = WHITE
            cell[y][12] = WHITE
        rect(cell, 5, 4, 10, 11, BLACK, (128, 192, 255))
    elif index == 7:  # actor: a figure
        rect(cell, 6, 1, 9, 4, BLACK, YELLOW)
        vline(cell, 7, 5, 10, BLACK)
        vline(cell, 8, 5, 10, BLACK)
        hline(cell, 4, 11, 7, BLACK)
        vline(cell, 6, 11, 14, BLACK)
        vline(cell, 9, 11, 14, BLACK)
    else:  # MCI script: a page of lines with a folded corner
        rect(cell, 3, 1, 12, 14, BLACK, WHITE)
        for y in (4, 6, 8, 10, 12):
            hline(cell, 5, 10, y, GREEN)
    return cell


def slide_icon(pressed):
    cell = resbitmaps.canvas(17, 14, FACE)
    rect(cell, 0, 0, 16, 13, BLACK, GREY if pressed else WHITE)
    rect(cell, 2, 2, 14, 4, NAVY, NAVY)
    for y in (7, 9, 11):
        hline(cell, 4, 12, y, BLACK)
    return cell


def side_by_side(cells, height, fill):
    rows = []
    for y in range(height):
        row = []
        for cell in cells:
            row += cell[y] if y < len(cell) else [fill] * len(cell[0])
        rows.append(row)
    return rows


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    markers = [marker(kind, state) for state in range(3) for kind in range(3)]
    markers += [marker(3, 0), marker(3, 2)]
    with open(os.path.join(here, "markers.bmp"), "wb") as f:
        f.write(resbitmaps.bmp24(side_by_side(markers, 12, WHITE)))
    # The slide icons stand at 144 and 161 (one column apart from the content icons' last).
    strip = [icon(i) for i in range(9)] + [slide_icon(False), slide_icon(True)]
    with open(os.path.join(here, "icons.bmp"), "wb") as f:
        f.write(resbitmaps.bmp24(side_by_side(strip, 16, FACE)))


if __name__ == "__main__":
    main()
