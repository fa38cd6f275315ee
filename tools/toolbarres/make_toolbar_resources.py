#!/usr/bin/env python3
"""Draws the main window's toolbar bitmaps of the utility library.

Each button image is 16 x 15 pixels, side by side in the order of the bar's
buttons (separators take no image; a combo box's place keeps a blank one).
Grey 192 is the button face, so the bars show on any system colour. Each
image is a short label in a small pixel font, in the colour of its group.

    python3 tools/toolbarres/make_toolbar_resources.py util/resources
"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

# A 3 x 5 pixel font, rows top to bottom, "#" set.
FONT = {
    "A": ["###", "#.#", "###", "#.#", "#.#"], "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": ["###", "#..", "#..", "#..", "###"], "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"], "F": ["###", "#..", "##.", "#..", "#.."],
    "G": ["###", "#..", "#.#", "#.#", "###"], "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"], "J": ["..#", "..#", "..#", "#.#", "###"],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"], "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#.#", "###", "###", "#.#", "#.#"], "N": ["##.", "#.#", "#.#", "#.#", "#.#"],
    "O": ["###", "#.#", "#.#", "#.#", "###"], "P": ["###", "#.#", "###", "#..", "#.."],
    "Q": ["###", "#.#", "#.#", "###", "..#"], "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": ["###", "#..", "###", "..#", "###"], "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"], "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#.#", "#.#", "###", "###", "#.#"], "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Y": ["#.#", "#.#", ".#.", ".#.", ".#."], "Z": ["###", "..#", ".#.", "#..", "###"],
    "0": ["###", "#.#", "#.#", "#.#", "###"], "1": [".#.", "##.", ".#.", ".#.", "###"],
    "2": ["###", "..#", "###", "#..", "###"], "3": ["###", "..#", ".##", "..#", "###"],
    "+": ["...", ".#.", "###", ".#.", "..."], "-": ["...", "...", "###", "...", "..."],
    "<": ["..#", ".#.", "#..", ".#.", "..#"], ">": ["#..", ".#.", "..#", ".#.", "#.."],
    "^": [".#.", "#.#", "...", "...", "..."], "v": ["...", "...", "...", "#.#", ".#."],
    "?": ["###", "..#", ".##", "...", ".#."], "=": ["...", "###", "...", "###", "..."],
    "/": ["..#", "..#", ".#.", "#..", "#.."], " ": ["...", "...", "...", "...", "..."],
}

GROUP = {
    "file": (0, 0, 128), "edit": (128, 0, 0), "view": (0, 96, 0), "tool": (0, 0, 0),
    "text": (96, 0, 96), "show": (0, 96, 128),
}

# The bars' images in order: (label, group); "" keeps a blank image.
BARS = {
    # Slide bar: slide list, zoom, the pane toggles, grid, magnification,
    # show, context help.
    385: [("", ""), ("", ""), ("RS", "view"), ("TL", "view"), ("TP", "view"), ("NT", "view"),
          ("LK", "view"), ("ST", "view"), ("GR", "view"), ("SN", "view"), ("MG", "view"),
          (">", "show"), ("?", "tool")],
    # Tools bar: select, path, print-master tool, the shapes and media tools,
    # the two drop buttons.
    202: [("<", "tool"), ("P", "tool"), ("PM", "tool"), ("T", "tool"), ("L", "tool"), ("R", "tool"),
          ("O", "tool"), ("B", "tool"), ("C", "tool"), ("I", "tool"), ("M", "tool"), ("S", "tool"),
          ("Z", "tool"), ("D1", "tool"), ("D2", "tool")],
    # Text bar: format, font and size lists, then the styles and alignments.
    219: [("", ""), ("", ""), ("", ""), ("B", "text"), ("I", "text"), ("U", "text"), ("AL", "text"),
          ("AC", "text"), ("AR", "text"), ("BU", "text"), ("NU", "text"), ("+", "text"), ("-", "text"),
          ("^", "text"), ("v", "text")],
    # Outline bar: style list, promote, demote, up, down, expand, expand all,
    # collapse, collapse all, slide preview.
    205: [("", ""), ("<", "text"), (">", "text"), ("^", "text"), ("v", "text"), ("+", "view"),
          ("++", "view"), ("-", "view"), ("--", "view"), ("PV", "view")],
    # Slide Sorter bar: two lists and a menu button, then its commands.
    272: [("", ""), ("", ""), ("", ""), ("TR", "show"), ("TM", "show"), ("HI", "show"), ("RH", "show"),
          ("SU", "view"), ("SD", "view")],
    # Standard bar: new, open, save, cut, copy, paste, undo, redo, print, show.
    200: [("N", "file"), ("O", "file"), ("S", "file"), ("X", "edit"), ("C", "edit"), ("P", "edit"),
          ("UN", "edit"), ("RE", "edit"), ("PR", "file"), (">", "show")],
}

FACE = (192, 192, 192)


def draw(label, colour):
    cell = [[FACE] * 16 for _ in range(15)]
    if not label:
        return cell
    scale = 2 if len(label) == 1 else 2
    width = len(label) * 3 * scale + (len(label) - 1)
    x0 = (16 - width) // 2
    y0 = (15 - 5 * scale) // 2
    for n, ch in enumerate(label):
        rows = FONT[ch]
        for r, row in enumerate(rows):
            for c, bit in enumerate(row):
                if bit != "#":
                    continue
                for dy in range(scale):
                    for dx in range(scale):
                        x = x0 + n * (3 * scale + 1) + c * scale + dx
                        y = y0 + r * scale + dy
                        if 0 <= x < 16 and 0 <= y < 15:
                            cell[y][x] = colour
    return cell


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    files = {}
    for bitmap, images in BARS.items():
        cells = [draw(label, GROUP.get(group, (0, 0, 0))) for label, group in images]
        files[f"toolbar{bitmap}.bmp"] = resbitmaps.bmp24(resbitmaps.side_by_side(cells))
    resbitmaps.write_files(out, files)


if __name__ == "__main__":
    main()
