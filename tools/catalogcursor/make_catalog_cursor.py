#!/usr/bin/env python3
"""Writes the object catalog's drop cursor (4122), shown while a thumbnail
is dragged over the catalog bar or the model view: the arrow over a small
solid cube, the object that is carried.

'#' black, '.' white, ' ' transparent; the hot spot is the 'o' (black).
Usage: make_catalog_cursor.py [output folder]
(default modeler3d/shell/app/cursors)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

# A cube seen from above and the front, below and right of the arrow.
CUBE = [
    "    ########",
    "   #......##",
    "  #......#.#",
    " ########..#",
    " #......#..#",
    " #......#..#",
    " #......#.# ",
    " #......##  ",
    " ########   ",
]


def picture():
    rows = resbitmaps.arrow_canvas([""] * len(CUBE))
    resbitmaps.lay_over(rows, CUBE, 8, len(rows) - len(CUBE))
    return resbitmaps.cursor_text(rows)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "modeler3d", "shell", "app", "cursors")
    resbitmaps.write_files(out, {"catalog_drop.cur": resbitmaps.cursor(picture())})


if __name__ == "__main__":
    main()
