"""Draws the Image Map dialog's pictures:

- image_map_tools.bmp: its tool bar's seven 16 x 15 buttons side by side on
  light grey (select, rectangle, oval, polygon, delete, bring to front, send
  to back);
- map_rect.cur, map_oval.cur, map_polygon.cur: the drawing tools' cross
  hairs with the shape beside them.

Run from the repository root: python3 authoring/web/resources/make_image_map_pictures.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREY, BLACK, WHITE, RED, NAVY = (192, 192, 192), (0, 0, 0), (255, 255, 255), (192, 0, 0), (0, 0, 128)


def art(rows, colours):
    """A 16 x 15 button of character rows: each character's colour, '.' grey."""
    pixels = resbitmaps.canvas(16, 15, GREY)
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c in colours:
                pixels[y][x] = colours[c]
    return pixels


SELECT = ["....#", "....##", "....#w#", "....#ww#", "....#www#", "....#wwww#", "....#wwwww#", "....#www####",
          "....#w#w#", "....##.#w#", "....#...#w#", "........#w#", ".........##"]
RECT = ["", "", "..############", "..#..........#", "..#..........#", "..#..........#", "..#..........#",
        "..#..........#", "..#..........#", "..#..........#", "..############"]
OVAL = ["", "", ".....######", "...##......##", "..#..........#", ".#............#", ".#............#",
        ".#............#", "..#..........#", "...##......##", ".....######"]
POLYGON = ["", "", "......#", ".....#.#", "....#...#", "...#.....#######", "..#............#", ".#............#",
           "..#...........#", "...#.........#", "....###########"]
DELETE = ["", "", "...##......##", "....##....##", ".....##..##", "......####", ".......##", "......####",
          ".....##..##", "....##....##", "...##......##"]
FRONT = ["", "", ".#######", ".#.....#", ".#.nnnnnnnnn", ".#.nnnnnnnnn", ".###nnnnnnnnn", "...nnnnnnnnn",
         "...nnnnnnnnn", "...nnnnnnnnn", "...nnnnnnnnn"]
BACK = ["", "", ".nnnnnnn", ".nnnnnnn", ".nnnnnnn", ".nn#########", ".nn#.......#", ".nn#.......#",
        "...#.......#", "...#.......#", "...#########"]

CROSS = [
    "     #",
    "     #",
    "     #",
    "     #",
    "     #",
    "#####o#####",
    "     #",
    "     #",
    "     #",
    "     #",
    "     #",
]


def tool_cursor(shape):
    rows = [list(r) + [" "] * (32 - len(r)) for r in CROSS] + [[" "] * 32 for _ in range(32 - len(CROSS))]
    resbitmaps.lay_over(rows, shape, 8, 8)
    return resbitmaps.cursor(resbitmaps.cursor_text(rows))


if __name__ == "__main__":
    colours = {"#": BLACK, "w": WHITE, "n": NAVY}
    buttons = [art(SELECT, colours), art(RECT, colours), art(OVAL, colours), art(POLYGON, colours),
               art(DELETE, {"#": RED}), art(FRONT, colours), art(BACK, colours)]
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "image_map_tools.bmp": resbitmaps.bmp24(resbitmaps.side_by_side(buttons)),
        "map_rect.cur": tool_cursor(["#######", "#     #", "#     #", "#     #", "#######"]),
        "map_oval.cur": tool_cursor([" ##### ", "#     #", "#     #", "#     #", " ##### "]),
        "map_polygon.cur": tool_cursor(["   #   ", "  # #  ", " #   # ", "#     #", "#######"]),
    })
