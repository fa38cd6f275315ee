"""Draws the internet components' pictures on light grey (192, 192, 192):

- component_button.bmp: the Component bar's 16 x 15 button for a component
  whose own image cannot be read: a page with a plugged-in block.

Run from the repository root: python3 authoring/web/resources/make_component_pictures.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREY, BLACK, WHITE = (192, 192, 192), (0, 0, 0), (255, 255, 255)
NAVY, TEAL, DARK = (0, 0, 128), (0, 128, 128), (128, 128, 128)


def box(pixels, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            pixels[y][x] = colour


def button():
    pixels = [[GREY] * 16 for _ in range(15)]
    # The page: white with a black edge and a grey shadow.
    box(pixels, 1, 1, 12, 14, BLACK)
    box(pixels, 2, 2, 11, 13, WHITE)
    box(pixels, 12, 2, 13, 15, DARK)
    box(pixels, 2, 14, 13, 15, DARK)
    for y in (4, 6):
        box(pixels, 3, y, 10, y + 1, DARK)
    # The block plugged into it, with its two pins.
    box(pixels, 6, 8, 15, 13, NAVY)
    box(pixels, 7, 9, 14, 12, TEAL)
    box(pixels, 8, 7, 9, 8, NAVY)
    box(pixels, 12, 7, 13, 8, NAVY)
    return pixels


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "component_button.bmp": resbitmaps.bmp24(button()),
    })
