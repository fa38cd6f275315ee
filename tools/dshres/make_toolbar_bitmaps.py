#!/usr/bin/env python3
"""Writes the datasheet editor's button pictures, 16 x 15 each, side by side
on the button face grey:

  toolbar.bmp  the toolbar's 13 pictures in button order: clear all, import,
               export, cut, copy, paste, align left, align centre, align
               right, go to, create chart, replot, context help;
  editbar.bmp  the edit bar's two: cancel (a red cross), accept (a green tick);
  grid.cur, column.cur, row.cur  the grid's cursors: a white cross over
               the cells, and the column and row resize cursors over the
               header borders.

Usage: make_toolbar_bitmaps.py [output folder]  (default datasheet/resources)."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

W, H = 16, 15
FACE = (192, 192, 192)
BLACK, WHITE, GREY = (0, 0, 0), (255, 255, 255), (128, 128, 128)
BLUE, RED, GREEN, YELLOW = (0, 0, 128), (192, 0, 0), (0, 128, 0), (255, 255, 0)


class Picture:
    def __init__(self):
        self.px = [[FACE] * W for _ in range(H)]

    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), c)

    def box(self, x0, y0, x1, y1, edge, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                inside = x0 < x < x1 and y0 < y < y1
                if inside and fill:
                    self.dot(x, y, fill)
                elif not inside:
                    self.dot(x, y, edge)


def page(p, x0=3, y0=1, x1=12, y1=13):
    p.box(x0, y0, x1, y1, BLACK, WHITE)


def arrow_right(p, x0, x1, y, c):
    p.line(x0, y, x1, y, c)
    p.line(x1 - 2, y - 2, x1, y, c)
    p.line(x1 - 2, y + 2, x1, y, c)


def lines(p, starts_ends):
    for y, (x0, x1) in zip(range(3, 13, 3), starts_ends):
        p.line(x0, y, x1, y, BLACK)


def pictures():
    out = []
    p = Picture(); page(p); out.append(p)                                  # clear all
    p = Picture(); page(p, 6, 1, 14, 13); arrow_right(p, 0, 8, 7, BLUE); out.append(p)   # import
    p = Picture(); page(p, 1, 1, 9, 13); arrow_right(p, 6, 15, 7, BLUE); out.append(p)   # export
    p = Picture(); p.line(4, 1, 10, 9, BLACK); p.line(11, 1, 5, 9, BLACK)  # cut
    p.box(2, 9, 6, 13, BLACK); p.box(9, 9, 13, 13, BLACK); out.append(p)
    p = Picture(); page(p, 1, 1, 8, 9); page(p, 6, 5, 14, 13); out.append(p)           # copy
    p = Picture(); p.box(2, 2, 11, 13, BLACK, (128, 96, 0)); p.box(5, 1, 8, 3, BLACK, GREY)  # paste
    page(p, 7, 6, 14, 13); out.append(p)
    p = Picture(); lines(p, [(2, 13), (2, 9), (2, 13), (2, 9)]); out.append(p)          # align left
    p = Picture(); lines(p, [(2, 13), (4, 11), (2, 13), (4, 11)]); out.append(p)        # align centre
    p = Picture(); lines(p, [(2, 13), (6, 13), (2, 13), (6, 13)]); out.append(p)        # align right
    p = Picture(); p.box(1, 3, 9, 11, BLACK, WHITE); arrow_right(p, 5, 14, 7, RED); out.append(p)  # go to
    p = Picture(); p.line(1, 13, 14, 13, BLACK); p.line(1, 1, 1, 13, BLACK)             # create chart
    for x, top, c in ((3, 8, BLUE), (7, 4, RED), (11, 6, GREEN)):
        p.box(x, top, x + 2, 12, BLACK, c)
    out.append(p)
    p = Picture(); p.line(1, 13, 14, 13, BLACK)                                          # replot
    for x, top, c in ((2, 8, BLUE), (6, 5, RED)):
        p.box(x, top, x + 2, 12, BLACK, c)
    p.line(10, 2, 13, 2, GREEN); p.line(14, 3, 14, 8, GREEN); p.line(13, 9, 10, 9, GREEN)
    p.line(10, 9, 12, 7, GREEN); p.line(10, 9, 12, 11, GREEN); out.append(p)
    p = Picture(); p.line(1, 1, 1, 11, BLACK); p.line(1, 1, 8, 8, BLACK); p.line(1, 11, 4, 8, BLACK)  # help
    p.line(4, 8, 8, 8, BLACK)
    for x, y in ((10, 2), (11, 1), (12, 1), (13, 2), (13, 3), (12, 4), (11, 5), (11, 6), (11, 8)):
        p.dot(x, y, BLUE)
    out.append(p)
    return out


def editbar():
    cancel = Picture()
    for d in (-1, 0, 1):
        cancel.line(3 + d, 3, 12 + d, 11, RED)
        cancel.line(12 + d, 3, 3 + d, 11, RED)
    accept = Picture()
    for d in (0, 1):
        accept.line(2, 7 + d, 6, 11 + d, GREEN)
        accept.line(6, 11 + d, 13, 2 + d, GREEN)
    return [cancel, accept]


# '#' black, '.' white, ' ' transparent; the hot spot is the 'o' (black).
GRID_CURSOR = """
     ######
     #....#
     #....#
     #....#
     #....#
######....######
#...............#
#......o........#
#...............#
#...............#
######....######
     #....#
     #....#
     #....#
     #....#
     ######
"""
COLUMN_CURSOR = """
       ##
       ##
       ##
   #   ##   #
  ##   ##   ##
 #.#########.#
#......o......#
 #.#########.#
  ##   ##   ##
   #   ##   #
       ##
       ##
       ##
"""
ROW_CURSOR = """
      #
     #.#
    #...#
   #.....#
   ###.###
     #.#
#############
#############
     #o#
     #.#
   ###.###
   #.....#
    #...#
     #.#
      #
"""


def cursors():
    return {"grid.cur": resbitmaps.cursor(GRID_CURSOR), "column.cur": resbitmaps.cursor(COLUMN_CURSOR),
            "row.cur": resbitmaps.cursor(ROW_CURSOR)}


def bitmap(strip):
    return resbitmaps.bmp24(resbitmaps.side_by_side([p.px for p in strip]))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "datasheet", "resources")
    resbitmaps.write_files(folder, {"toolbar.bmp": bitmap(pictures()), "editbar.bmp": bitmap(editbar()), **cursors()})


if __name__ == "__main__":
    main()
