#!/usr/bin/env python3
"""Writes the tabbed view's bitmaps of the utility library:

  viewswitch.bmp      315: the view-switch buttons for a tab strip up to 16
                      pixels high, three 11 x 10 pictures side by side:
                      slide, outline, slide sorter;
  viewswitchhigh.bmp  316: the same three pictures at 14 x 13 for higher
                      strips;
  tabmarkers.bmp      292: the ruler's markers, eight 8 x 12 pictures side
                      by side, picture n at x = n * 8: 0 none, 1 left tab,
                      2 right tab, 3 center tab, 4 decimal tab, 5 left
                      indent, 6 first-line indent, 7 right indent.

Light grey (192, 192, 192), the button face, is transparent.
Usage: make_view_bar_resources.py [output folder]  (default util/resources)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

CLEAR = (192, 192, 192)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
SHADOW = (128, 128, 128)
BLUE = (0, 0, 128)


def blank(width, height):
    return [[CLEAR] * width for _ in range(height)]


def box(image, left, top, right, bottom, edge, fill=None):
    # The rectangle's outline in `edge` (right and bottom inclusive), its inside in `fill`.
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            border = y in (top, bottom) or x in (left, right)
            if border:
                image[y][x] = edge
            elif fill is not None:
                image[y][x] = fill


def line(image, x0, x1, y, colour):
    for x in range(x0, x1 + 1):
        image[y][x] = colour


def slide(width, height):
    # A page with a title bar and two lines of text.
    image = blank(width, height)
    box(image, 0, 0, width - 2, height - 2, BLACK, WHITE)
    line(image, 1, width - 1, height - 1, SHADOW)
    for y in range(1, height):
        image[y][width - 1] = SHADOW
    line(image, 2, width - 4, 2, BLUE)
    for y in range(4, height - 3, 2):
        line(image, 2, width - 5 - (y % 4), y, BLACK)
    return image


def outline(width, height):
    # Headings with indented lines under them.
    image = blank(width, height)
    y = 0
    level = 0
    while y < height:
        indent = 0 if level == 0 else 3
        image[y][indent] = BLUE
        line(image, indent + 2, width - 1 - (y % 3), y, BLACK)
        level = (level + 1) % 3
        y += 2 if level else 3
    return image


def sorter(width, height):
    # Four small pages in two rows.
    image = blank(width, height)
    pw, ph = (width - 1) // 2, (height - 1) // 2
    for row in range(2):
        for column in range(2):
            left, top = column * (pw + 1), row * (ph + 1)
            box(image, left, top, left + pw - 1, top + ph - 1, BLACK, WHITE)
            line(image, left + 1, left + pw - 2, top + 1, BLUE)
    return image


MARKERS = {
    # Tab stops hang from the text line in the lower half of the 8 x 12 box.
    1: ["..#.....", "..#.....", "..#.....", "..#.....", "..#####.", "..#####."],
    2: [".....#..", ".....#..", ".....#..", ".....#..", ".#####..", ".#####.."],
    3: ["...#....", "...#....", "...#....", "...#....", "#######.", "#######."],
    4: ["...#....", "...#....", "...#.#..", "...#....", "#######.", "#######."],
    # The indents: a wedge up, a wedge down, and a wedge up on the right.
    5: ["...#....", "..###...", ".#####..", "#######.", "#######.", "#######."],
    6: ["#######.", "#######.", ".#####..", "..###...", "...#....", "........"],
    7: ["...#....", "..###...", ".#####..", "#######.", "#######.", "........"],
}


def markers():
    pictures = []
    for kind in range(8):
        image = blank(8, 12)
        rows = MARKERS.get(kind, [])
        top = 0 if kind == 6 else 12 - len(rows)
        for dy, row in enumerate(rows):
            for x, c in enumerate(row):
                if c == "#":
                    image[top + dy][x] = BLACK
        pictures.append(image)
    return resbitmaps.side_by_side(pictures)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "util", "resources")
    files = {
        "viewswitch.bmp": resbitmaps.side_by_side([slide(11, 10), outline(11, 10), sorter(11, 10)]),
        "viewswitchhigh.bmp": resbitmaps.side_by_side([slide(14, 13), outline(14, 13), sorter(14, 13)]),
        "tabmarkers.bmp": markers(),
    }
    resbitmaps.write_files(out, {name: resbitmaps.bmp24(pixels) for name, pixels in files.items()})


if __name__ == "__main__":
    main()
