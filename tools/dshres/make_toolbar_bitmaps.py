#!/usr/bin/env python3
"""Writes the datasheet editor's button pictures, 16 x 15 each, side by side
on the button face grey:

  toolbar.bmp  the toolbar's 13 pictures in button order: clear all, import,
               export, cut, copy, paste, align left, align centre, align
               right, go to, create chart, replot, context help (the
               clipboard, alignment, chart and help pictures are the ones
               the suite's toolbars share, tools/buttonart.py);
  editbar.bmp  the edit bar's two: cancel (a red cross), accept (a green tick);
  grid.cur, column.cur, row.cur  the grid's cursors: a white cross over
               the cells, and the column and row resize cursors over the
               header borders.

Usage: make_toolbar_bitmaps.py [output folder]  (default datasheet/resources)."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import buttonart  # noqa: E402
import resbitmaps  # noqa: E402

W, H = 16, 15
FACE = (192, 192, 192)
BLACK, WHITE = (0, 0, 0), (255, 255, 255)
BLUE, RED, GREEN = (0, 0, 128), (192, 0, 0), (0, 128, 0)


class Picture:
    def __init__(self, art=None):
        self.px = buttonart.picture(art) if art else [[FACE] * W for _ in range(H)]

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


def pictures():
    out = []
    p = Picture(); page(p); out.append(p)                                  # clear all
    p = Picture(); page(p, 6, 1, 14, 13); arrow_right(p, 0, 8, 7, BLUE); out.append(p)   # import
    p = Picture(); page(p, 1, 1, 9, 13); arrow_right(p, 6, 15, 7, BLUE); out.append(p)   # export
    out += [Picture(a) for a in (buttonart.CUT, buttonart.COPY, buttonart.PASTE,  # clipboard
                                 buttonart.LEFT, buttonart.CENTRE, buttonart.RIGHT)]  # alignment
    p = Picture(); p.box(1, 3, 9, 11, BLACK, WHITE); arrow_right(p, 5, 14, 7, RED); out.append(p)  # go to
    out.append(Picture(buttonart.CHART))                                                 # create chart
    p = Picture(); p.line(1, 13, 14, 13, BLACK)                                          # replot
    for x, top, c in ((2, 8, BLUE), (6, 5, RED)):
        p.box(x, top, x + 2, 12, BLACK, c)
    p.line(10, 2, 13, 2, GREEN); p.line(14, 3, 14, 8, GREEN); p.line(13, 9, 10, 9, GREEN)
    p.line(10, 9, 12, 7, GREEN); p.line(10, 9, 12, 11, GREEN); out.append(p)
    out.append(Picture(buttonart.HELP))                                                  # help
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
