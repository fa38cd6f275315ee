#!/usr/bin/env python3
"""Draws the text wizard's bitmaps:

  roadmap.bmp       4157: the road map, 110 x 250: a black ground, a light
                    grey line from a green square at the top left through
                    four grey boxes (one a step) to a red square at the
                    bottom left; the page draws the labels and its buttons
                    over it;
  help.bmp          4198: the Help button's "?", 16 x 15 on the button grey;
  bold.bmp ... align_centre.bmp  4148-4156: the Enter Text page's 16 x 15
                    toggles: Bold, Italic, align left, place in the middle,
                    align right, place at the top, place at the bottom,
                    centre.

The start picture (4169) is a render of the program's own text: see
tools/torvexsamples --wizard-start.
Usage: make_wizard_resources.py [output folder]  (default modeler3d/wizards/res)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

BLACK, GREY, LIGHT, GREEN, RED, FACE, BLUE = (0, 0, 0), (128, 128, 128), (192, 192, 192), (0, 255, 0), \
    (255, 0, 0), (192, 192, 192), (0, 0, 128)


def fill(picture, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            picture[y][x] = colour


def frame(picture, left, top, right, bottom, colour):
    for x in range(left, right):
        picture[top][x] = picture[bottom - 1][x] = colour
    for y in range(top, bottom):
        picture[y][left] = picture[y][right - 1] = colour


def road_map():
    picture = resbitmaps.canvas(110, 250, BLACK)
    # The line down the left joins the start, the four steps and the finish.
    fill(picture, 7, 12, 10, 240, LIGHT)
    fill(picture, 0, 2, 17, 20, GREEN)
    for top in (36, 84, 132, 180):
        fill(picture, 10, top + 13, 19, top + 16, LIGHT)
        frame(picture, 16, top, 108, top + 36, GREY)
    fill(picture, 0, 230, 17, 248, RED)
    return picture


def toggle(art):
    colours = {".": FACE, "#": BLACK, "b": BLUE}
    rows = [line.ljust(16, ".")[:16] for line in art.strip("\n").splitlines()]
    rows += ["." * 16] * (15 - len(rows))
    return [[colours[c] for c in row] for row in rows[:15]]


HELP = """
................
.....#####......
....##...##.....
....##...##.....
.........##.....
........##......
.......##.......
......##........
......##........
................
......##........
......##........
"""

BOLD = """
................
................
...#######......
....##...##.....
....##...##.....
....######......
....##...##.....
....##...##.....
....##...##.....
...#######......
"""

ITALIC = """
................
................
.......####.....
........##......
.......##.......
.......##.......
......##........
......##........
.....##.........
....####........
"""


def lines(kind):
    # Three lines of text against an edge or about the middle, or a block
    # of three lines at the top, middle or bottom of a frame.
    picture = [["."] * 16 for _ in range(15)]
    if kind in ("left", "centre", "right"):
        for i, length in enumerate((11, 7, 9, 5)):
            y = 2 + i * 3
            start = {"left": 2, "right": 14 - length, "centre": 8 - length // 2}[kind]
            for x in range(start, start + length):
                picture[y][x] = "b"
    else:
        for x in range(1, 15):
            picture[1][x] = picture[13][x] = "#"
        for y in range(1, 14):
            picture[y][1] = picture[y][14] = "#"
        first = {"top": 3, "middle": 5, "bottom": 7}[kind]
        for i in range(3):
            for x in range(4, 12 - 2 * (i % 2)):
                picture[first + 2 * i][x] = "b"
    return toggle("\n".join("".join(row) for row in picture))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "modeler3d", "wizards", "res")
    os.makedirs(folder, exist_ok=True)
    resbitmaps.write_files(folder, {
        "roadmap.bmp": resbitmaps.bmp24(road_map()),
        "help.bmp": resbitmaps.bmp24(toggle(HELP)),
        "bold.bmp": resbitmaps.bmp24(toggle(BOLD)),
        "italic.bmp": resbitmaps.bmp24(toggle(ITALIC)),
        "align_left.bmp": resbitmaps.bmp24(lines("left")),
        "align_centre.bmp": resbitmaps.bmp24(lines("centre")),
        "align_right.bmp": resbitmaps.bmp24(lines("right")),
        "place_top.bmp": resbitmaps.bmp24(lines("top")),
        "place_middle.bmp": resbitmaps.bmp24(lines("middle")),
        "place_bottom.bmp": resbitmaps.bmp24(lines("bottom")),
    })


if __name__ == "__main__":
    main()
