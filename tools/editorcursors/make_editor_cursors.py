#!/usr/bin/env python3
"""Writes the slide editor's own cursors, shown while items are dragged:

  move.cur    512: the arrow over a moved box;
  copy.cur    508: the same with a plus, the keypad's plus key held;
  unlink.cur  511: the same with a minus, the keypad's minus key held.

'#' black, '.' white, ' ' transparent; the hot spot is the 'o' (black).
Usage: make_editor_cursors.py [output folder]
(default authoring/app/resources/cursors)."""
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

# A dashed box below the arrow: the items that move.
BOX = [
    "     # # # # # # #",
    "                  ",
    "     #           #",
    "                  ",
    "     #           #",
    "                  ",
    "     #           #",
    "                  ",
    "     # # # # # # #",
]

PLUS = [
    "   ###   ",
    "   #.#   ",
    "####.####",
    "#.......#",
    "####.####",
    "   #.#   ",
    "   ###   ",
]

MINUS = [
    "#########",
    "#.......#",
    "#########",
]


def picture(badge):
    rows = [list(r) for r in ARROW.strip("\n").split("\n")]
    rows += [list(r) for r in BOX]
    width = 32
    rows = [r + [" "] * (width - len(r)) for r in rows]
    if badge:
        top = len(rows) - len(badge) - 1
        for dy, line in enumerate(badge):
            for dx, c in enumerate(line):
                if c != " ":
                    rows[top + dy][20 + dx] = c
    return "\n".join("".join(r).rstrip() for r in rows)


def cursor(text):
    # The engine's cursor writer makes every monochrome cursor of the suite.
    path = os.path.join(ROOT, "engine", "resources", "cursors", "make_cursors.py")
    spec = importlib.util.spec_from_file_location("make_cursors", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.cursor(text)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "authoring", "app", "resources", "cursors")
    for name, badge in (("move.cur", None), ("copy.cur", PLUS), ("unlink.cur", MINUS)):
        with open(os.path.join(out, name), "wb") as f:
            f.write(cursor(picture(badge)))


if __name__ == "__main__":
    main()
