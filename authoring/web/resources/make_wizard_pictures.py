"""Draws the side pictures of the optimizer's and the palette wizard's
pages, 120 x 210 each: a dark blue band fading down with a sign of its
page (the optimizer's arrows, ticks and flag; the palette wizard's colour
grid, split colours and swatches).

Run from the repository root: python3 authoring/web/resources/make_wizard_pictures.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

WIDTH, HEIGHT = 120, 210
WHITE, YELLOW = (255, 255, 255), (255, 220, 0)


def band():
    return [[(0, 0, 64 + 100 * y // HEIGHT)] * WIDTH for y in range(HEIGHT)]


def box(pixels, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixels[y][x] = colour


def arrows(pixels):
    """Three chevrons pointing right: faster."""
    for k in range(3):
        left = 22 + k * 26
        for d in range(18):
            box(pixels, left + d, 60 + d, left + d + 6, 62 + d, YELLOW)
            box(pixels, left + d, 96 - d, left + d + 6, 98 - d, YELLOW)


def ticks(pixels):
    for row in range(4):
        top = 40 + row * 34
        box(pixels, 20, top, 40, top + 20, WHITE)
        for d in range(8):
            box(pixels, 23 + d, top + 8 + d // 2, 25 + d, top + 10 + d // 2, (0, 128, 0))
        box(pixels, 48, top + 8, 100, top + 12, WHITE)


def flag(pixels):
    """A chequered flag on its pole: finished."""
    box(pixels, 28, 40, 32, 170, WHITE)
    for row in range(5):
        for column in range(6):
            box(pixels, 32 + column * 10, 40 + row * 10, 42 + column * 10, 50 + row * 10,
                WHITE if (row + column) % 2 == 0 else (0, 0, 0))


def colour_grid(pixels):
    for row in range(6):
        for column in range(6):
            colour = (column * 51, row * 51, 255 - column * 40)
            box(pixels, 15 + column * 15, 50 + row * 15, 27 + column * 15, 62 + row * 15, colour)


def split(pixels):
    for y in range(50, 150):
        for x in range(20, 100):
            pixels[y][x] = (255, 128 + (x - 20), 0) if x + y < 170 else (0, 64 + (y - 50), 255)


def swatches(pixels):
    for k, colour in enumerate([(255, 0, 0), (255, 255, 0), (0, 192, 0), (0, 255, 255), (255, 0, 255)]):
        box(pixels, 20 + k * 8, 60 + k * 14, 70 + k * 8, 100 + k * 14, colour)


def picture(sign):
    pixels = band()
    sign(pixels)
    return resbitmaps.bmp24(pixels)


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "optwiz_welcome.bmp": picture(arrows),
        "optwiz_option.bmp": picture(ticks),
        "optwiz_summary.bmp": picture(flag),
        "palwiz_welcome.bmp": picture(colour_grid),
        "palwiz_quality.bmp": picture(split),
        "palwiz_summary.bmp": picture(swatches),
    })
