#!/usr/bin/env python3
"""Writes the slide editor's own cursors, shown while items are dragged:

  move.cur    512: the arrow over a moved box;
  copy.cur    508: the same with a plus, the keypad's plus key held;
  unlink.cur  511: the same with a minus, the keypad's minus key held.

'#' black, '.' white, ' ' transparent; the hot spot is the 'o' (black).
Usage: make_editor_cursors.py [output folder]
(default authoring/program/resources/cursors)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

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
    rows = resbitmaps.arrow_canvas(BOX)
    if badge:
        resbitmaps.lay_over(rows, badge, 20, len(rows) - len(badge) - 1)
    return resbitmaps.cursor_text(rows)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "authoring", "program", "resources", "cursors")
    badges = {"move.cur": None, "copy.cur": PLUS, "unlink.cur": MINUS}
    resbitmaps.write_files(out, {name: resbitmaps.cursor(picture(badge)) for name, badge in badges.items()})


if __name__ == "__main__":
    main()
