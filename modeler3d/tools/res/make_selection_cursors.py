#!/usr/bin/env python3
"""Writes the Selection tool's cursors: the arrow with a badge beside it,
a four-way cross inside the selection, a diagonal double arrow over a scale
handle, and a double arrow running into the screen while moving in depth."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

MOVE = [
    "     #     ",
    "    #.#    ",
    "   #...#   ",
    "    #.#    ",
    " #  #.#  # ",
    "#.###.###.#",
    "#.........#",
    "#.###.###.#",
    " #  #.#  # ",
    "    #.#    ",
    "   #...#   ",
    "    #.#    ",
    "     #     ",
]

SCALE = [
    "#####      ",
    "#...#      ",
    "#..#       ",
    "#.#.#      ",
    "## #.#     ",
    "    #.#    ",
    "     #.# ##",
    "      #.#.#",
    "       #..#",
    "      #...#",
    "      #####",
]

# Far (small head) to near (large head).
DEPTH = [
    "    #    ",
    "   #.#   ",
    "  #...#  ",
    "   #.#   ",
    "   #.#   ",
    "   #.#   ",
    "   #.#   ",
    "####.####",
    " #.....# ",
    "  #...#  ",
    "   #.#   ",
    "    #    ",
]


def badged(badge):
    rows = resbitmaps.arrow_canvas([])
    rows += [[" "] * 32 for _ in range(32 - len(rows))]
    resbitmaps.lay_over(rows, badge, 14, 12)
    return resbitmaps.cursor(resbitmaps.cursor_text(rows))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    resbitmaps.write_files(out, {"selection_move.cur": badged(MOVE), "selection_scale.cur": badged(SCALE),
                                 "selection_depth.cur": badged(DEPTH)})
