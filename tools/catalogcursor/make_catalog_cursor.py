#!/usr/bin/env python3
"""Writes the object catalog's drop cursor (4122), shown while a thumbnail
is dragged over the catalog bar or the model view: the arrow over a small
solid cube, the object that is carried.

'#' black, '.' white, ' ' transparent; the hot spot is the 'o' (black).
Usage: make_catalog_cursor.py [output folder]
(default modeler3d/shell/app/cursors)."""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

ARROW = """
o
##
#.#
#..#
#...#
#....#
#.....#
#......#
#.......#
#........#
#.....####
#..#..#
#.# #..#
##  #..#
#    #..#
     #..#
      ##
"""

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
    rows = [list(r) for r in ARROW.strip("\n").split("\n")]
    width = 32
    rows += [[] for _ in range(len(CUBE))]
    rows = [r + [" "] * (width - len(r)) for r in rows]
    top = len(rows) - len(CUBE)
    for dy, line in enumerate(CUBE):
        for dx, c in enumerate(line):
            if c != " ":
                rows[top + dy][8 + dx] = c
    return "\n".join("".join(r).rstrip() for r in rows)


def cursor(text):
    # The engine's cursor writer makes every monochrome cursor of the suite.
    path = os.path.join(ROOT, "engine", "resources", "cursors", "make_cursors.py")
    spec = importlib.util.spec_from_file_location("make_cursors", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.cursor(text)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "modeler3d", "shell", "app", "cursors")
    with open(os.path.join(out, "catalog_drop.cur"), "wb") as f:
        f.write(cursor(picture()))


if __name__ == "__main__":
    main()
