"""Draws the pictures of the actor dialogs: opaque.bmp, solid.bmp and
transparent.bmp, the 20 x 20 samples beside Convert To Image's background
choices (a picture on white, on a colour, and over the slide showing
through), wizard.bmp, the Animation Wizard's 152 x 272 picture of a
slide whose items fly and bounce in, show_panel.bmp, the six 16 x 15
buttons of the slide show control panel, and plain_tile.bmp, the 64 x 64
8-bit tile of the plain the hidden animation window flies over.

Run from the repository root: python3 authoring/actors/resources/make_pictures.py"""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))
sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREY = (192, 192, 192)
WHITE = (255, 255, 255)
DARK = (0, 0, 0)
BLUE = (0, 96, 176)
GOLD = (255, 208, 96)
RED = (208, 48, 48)
CHECK = (160, 160, 160)


def block(pixels, left, top, right, bottom, colour):
    for y in range(top, bottom):
        for x in range(left, right):
            pixels[y][x] = colour


def disc(pixels, cx, cy, r, colour):
    for y in range(len(pixels)):
        for x in range(len(pixels[0])):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                pixels[y][x] = colour


def sample(background):
    """A gold disc in a framed square on `background` (None: a checkerboard,
    the slide showing through)."""
    pixels = resbitmaps.canvas(20, 20, GREY)
    for y in range(2, 18):
        for x in range(2, 18):
            if background is None:
                pixels[y][x] = WHITE if ((x // 4) + (y // 4)) % 2 == 0 else CHECK
            else:
                pixels[y][x] = background
    for i in range(1, 19):
        pixels[1][i] = pixels[18][i] = pixels[i][1] = pixels[i][18] = DARK
    disc(pixels, 9.5, 9.5, 5, GOLD)
    return pixels


def wizard():
    """A slide with a title bar, a bouncing ball with its path and items
    flying in from the side."""
    width, height = 152, 272
    pixels = resbitmaps.canvas(width, height, (0, 48, 96))
    block(pixels, 10, 12, 142, 34, GOLD)
    block(pixels, 16, 19, 120, 27, BLUE)
    for n, y in enumerate((56, 76, 96)):
        block(pixels, 28 + n * 14, y, 132, y + 10, WHITE)
        for k in range(n + 1):
            block(pixels, 18 + n * 14 - k * 8, y + 4, 22 + n * 14 - k * 8, y + 6, GOLD)

    def path(x):
        bounce = abs((((x - 16) / 120 * 2.5) % 1) - 0.5) * 2
        return int(250 - bounce * bounce * 90)

    for x in range(16, 118):
        top, bottom = sorted((path(x), path(x + 1)))
        if (x // 3) % 2 == 0:
            block(pixels, x, top, x + 2, bottom + 2, GOLD)
    disc(pixels, 124, path(124) - 4, 12, RED)
    disc(pixels, 120, path(124) - 8, 4, (255, 160, 160))
    return pixels


def show_panel():
    """Previous, Next, Restart, Pause, Pause on Blank Screen and Stop, drawn
    in black on the button face."""
    art = [
        ["#    #", "#   ##", "#  ###", "# ####", "#  ###", "#   ##", "#    #"],
        ["#    #", "##   #", "###  #", "#### #", "###  #", "##   #", "#    #"],
        ["#   #   #", "#  ##  ##", "# ### ###", "#########", "# ### ###", "#  ##  ##", "#   #   #"],
        ["## ##", "## ##", "## ##", "## ##", "## ##", "## ##", "## ##"],
        None,
        ["######", "######", "######", "######", "######", "######"],
    ]
    pictures = []
    for picture in art:
        pixels = resbitmaps.canvas(16, 15, GREY)
        if picture is None:
            # Pause over a dark screen.
            block(pixels, 2, 2, 14, 13, DARK)
            picture_art, colour = art[3], WHITE
        else:
            picture_art, colour = picture, DARK
        top = (15 - len(picture_art)) // 2
        left = (16 - max(len(line) for line in picture_art)) // 2
        for dy, line in enumerate(picture_art):
            for dx, c in enumerate(line):
                if c == "#":
                    pixels[top + dy][left + dx] = colour
        pictures.append(pixels)
    return resbitmaps.side_by_side(pictures)


def plain_tile():
    """Fields of two greens crossed by a sandy road, with a pond; index 0,
    the sky above the horizon, is a light blue."""
    palette = [(136, 192, 240), (40, 120, 40), (64, 152, 56), (200, 176, 112), (48, 96, 200), (24, 72, 24)]
    indices = [[1 if ((x // 16) + (y // 16)) % 2 == 0 else 2 for x in range(64)] for y in range(64)]
    for y in range(64):
        for x in range(64):
            if 28 <= x < 36 or 28 <= y < 36:
                indices[y][x] = 3
            elif (x - 12) ** 2 + (y - 50) ** 2 <= 36:
                indices[y][x] = 4
            elif (x * 7 + y * 13) % 23 == 0:
                indices[y][x] = 5
    return indices, palette


if __name__ == "__main__":
    resbitmaps.write_files(os.path.dirname(os.path.abspath(__file__)), {
        "opaque.bmp": resbitmaps.bmp24(sample(WHITE)),
        "solid.bmp": resbitmaps.bmp24(sample(BLUE)),
        "transparent.bmp": resbitmaps.bmp24(sample(None)),
        "wizard.bmp": resbitmaps.bmp24(wizard()),
        "show_panel.bmp": resbitmaps.bmp24(show_panel()),
        "plain_tile.bmp": resbitmaps.bmp8(*plain_tile()),
    })
