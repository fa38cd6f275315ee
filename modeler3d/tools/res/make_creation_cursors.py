#!/usr/bin/env python3
"""Writes the cursors of the tools that create objects: a cross whose centre
is the hot spot, with a small picture of what the tool makes at its lower
right; the freeform polygon tool's closing cursor has a ring round the
cross."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

BADGES = {
    "rectangle": ["##########", "#........#", "#........#", "#........#", "#........#", "##########"],
    "ellipse": ["  ######  ", " #......# ", "#........#", "#........#", " #......# ", "  ######  "],
    "polygon": ["    ##    ", "  ##..##  ", " #......# ", " #......# ", "  #....#  ", "  ######  "],
    "star": ["    #     ", "   #.#    ", "####.#### ", " #.....#  ", " #.#.#.#  ", "##     ## "],
    "cube": ["  ########", " #......##", "########.#", "#......#.#", "#......## ", "########  "],
    "sphere": ["  ######  ", " #..##### ", "#..#######", "#.########", " ######## ", "  ######  "],
    "omni": ["#   #   # ", " #  #  #  ", "  #...#   ", "###...### ", "  #...#   ", " #  #  #  "],
    "spot": [" ##       ", "#..#      ", "#...#     ", " #..##    ", "  ##  #   ", "    #####  "],
    "distant": ["      #   ", "      ##  ", "#########.", "#########.", "      ##  ", "      #   "],
    "lines": ["#         ", " #        ", "  #       ", "   #      ", "    #     ", "     #    "],
    "arcs": ["  ####    ", " #    #   ", "#      #  ", "#       # ", "         #", "         #"],
    "splines": ["  ##      ", " #  #     ", "#    #    ", "      #  #", "       ## ", "          "],
}

FILES = {
    "rectangle_tool.cur": "rectangle", "ellipse_tool.cur": "ellipse", "polygon_tool.cur": "polygon",
    "star_tool.cur": "star", "cube_tool.cur": "cube", "sphere_tool.cur": "sphere", "omni_tool.cur": "omni",
    "spot_tool.cur": "spot", "distant_tool.cur": "distant", "freeform_lines.cur": "lines",
    "freeform_arcs.cur": "arcs", "freeform_splines.cur": "splines",
}


def cross(ring=False):
    rows = [[" "] * 32 for _ in range(32)]
    for i in range(2, 15):
        for a, b in ((i, 7), (7, i)):
            rows[b][a] = "#"
    for i in (1, 15):
        rows[7][i] = rows[i][7] = "."
    rows[7][7] = "o"
    if ring:
        for dy in range(-6, 7):
            for dx in range(-6, 7):
                if 25 <= dx * dx + dy * dy <= 36 and rows[7 + dy][7 + dx] == " ":
                    rows[7 + dy][7 + dx] = "#"
    return rows


def with_badge(name):
    rows = cross()
    resbitmaps.lay_over(rows, BADGES[name], 14, 14)
    return resbitmaps.cursor(resbitmaps.cursor_text(rows))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    files = {name: with_badge(badge) for name, badge in FILES.items()}
    files["freeform_close.cur"] = resbitmaps.cursor(resbitmaps.cursor_text(cross(ring=True)))
    resbitmaps.write_files(out, files)
