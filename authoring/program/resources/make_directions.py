"""Draws directions.bmp, the pictures of the transition dialogs' direction
button: nine 20 x 12 pictures (top left, top, top right, left, centre,
right, bottom left, bottom, bottom right) and the one of "None", side by
side on light grey (192, 192, 192), which the button shows through.

Run from the repository root: python3 authoring/program/resources/make_directions.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

WIDTH, HEIGHT = 20, 12
GREY, BLACK = (192, 192, 192), (0, 0, 0)
# The menu's order of directions, as steps from the centre.
STEPS = [(-1, -1), (0, -1), (1, -1), (-1, 0), None, (1, 0), (-1, 1), (0, 1), (1, 1)]


def canvas():
    return [[GREY] * WIDTH for _ in range(HEIGHT)]


def put(pixels, x, y):
    if 0 <= x < WIDTH and 0 <= y < HEIGHT:
        pixels[y][x] = BLACK


def arrow(dx, dy):
    """An arrow through the centre pointing the step's way."""
    pixels = canvas()
    cx, cy, reach = 10, 6, 5
    for t in range(-reach, reach + 1):
        put(pixels, cx + dx * t, cy + dy * t)
    tip_x, tip_y = cx + dx * reach, cy + dy * reach
    # The head's arms turn back from the tip 45 degrees either side.
    bx, by = -dx, -dy
    for ax, ay in [(bx - by, by + bx), (bx + by, by - bx)]:
        ax, ay = max(-1, min(1, ax)), max(-1, min(1, ay))
        for t in range(1, 4):
            put(pixels, tip_x + ax * t, tip_y + ay * t)
    return pixels


def centre():
    """A square with a dot: the centre."""
    pixels = canvas()
    for i in range(6, 15):
        put(pixels, i, 2)
        put(pixels, i, 10)
    for j in range(2, 11):
        put(pixels, 6, j)
        put(pixels, 14, j)
    for x in range(9, 12):
        for y in range(5, 8):
            put(pixels, x, y)
    return pixels


def none():
    """A small cross: no direction."""
    pixels = canvas()
    for t in range(-3, 4):
        put(pixels, 10 + t, 6 + t)
        put(pixels, 10 + t, 6 - t)
    return pixels


def main():
    pictures = [centre() if step is None else arrow(*step) for step in STEPS] + [none()]
    strip = resbitmaps.side_by_side(pictures)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "directions.bmp")
    with open(path, "wb") as f:
        f.write(resbitmaps.bmp24(strip))


if __name__ == "__main__":
    main()
