#!/usr/bin/env python3
"""Writes the Rotate tool's cursors:

  rotate.cur         1050: a circling arrow, shown over the view;
  rotate_handle.cur  7006: a double arrow pointing left and right, shown
                     over an axis handle, which is dragged that way.

'#' black, '.' white, ' ' transparent; the hot spot is the 'o' (black),
in the middle of each picture.
Usage: make_rotate_cursors.py [output folder]
(default modeler3d/tools/res)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

SIZE = 32
CENTRE = 15


def blank():
    return [[" "] * SIZE for _ in range(SIZE)]


def outline(rows):
    """Every white pixel gets a black border where it meets the transparent."""
    out = [row[:] for row in rows]
    for y in range(SIZE):
        for x in range(SIZE):
            if rows[y][x] != ".":
                continue
            for dy in (-1, 0, 1):
                for dx in (-1, 0, 1):
                    nx, ny = x + dx, y + dy
                    if 0 <= nx < SIZE and 0 <= ny < SIZE and rows[ny][nx] == " ":
                        out[ny][nx] = "#"
    return out


def rotate_picture():
    rows = blank()
    # Three quarters of a ring, radius 8, two pixels wide, open at the top right.
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - CENTRE, y - CENTRE
            r = math.hypot(dx, dy)
            angle = math.degrees(math.atan2(-dy, dx)) % 360
            if 7.0 <= r < 9.0 and not (10 <= angle <= 80):
                rows[y][x] = "."
    # The arrowhead at the open end, pointing up and to the right.
    head = [
        "......",
        " .....",
        "  ....",
        "   ...",
        "  ....",
        " .. ..",
    ]
    resbitmaps.lay_over(rows, head, CENTRE + 3, CENTRE - 10)
    rows = outline(rows)
    rows[CENTRE][CENTRE] = "o"
    return resbitmaps.cursor_text(rows)


def handle_picture():
    rows = blank()
    arrow = [
        "    #                   #    ",
        "   #.#                 #.#   ",
        "  #..#                 #..#  ",
        " #...###################...# ",
        "#...........................#",
        " #...###################...# ",
        "  #..#                 #..#  ",
        "   #.#                 #.#   ",
        "    #                   #    ",
    ]
    left = CENTRE - len(arrow[0]) // 2
    resbitmaps.lay_over(rows, arrow, left, CENTRE - len(arrow) // 2)
    rows[CENTRE][CENTRE] = "o"
    return resbitmaps.cursor_text(rows)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "modeler3d", "tools", "res")
    resbitmaps.write_files(out, {
        "rotate.cur": resbitmaps.cursor(rotate_picture()),
        "rotate_handle.cur": resbitmaps.cursor(handle_picture()),
    })


if __name__ == "__main__":
    main()
