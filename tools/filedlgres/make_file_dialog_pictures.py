#!/usr/bin/env python3
"""Draws the pictures of the open and save dialogs' shell toolbar:

  shell_tools.bmp  "FILEDLG_TOOLS": two 16 x 16 pictures side by side, in
                   the order of the bar's buttons: up one level (a folder
                   with an arrow up and out of it), create new folder (a
                   folder with a spark).

Drawn as ASCII art in the 16-colour system palette of tools/buttonart.py on
grey 192, the button face; the 15 rows of each picture get a blank row
below, so the pictures are as high as the bars' other 16 x 16 pictures.

    python3 tools/filedlgres/make_file_dialog_pictures.py platform/user/commdlg
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402
from buttonart import COLOURS, picture  # noqa: E402

UP_ONE_LEVEL = """
................
................
...ooooo........
..owyyyyo.......
..oooooooooooo..
..owwwwwwwwwyo..
..owyyy#yyyyyo..
..owyy###yyyyo..
..owy#####yyyo..
..owyyy#yyyyyo..
..owyyy#yyyyyo..
..owyyy####yyo..
..owyyyyyyyyyo..
..oooooooooooo..
................
"""
NEW_FOLDER = """
............#...
..........#.#.#.
...........#y#..
.........##yyy##
...........#y#..
..ooooo...#.#.#.
.owyyyyo....#...
.oooooooooooo...
.owwwwwwwwwyo...
.owyyyyyyyyyo...
.owyyyyyyyyyo...
.owyyyyyyyyyo...
.owyyyyyyyyyo...
.oooooooooooo...
................
"""


def tall(art):
    """The picture of `art` with a blank row below: 16 x 16."""
    return picture(art) + [[COLOURS["."]] * 16]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    pictures = resbitmaps.side_by_side([tall(UP_ONE_LEVEL), tall(NEW_FOLDER)])
    resbitmaps.write_files(out, {"shell_tools.bmp": resbitmaps.bmp24(pictures)})


if __name__ == "__main__":
    main()
