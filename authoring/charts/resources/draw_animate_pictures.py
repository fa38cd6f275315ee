#!/usr/bin/env python3
"""Draws the Animate page's pictures as 24-bit BMP files on light grey, the
colour the page's image lists take as transparent:
python3 draw_animate_pictures.py OUTPUT_FOLDER.

order.bmp (bitmap 273): four 16 by 16 pictures for the order buttons, two
bar charts built from opposite sides and two circular arrows turning
opposite ways (drawn within the top 15 rows, a toolbar's picture height).
distribution.bmp (bitmap 274): eight 29 by 21 pictures, the parts of a
chart spread over its time on the timeline in eight ways."""
import math
import sys

from draw_strips import write_bmp

GREY = (192, 192, 192)
DARK, BLUE, RED, WHITE = (40, 40, 40), (40, 80, 200), (210, 60, 50), (255, 255, 255)


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.px = [[GREY] * width for _ in range(height)]

    def dot(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def mirrored(self):
        copy = Picture(self.width, self.height)
        copy.px = [list(reversed(row)) for row in self.px]
        return copy


def bars_built_rightwards():
    p = Picture(16, 16)
    p.line(1, 9, 14, 9, DARK)
    for i, top in enumerate([5, 3, 0]):
        x = 2 + i * 4
        if i < 2:
            p.rect(x, top, x + 2, 8, BLUE)
        else:
            # The bar still to come, drawn as its outline.
            p.line(x, top, x + 2, top, BLUE)
            p.line(x, top, x, 8, BLUE)
            p.line(x + 2, top, x + 2, 8, BLUE)
    # The arrow under the bars: the way the parts come in.
    p.line(2, 12, 13, 12, RED)
    p.line(11, 10, 13, 12, RED)
    p.line(11, 14, 13, 12, RED)
    return p


def circular_arrow_clockwise():
    p = Picture(16, 16)
    cx, cy, r = 7.5, 7.5, 5.5
    # The arc leaves a gap at the top; it ends at its top left.
    for step in range(0, 300):
        a = math.radians(step - 60)
        for radius in (r, r - 1):
            p.dot(round(cx + radius * math.cos(a)), round(cy + radius * math.sin(a)), BLUE)
    # The head, pointing on round the circle (to the right at the top).
    for dx, half in enumerate([2, 2, 1, 0]):
        p.line(4 + dx, 2 - half, 4 + dx, 2 + half, RED)
    return p


def distribution(kind):
    """Four parts as blocks on a time line 25 pixels long."""
    p = Picture(29, 21)
    p.rect(1, 1, 27, 19, WHITE)
    p.line(1, 1, 27, 1, DARK)
    p.line(1, 1, 1, 19, DARK)
    p.line(27, 1, 27, 19, DARK)
    p.line(1, 19, 27, 19, DARK)
    starts = {
        0: [0, 6, 12, 18],    # evenly, one after another
        1: [0, 0, 0, 0],      # all together at the start
        2: [18, 18, 18, 18],  # all together at the end
        3: [0, 10, 15, 18],   # slowing down: the gaps shrink
        4: [0, 3, 8, 18],     # speeding up: the gaps grow
        5: [9, 9, 9, 9],      # all together in the middle
        6: [0, 2, 16, 18],    # in two groups, first and last
        7: [18, 12, 6, 0],    # evenly, last part first
    }[kind]
    for row, start in enumerate(starts):
        y = 4 + row * 4
        p.rect(3 + start, y, 8 + start, y + 2, BLUE if row % 2 == 0 else RED)
    return p


def strip(pictures, path):
    width, height = pictures[0].width, pictures[0].height

    def pixel(x, y):
        return pictures[x // width].px[y][x % width]

    write_bmp(pixel, width * len(pictures), height, path)


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    bars, arrow = bars_built_rightwards(), circular_arrow_clockwise()
    strip([bars, bars.mirrored(), arrow, arrow.mirrored()], folder + "/order.bmp")
    strip([distribution(k) for k in range(8)], folder + "/distribution.bmp")
