"""Draws the Timeline's pictures on light grey (192, 192, 192):

- toolbar.bmp: the view's seven 16 x 15 toolbar buttons side by side (Insert
  Time, Remove Time, Add Marker, Distribute, Zoom In, Zoom Out, Preview);
- distribute.bmp: the twenty 26 x 24 buttons of Distribute Timelines, each
  three bars laid out as its distribution places three items' effects;
- entry.bmp and exit.bmp: the 8 x 8 stripes of a bar's entry (rising to the
  right) and exit (falling), black stripes on white: the track window takes
  them as monochrome brushes in the bar's colours;
- icons.bmp: the tracks' icon strip, 52 cells of 16 x 14 in black, one per
  kind of item (cell kind - 1; groups, charts, curves, OLE objects, sounds,
  media devices and internet components in cells of their own);
- glyphs.bmp: the mode button's percent (x 0..9) and clock (x 10..19)
  glyphs and the 7 x 7 marker (from x 20), black on white;
- cursors: entry_start_end.cur (502, over the outer handles),
  entry_end_exit_start.cur (504, over the inner handles), insert_time.cur
  (505), remove_time.cur (506) and marker.cur (507, placing a marker).

Run from the repository root: python3 authoring/timeline/resources/make_timeline_pictures.py"""
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREY, BLACK, WHITE = (192, 192, 192), (0, 0, 0), (255, 255, 255)
BLUE, CYAN, RED, NAVY = (0, 0, 255), (0, 255, 255), (255, 0, 0), (0, 0, 128)


def box(pixels, x0, y0, x1, y1, colour):
    for y in range(max(y0, 0), min(y1, len(pixels))):
        for x in range(max(x0, 0), min(x1, len(pixels[0]))):
            pixels[y][x] = colour


def bar(pixels, y, x0, x1):
    """A timeline bar: blue body with a black outline, two rows high plus the line."""
    box(pixels, x0, y, x1, y + 4, BLACK)
    box(pixels, x0 + 1, y + 1, x1 - 1, y + 3, BLUE)


def toolbar():
    pictures = []
    # Insert Time: a bar split by a wedge opening downwards.
    p = resbitmaps.canvas(16, 15, GREY)
    bar(p, 9, 1, 15)
    box(p, 7, 2, 9, 13, RED)
    box(p, 5, 2, 11, 4, RED)
    pictures.append(p)
    # Remove Time: a bar with a red cut taken out.
    p = resbitmaps.canvas(16, 15, GREY)
    bar(p, 9, 1, 15)
    box(p, 6, 8, 10, 14, GREY)
    box(p, 4, 3, 12, 5, RED)
    pictures.append(p)
    # Add Marker: the marker's triangle over a bar.
    p = resbitmaps.canvas(16, 15, GREY)
    bar(p, 10, 1, 15)
    for row in range(5):
        box(p, 3 + row, 2 + row, 13 - row, 3 + row, BLACK)
    box(p, 7, 7, 9, 10, BLACK)
    pictures.append(p)
    # Distribute: three staggered bars.
    p = resbitmaps.canvas(16, 15, GREY)
    for i in range(3):
        bar(p, 1 + 5 * i, 1 + 4 * i, 8 + 4 * i)
    pictures.append(p)
    # Zoom In and Zoom Out: a lens with plus or minus.
    for plus in (True, False):
        p = resbitmaps.canvas(16, 15, GREY)
        for y in range(11):
            for x in range(11):
                d = math.hypot(x - 5, y - 5)
                if 3.6 <= d <= 5.0:
                    p[y][x] = BLACK
        box(p, 3, 5, 8, 6, BLACK)
        if plus:
            box(p, 5, 3, 6, 8, BLACK)
        for k in range(5):
            box(p, 9 + k, 9 + k, 11 + k, 10 + k, BLACK)
        pictures.append(p)
    # Preview: a small slide with a picture in it.
    p = resbitmaps.canvas(16, 15, GREY)
    box(p, 1, 2, 15, 13, BLACK)
    box(p, 2, 3, 14, 12, WHITE)
    box(p, 4, 5, 9, 10, CYAN)
    box(p, 9, 7, 12, 10, NAVY)
    pictures.append(p)
    return resbitmaps.side_by_side(pictures)


