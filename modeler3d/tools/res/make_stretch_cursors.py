#!/usr/bin/env python3
"""Writes the Stretch tool's cursors: the arrow with a horizontal double
arrow between two bars beside it over an axis handle, and the arrow with a
plain double arrow elsewhere."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

HANDLE = [
    "##           ##",
    "#.#   # #   #.#",
    "#.#  #. .#  #.#",
    "#.# #.....# #.#",
    "#.##.......##.#",
    "#.# #.....# #.#",
    "#.#  #. .#  #.#",
    "#.#   # #   #.#",
    "##           ##",
]

PLAIN = [
    "   #     #   ",
    "  #.#   #.#  ",
    " #..#####..# ",
    "#...........#",
    " #..#####..# ",
    "  #.#   #.#  ",
    "   #     #   ",
]


def badged(badge):
    rows = resbitmaps.arrow_canvas([])
    rows += [[" "] * 32 for _ in range(32 - len(rows))]
    resbitmaps.lay_over(rows, badge, 14, 12)
    return resbitmaps.cursor(resbitmaps.cursor_text(rows))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    resbitmaps.write_files(out, {"stretch_handle.cur": badged(HANDLE), "stretch.cur": badged(PLAIN)})
