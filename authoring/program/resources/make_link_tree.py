"""Draws link_tree.bmp, the pictures of the link tree's items: four 12 x 12
pictures side by side (the presentation, a slide, a web address, a file)
on olive (128, 128, 0), which the tree's image list takes as transparent.

Run from the repository root: python3 authoring/program/resources/make_link_tree.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

COLOURS = {
    ".": (128, 128, 0),   # transparent
    "#": (0, 0, 0),
    "w": (255, 255, 255),
    "g": (128, 128, 128),
    "b": (0, 0, 255),
    "n": (0, 0, 128),
    "c": (0, 255, 255),
    "e": (0, 128, 0),
    "y": (255, 255, 0),
}

PRESENTATION = """
............
.##########.
.#bbbbbbbb#.
.#bwwwwwwb#.
.#bbbbbbbb#.
.#bwwwwwbb#.
.#bwwwbbbb#.
.#bbbbbbbb#.
.##########.
.....##.....
....#..#....
...#....#...
"""

SLIDE = """
............
............
############
#nnnnnnnnnn#
#wwwwwwwwww#
#w#####www##
#wwwwwwwwww#
#w####wwwww#
#w######www#
#wwwwwwwwww#
############
............
"""

WEB = """
....####....
..##bcbe##..
.#bbcbeeeb#.
.#bcceeebb#.
#bbceeebbbb#
#cccceecccc#
#bbbeebbbbb#
#bbbbeebbbb#
.#bbbceebb#.
.#bbbcbebb#.
..##bcbb##..
....####....
"""

FILE = """
.#######....
.#wwwww##...
.#wwwww#w#..
.#wwwww####.
.#wwwwwwww#.
.#w#####ww#.
.#wwwwwwww#.
.#w######w#.
.#wwwwwwww#.
.#w####www#.
.#wwwwwwww#.
.##########.
"""


def picture(art):
    rows = art.strip("\n").split("\n")
    assert len(rows) == 12 and all(len(row) == 12 for row in rows), art
    return [[COLOURS[c] for c in row] for row in rows]


def main():
    pictures = [picture(art) for art in (PRESENTATION, SLIDE, WEB, FILE)]
    pixels = [sum((p[y] for p in pictures), []) for y in range(12)]
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "link_tree.bmp")
    with open(out, "wb") as f:
        f.write(resbitmaps.bmp24(pixels))


if __name__ == "__main__":
    main()