# Command 102 + c: (mode, ratio, reverse), as the dialog distributes.
STAGGER = [0.25, 1, 4 / 3, 2, 4]
BUTTONS = [(1, r, False) for r in STAGGER] + [(1, r, True) for r in STAGGER] + [
    (2, 1, False), (3, 1, False), (2, 2, False), (3, 2, False), (4, 1, False),
    (2, 1, True), (3, 1, True), (2, 2, True), (3, 2, True), (4, 1, True)]


def spans(mode, ratio, reverse, count=3, c=0, b=22):
    span = b - c
    if mode == 4:
        span //= 2
    n = count - 1
    e = span / (ratio + n)
    length = ratio * e
    offset = n * e if reverse else 0
    out = []
    for _ in range(count):
        r = int(math.floor(offset + 0.5))
        if mode == 2:
            out.append((c + r, b))
        elif mode == 3:
            out.append((c, b - r))
        elif mode == 4:
            out.append((c + r, b - r))
        else:
            out.append((c + r, c + r + int(math.floor(length + 0.5))))
        offset += -e if reverse else e
    return out


def distribute():
    pictures = []
    for mode, ratio, reverse in BUTTONS:
        p = resbitmaps.canvas(26, 24, GREY)
        for i, (a, b) in enumerate(spans(mode, ratio, reverse)):
            bar(p, 3 + 7 * i, 2 + a, 2 + max(b, a + 2))
        pictures.append(p)
    return resbitmaps.side_by_side(pictures)


def patterns():
    """The entry's stripes rise to the right, the exit's fall."""
    rising = [[BLACK if (x + y) % 8 == 7 else WHITE for x in range(8)] for y in range(8)]
    falling = [[BLACK if x == y else WHITE for x in range(8)] for y in range(8)]
    return rising, falling


# ---- The icon strip: black shapes on the button face ----------------------

def dot(p, x, y):
    if 0 <= y < len(p) and 0 <= x < len(p[0]):
        p[y][x] = BLACK


def line(p, x0, y0, x1, y1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    for i in range(steps + 1):
        dot(p, round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))


def outline(p, points):
    for a, b in zip(points, points[1:] + points[:1]):
        line(p, *a, *b)


def polygon(p, points):
    """Filled: the pixel centres inside, then the outline."""
    for y in range(len(p)):
        for x in range(len(p[0])):
            inside = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y + 0.5) != (by > y + 0.5):
                    if x + 0.5 < ax + (y + 0.5 - ay) * (bx - ax) / (by - ay):
                        inside = not inside
            if inside:
                p[y][x] = BLACK
    outline(p, points)


def ellipse(p, x0, y0, x1, y1, filled=False):
    cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            d = ((x - cx) / (rx + 0.5)) ** 2 + ((y - cy) / (ry + 0.5)) ** 2
            inner = ((x - cx) / max(rx - 0.5, 0.5)) ** 2 + ((y - cy) / max(ry - 0.5, 0.5)) ** 2
            if d <= 1 and (filled or inner >= 1):
                dot(p, x, y)


