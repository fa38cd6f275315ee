"""The pictures of the Tools bar's drop buttons, drawn as ASCII art (see
tools/buttonart.py) from their geometry: the shape kinds as filled outlines,
the path kinds, and the print master's layouts as a sheet of paper with its
slides, rules and notes.

Imported by make_toolbar_resources.py beside it."""
import math

W, H = 16, 15


class Canvas:
    """A 16 x 15 picture of ASCII-art letters, button face first."""

    def __init__(self):
        self.px = [["."] * W for _ in range(H)]

    def set(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def fill(self, inside, colour):
        """Fills the pixels whose centre is inside, outlined in black."""
        filled = {(x, y) for y in range(H) for x in range(W) if inside(x + 0.5, y + 0.5)}
        for x, y in filled:
            edge = any((x + dx, y + dy) not in filled for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            self.set(x, y, "#" if edge else colour)

    def line(self, points, c="#"):
        """A polyline through the points, one pixel wide."""
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            steps = max(abs(x1 - x0), abs(y1 - y0), 1) * 2
            for i in range(int(steps) + 1):
                t = i / steps
                self.set(int(round(x0 + (x1 - x0) * t)), int(round(y0 + (y1 - y0) * t)), c)

    def rect(self, left, top, right, bottom, c):
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.set(x, y, c)

    def art(self):
        return "\n".join("".join(row) for row in self.px)


def polygon(points):
    """Even-odd inside test of a closed polygon."""
    def inside(px, py):
        result = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
                result = not result
        return result
    return inside


def ellipse(cx, cy, rx, ry):
    return lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1


def union(*parts):
    return lambda x, y: any(part(x, y) for part in parts)


def rounded(left, top, right, bottom, r):
    return union(polygon([(left + r, top), (right - r, top), (right - r, bottom), (left + r, bottom)]),
                 polygon([(left, top + r), (right, top + r), (right, bottom - r), (left, bottom - r)]),
                 ellipse(left + r, top + r, r, r), ellipse(right - r, top + r, r, r),
                 ellipse(left + r, bottom - r, r, r), ellipse(right - r, bottom - r, r, r))


def regular(cx, cy, r, n, turn=0.0, inner=None):
    """A regular polygon, or a star when an inner radius is given."""
    points = []
    count = n * 2 if inner else n
    for i in range(count):
        a = turn + 2 * math.pi * i / count - math.pi / 2
        radius = inner if inner and i % 2 else r
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return points


def rotated(points, cx, cy, degrees):
    a = math.radians(degrees)
    return [(cx + (x - cx) * math.cos(a) - (y - cy) * math.sin(a),
             cy + (x - cx) * math.sin(a) + (y - cy) * math.cos(a)) for x, y in points]


def curved_arrow():
    """A quarter ring rising from the bottom left and turning right into an
    arrowhead."""
    cx, cy, outer, inner = 12, 14.5, 10.5, 6.5
    arc = [math.radians(180 + 90 * i / 8) for i in range(9)]
    out = [(cx + outer * math.cos(a), cy + outer * math.sin(a)) for a in arc]
    inn = [(cx + inner * math.cos(a), cy + inner * math.sin(a)) for a in reversed(arc)]
    return union(polygon(out + inn), polygon([(11.5, 1.5), (15.5, 6), (11.5, 10.5)]))


SHAPE_FILL = "c"

HORIZONTAL_ARROW = [(1, 5), (9, 5), (9, 2), (15, 7.5), (9, 13), (9, 10), (1, 10)]


def shape_pictures():
    """The 25 shape kinds in the order of their cells in bitmap 221."""
    def filled(inside):
        c = Canvas()
        c.fill(inside, SHAPE_FILL)
        return c.art()

    def drawn(points):
        c = Canvas()
        c.line(points)
        return c.art()

    arc = [(2 + 11 * (1 - math.cos(math.radians(a))), 13 - 11 * math.sin(math.radians(a))) for a in range(0, 91, 10)]
    freehand = [(1 + i * 0.7, 7.5 - 4 * math.sin(i * 0.45)) for i in range(21)]
    heart = [(8 + 7 * math.sin(t) ** 3,
              6.5 - (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)) * 0.4)
             for t in [2 * math.pi * i / 40 for i in range(40)]]
    curved = curved_arrow()
    return [
        filled(polygon([(2, 3), (14, 3), (14, 12), (2, 12)])),                         # 0 rectangle
        drawn(arc),                                                                     # 1 arc
        filled(union(ellipse(8, 6, 7, 4.5), polygon([(4, 8), (8, 9), (3, 14)]))),      # 2 speech balloon
        filled(polygon([(2, 2), (2, 13), (14, 13)])),                                   # 3 right triangle
        filled(polygon(HORIZONTAL_ARROW)),                                              # 4 horizontal arrow
        filled(rounded(1, 3, 15, 12, 3)),                                               # 5 rounded rectangle
        drawn([(2, 12), (13, 2)]),                                                      # 6 line
        filled(polygon(regular(8, 7.5, 7, 6, math.pi / 6))),                           # 7 regular polygon
        filled(polygon([(2, 2), (14, 7.5), (2, 13), (6, 7.5)])),                        # 8 arrowhead
        filled(polygon(rotated(HORIZONTAL_ARROW, 8, 7.5, -90))),                        # 9 vertical arrow
        filled(rounded(1, 4, 15, 11, 3.5)),                                             # 10 oblong
        filled(polygon([(2, 10), (5, 2), (10, 5), (14, 2), (13, 12), (6, 13)])),        # 11 polygon
        filled(polygon(regular(8, 8, 7.5, 5, 0, 3))),                                   # 12 star
        filled(polygon([(2, 14), (2, 5), (9, 5), (9, 2), (15, 7), (9, 12), (9, 9), (6, 9), (6, 14)])),  # 13 corner arrow
        filled(curved),                                                                 # 14 curved arrow
        filled(ellipse(8, 7.5, 7, 5.5)),                                                # 15 ellipse
        drawn(freehand),                                                                # 16 freehand
        filled(polygon([(5, 3), (15, 3), (11, 12), (1, 12)])),                          # 17 parallelogram
        filled(polygon(rotated(HORIZONTAL_ARROW, 8, 7.5, -45))),                        # 18 angled arrow
        filled(lambda x, y: curved(x, H - y)),                                          # 19 curved arrow, the other way
        filled(polygon([(8, 1), (15, 7.5), (8, 14), (1, 7.5)])),                # 20 diamond
        filled(union(polygon([(1, 3), (9, 3), (9, 12), (1, 12)]),
                     polygon([(9, 6), (12, 6), (12, 4), (15, 7.5), (12, 11), (12, 9), (9, 9)]))),  # 21 arrow box
        filled(polygon([(4, 3), (12, 3), (15, 12), (1, 12)])),                          # 22 trapezoid
        filled(polygon([(8, 1), (15, 13), (1, 13)])),                                   # 23 triangle
        filled(polygon(heart)),                                                         # 24 heart
    ]


# The Path button: points put down one per click, or a freehand line.
PATH_BY_CLICKS = """
................
................
....###.....###.
....#w#.....#w#.
....###.....###.
....n.n.....n...
....n.n....n....
....n..n...n....
...n...n..n.....
...n....n.n.....
...n....###.....
.###....#w#.....
.#w#....###.....
.###............
................
"""
PATH_FREEHAND = """
................
................
..........nn....
.........n..n...
...nn...n....n..
..n..n..n.....n.
.n....n.n......n
.n.....n........
.n..............
..n.............
..n.....###.....
...n....#w#.....
....nnnn###.....
................
................
"""


def print_master_picture(layout):
    """Layout 1 to 18 on a portrait sheet: six layouts of 1, 2, 3, 4, 5 or 6
    slides to the page, with rules beside each slide (1 to 6), the slide's
    speaker notes (7 to 12) or the slides alone (13 to 18)."""
    group, index = (layout - 1) // 6, (layout - 1) % 6
    c = Canvas()
    left, top, right, bottom = 2, 0, 13, 14
    c.rect(left, top, right, bottom, "#")
    c.rect(left + 1, top + 1, right - 1, bottom - 1, "w")
    columns = 2 if index in (3, 5) else 1
    rows = (index + 1) // columns
    inner_w, inner_h = right - left - 1, bottom - top - 1
    split_height = index in (0, 3, 5)
    for i in range(columns * rows):
        x0 = left + 1 + (i % columns) * inner_w // columns
        x1 = left + 1 + (i % columns + 1) * inner_w // columns - 1
        y0 = top + 1 + (i // columns) * inner_h // rows
        y1 = top + 1 + (i // columns + 1) * inner_h // rows - 1
        slide = [x0, y0, x1, y1]
        if group < 2:
            if split_height:
                slide[3] = y0 + (y1 - y0) // 2
                part = (x0, slide[3] + 1, x1, y1)
            else:
                slide[2] = x0 + (x1 - x0) // 2
                part = (slide[2] + 1, y0, x1, y1)
            mark = "g" if group == 0 else "#"
            px0, py0, px1, py1 = part
            for y in range(py0 + 1, py1 + 1, 2):
                c.rect(px0 + 1, y, px1 - (1 if group == 0 else 2), y, mark)
        sx0, sy0, sx1, sy1 = slide
        # A slide keeps a white margin to its neighbours where it can, and at
        # least a line of paper below it when slides are stacked.
        if sx1 - sx0 >= 3:
            sx0, sx1 = sx0 + 1, sx1 - 1
        if sy1 - sy0 >= 3:
            sy0, sy1 = sy0 + 1, sy1 - 1
        elif rows > 1 and sy1 > sy0:
            sy1 -= 1
        c.rect(sx0, sy0, sx1, sy1, "n")
    return c.art()


# The print master's layouts in the order of their cells in bitmap 321: by
# slides to the page, with rules, with notes, alone.
PRINT_MASTER_LAYOUTS = [1, 7, 13, 2, 8, 14, 3, 9, 15, 4, 10, 16, 5, 11, 17, 6, 12, 18]


def print_master_pictures():
    return [print_master_picture(layout) for layout in PRINT_MASTER_LAYOUTS]