def frame(p, x0, y0, x1, y1):
    outline(p, [(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def art(p, rows, left=0, top=0):
    """Text art: '#' black."""
    for dy, row in enumerate(rows):
        for dx, c in enumerate(row):
            if c == "#":
                dot(p, left + dx, top + dy)


def star(p, cx, cy, outer, inner, points):
    corners = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = math.pi * k / points - math.pi / 2
        corners.append((round(cx + r * math.cos(a)), round(cy + r * math.sin(a))))
    polygon(p, corners)


def chart(p):
    line(p, 2, 1, 2, 12)
    line(p, 2, 12, 14, 12)
    for x, top in ((4, 7), (7, 3), (10, 5)):
        box(p, x, top, x + 2, 12, BLACK)


def picture(p):
    frame(p, 1, 1, 14, 12)
    polygon(p, [(2, 11), (6, 5), (9, 9), (11, 7), (13, 11)])
    ellipse(p, 10, 3, 12, 5, True)


def speaker(p):
    polygon(p, [(2, 5), (5, 5), (9, 2), (9, 11), (5, 8), (2, 8)])
    for r in (2, 4):
        for y in range(7 - r, 7 + r):
            dot(p, 10 + r - abs(y - 6) // 2, y)


def film(p):
    frame(p, 1, 2, 14, 11)
    for x in range(2, 14, 3):
        dot(p, x, 3)
        dot(p, x, 10)
    box(p, 4, 5, 12, 9, BLACK)


def ICONS():
    """The 52 cells, each a function of an empty 16 x 14 canvas."""
    def rectangle(p): frame(p, 1, 2, 14, 11)
    def oval(p): ellipse(p, 1, 1, 14, 12)
    def diagonal(p): line(p, 2, 11, 13, 2)
    def rounded(p):
        outline(p, [(3, 2), (12, 2), (14, 4), (14, 9), (12, 11), (3, 11), (1, 9), (1, 4)])
    def poly(p): outline(p, [(2, 11), (4, 3), (10, 1), (14, 7), (9, 12)])
    def freehand(p):
        pts = [(1, 9), (3, 5), (5, 4), (7, 7), (9, 9), (11, 6), (13, 3), (14, 5)]
        for a, b in zip(pts, pts[1:]):
            line(p, *a, *b)
    def text(p):
        art(p, ["   ##   ", "  #  #  ", " #    # ", " ###### ", " #    # ", " #    # "], 0, 2)
        for y in (4, 7, 10):
            line(p, 9, y, 14, y)
    def group(p):
        frame(p, 1, 1, 9, 8)
        frame(p, 6, 5, 14, 12)
        box(p, 7, 6, 14, 12, BLACK)
    def hexagon(p): outline(p, [(4, 1), (11, 1), (14, 6), (11, 12), (4, 12), (1, 6)])
    def arc(p):
        for k in range(0, 91, 3):
            a = math.radians(180 + k)
            dot(p, round(13 + 11 * math.cos(a)), round(12 + 10 * math.sin(a)))
    def star5(p): star(p, 7, 7, 7, 3, 5)
    def actor(p):
        ellipse(p, 6, 0, 9, 3, True)
        line(p, 7, 4, 7, 8)
        line(p, 8, 4, 8, 8)
        line(p, 3, 5, 12, 5)
        line(p, 7, 9, 4, 13)
        line(p, 8, 9, 11, 13)
    def button(p):
        box(p, 1, 3, 15, 11, BLACK)
        box(p, 2, 4, 13, 9, GREY)
    def unknown(p):
        frame(p, 2, 1, 13, 12)
        art(p, [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "], 5, 3)
    def arrow_right(p): polygon(p, [(1, 5), (8, 5), (8, 2), (14, 7), (8, 12), (8, 9), (1, 9)])
    def arrow_down(p): polygon(p, [(5, 0), (10, 0), (10, 6), (13, 6), (7, 13), (2, 6), (5, 6)])
    def corner_arrow(p): polygon(p, [(1, 12), (1, 4), (9, 4), (9, 1), (14, 6), (9, 11), (9, 8), (5, 8), (5, 12)])
    def angled_arrow(p): polygon(p, [(2, 13), (2, 6), (8, 6), (8, 2), (14, 8), (8, 13), (8, 10), (5, 10), (5, 13)])
    def arrowhead(p): polygon(p, [(1, 1), (14, 7), (1, 12), (5, 7)])
    def right_triangle(p): polygon(p, [(1, 1), (1, 12), (14, 12)])
    def parallelogram(p): polygon(p, [(5, 2), (14, 2), (10, 11), (1, 11)])
    def curved_arrow(p):
        for k in range(0, 181, 4):
            a = math.radians(180 + k)
            dot(p, round(7 + 6 * math.cos(a)), round(10 + 7 * math.sin(a)))
        polygon(p, [(10, 9), (15, 9), (13, 13)])
    def curved_arrow2(p):
        for k in range(0, 181, 4):
            a = math.radians(k)
            dot(p, round(7 + 6 * math.cos(a)), round(3 + 7 * math.sin(a)))
        polygon(p, [(10, 4), (15, 4), (13, 0)])
    def balloon(p):
        ellipse(p, 1, 1, 14, 9)
        line(p, 4, 9, 2, 13)
        line(p, 2, 13, 7, 9)
    def oblong(p): frame(p, 1, 4, 14, 9)
    def table(p):
        frame(p, 1, 1, 14, 12)
        for y in (4, 8):
            line(p, 1, y, 14, y)
        for x in (5, 10):
            line(p, x, 1, x, 12)
    def curve(p):
        for i in range(33):
            t = i / 32
            x = (1 - t) ** 3 * 1 + 3 * (1 - t) ** 2 * t * 4 + 3 * (1 - t) * t * t * 10 + t ** 3 * 14
            y = (1 - t) ** 3 * 12 + 3 * (1 - t) ** 2 * t * -4 + 3 * (1 - t) * t * t * 17 + t ** 3 * 1
            dot(p, round(x), round(y))
    def cloud(p):
        for x0, y0, x1, y1 in ((1, 5, 7, 11), (4, 1, 11, 8), (8, 4, 14, 11)):
            ellipse(p, x0, y0, x1, y1, True)
    def sign(p):
        polygon(p, [(2, 1), (13, 1), (13, 7), (2, 7)])
        line(p, 7, 8, 7, 13)
        line(p, 8, 8, 8, 13)
    def explosion(p): star(p, 7, 7, 7, 4, 8)
    def paper(p):
        outline(p, [(2, 1), (10, 1), (13, 4), (13, 12), (2, 12)])
        outline(p, [(10, 1), (10, 4), (13, 4)])
    def heart(p):
        ellipse(p, 1, 1, 7, 7, True)
        ellipse(p, 8, 1, 14, 7, True)
        polygon(p, [(1, 5), (14, 5), (8, 12), (7, 12)])
    def sign2(p): outline(p, [(1, 3), (10, 3), (14, 7), (10, 11), (1, 11)])
    def sign3(p): outline(p, [(5, 3), (14, 3), (14, 11), (5, 11), (1, 7)])
    def scroll(p):
        frame(p, 3, 2, 12, 11)
        ellipse(p, 1, 1, 4, 4)
        ellipse(p, 11, 9, 14, 12)
    def explosion2(p): star(p, 7, 7, 7, 3, 10)
    def diamond(p): outline(p, [(7, 0), (14, 7), (7, 13), (0, 7)])
    def arrow_box(p):
        frame(p, 1, 2, 10, 11)
        polygon(p, [(10, 5), (12, 5), (12, 3), (15, 7), (12, 11), (12, 9), (10, 9)])
    def trapezoid(p): outline(p, [(4, 2), (11, 2), (14, 11), (1, 11)])
    def triangle(p): outline(p, [(7, 1), (14, 12), (1, 12)])
    def ole(p):
        frame(p, 1, 1, 14, 12)
        box(p, 1, 1, 15, 4, BLACK)
        art(p, ["##  #   ###", "# # #   #  ", "# # #   ## ", "# # #   #  ", "##  ### ###"], 3, 6)
    def mci(p):
        ellipse(p, 1, 0, 14, 13)
        ellipse(p, 6, 5, 9, 8, True)
    def globe(p):
        ellipse(p, 1, 0, 14, 13)
        ellipse(p, 5, 0, 10, 13)
        line(p, 1, 6, 14, 6)
        line(p, 2, 3, 13, 3)
        line(p, 2, 10, 13, 10)
    def spare(p): frame(p, 3, 2, 12, 11)
    cells = [rectangle, oval, diagonal, rounded, poly, freehand, chart, text, picture, group,
             hexagon, arc, star5, film, actor, button, chart, unknown, unknown, picture,
             arrow_right, arrow_down, corner_arrow, angled_arrow, arrowhead, right_triangle, parallelogram,
             curved_arrow, curved_arrow2, balloon, oblong, table, curve, chart, cloud, sign, explosion, paper,
             heart, sign2, sign3, scroll, explosion2, diamond, arrow_box, trapezoid, triangle,
             ole, speaker, mci, globe, spare]
    assert len(cells) == 52
    return cells


def icons():
    pictures = []
    for draw in ICONS():
        p = resbitmaps.canvas(16, 14, GREY)
        draw(p)
        pictures.append(p)
    return resbitmaps.side_by_side(pictures)


def glyphs():
    """Percent, clock and the marker, black on white, 27 x 10."""
    p = [[WHITE] * 27 for _ in range(10)]
    art(p, [
        " ##     # ",
        "#  #   #  ",
        "#  #  #   ",
        " ##  #    ",
        "    #     ",
        "   #  ##  ",
        "  #  #  # ",
        " #   #  # ",
        "#     ##  ",
    ], 0, 0)
    ellipse(p, 10, 0, 19, 9)
    line(p, 14, 2, 14, 5)
    line(p, 15, 5, 17, 5)
    art(p, [
        "#######",
        " ##### ",
        "  ###  ",
        "   #   ",
        "   #   ",
        "   #   ",
        "   #   ",
    ], 20, 0)
    return p


# ---- Cursors ----------------------------------------------------------------

# Two-headed arrows around a handle: the outer handles (entry start, exit
# end) and the inner ones (entry end, exit start) sit in the two halves of
# a row, so their cursors show a white or a black square.
def handle_cursor(filled):
    inside = "#" if filled else "."
    rows = [
        "      #       #      ",
        "     ##  ###  ##     ",
        "    #.#  #%s#  #.#    " % inside,
        "   #..####%s####..#   " % inside,
        "  #.......o.......#  ",
        "   #..####%s####..#   " % inside,
        "    #.#  #%s#  #.#    " % inside,
        "     ##  ###  ##     ",
        "      #       #      ",
    ]
    return "\n".join(rows)


# The arrow with a badge: a wedge opening (Insert Time), a cut (Remove
# Time), the marker's flag (a marker being placed).
INSERT = ["#.......#", " #.....# ", "  #...#  ", "   #.#   ", "    #    "]
REMOVE = ["##     ##", "#.#   #.#", " #.# #.# ", "  #.#.#  ", "   #.#   ", "  #.#.#  ", " #.# #.# ",
          "#.#   #.#", "##     ##"]
FLAG = ["#########", " #.....# ", "  #...#  ", "   #.#   ", "    #    ", "    #    ", "    #    "]


def badge_cursor(badge):
    rows = resbitmaps.arrow_canvas([])
    resbitmaps.lay_over(rows, badge, 12, 4)
    return resbitmaps.cursor_text(rows)


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "toolbar.bmp": resbitmaps.bmp24(toolbar()),
        "distribute.bmp": resbitmaps.bmp24(distribute()),
        "entry.bmp": resbitmaps.bmp24(patterns()[0]),
        "exit.bmp": resbitmaps.bmp24(patterns()[1]),
        "icons.bmp": resbitmaps.bmp24(icons()),
        "glyphs.bmp": resbitmaps.bmp24(glyphs()),
        "entry_start_end.cur": resbitmaps.cursor(handle_cursor(False)),
        "entry_end_exit_start.cur": resbitmaps.cursor(handle_cursor(True)),
        "insert_time.cur": resbitmaps.cursor(badge_cursor(INSERT)),
        "remove_time.cur": resbitmaps.cursor(badge_cursor(REMOVE)),
        "marker.cur": resbitmaps.cursor(badge_cursor(FLAG)),
    })
