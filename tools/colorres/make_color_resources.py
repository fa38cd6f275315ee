#!/usr/bin/env python3
"""Writes the colour controls' resources of the utility library:

  spectrum.clr   the spectrum dialog's 128 colours (16 rows of 8), as
                 blue, green, red, 0: row 0 greys, rows 1-15 one hue each,
                 from a dark muted tone in the first column to the pure hue
                 in the last;
  colorpick.bmp  the colour flyout's three tool images, 23 x 21 side by
                 side: eyedropper, mixer, spectrum;
  eyedropper.cur the eyedropper's cursor, its hot spot at the tip.

Usage: make_color_resources.py [output folder]  (default util/resources)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

GREYS = [0, 64, 96, 128, 160, 192, 224, 255]
HUES = [(0, 128, 255), (0, 255, 255), (0, 255, 128), (0, 255, 32), (64, 255, 0),
        (159, 255, 0), (255, 255, 0), (255, 159, 0), (255, 64, 0), (255, 0, 32),
        (255, 0, 128), (255, 0, 223), (191, 0, 255), (96, 0, 255), (0, 0, 255)]


def spectrum_colors():
    rows = [[(g, g, g) for g in GREYS]]
    for hue in HUES:
        # The muted start: the hue pulled halfway to mid grey, then darkened.
        start = tuple(round((c + 128) / 2 * 0.45) for c in hue)
        row = []
        for column in range(8):
            t = column / 7
            row.append(tuple(round(s + (h - s) * t) for s, h in zip(start, hue)))
        rows.append(row)
    return [cell for row in rows for cell in row]


def spectrum_bytes():
    return b"".join(bytes([b, g, r, 0]) for r, g, b in spectrum_colors())


# The tool images: each character a pixel of 23 x 21; ' ' is the button
# face the toolbar shows through.
PALETTE = {" ": (192, 192, 192), "#": (0, 0, 0), ".": (255, 255, 255), "g": (128, 128, 128),
           "r": (255, 0, 0), "y": (255, 255, 0), "G": (0, 255, 0), "c": (0, 255, 255),
           "b": (0, 0, 255), "m": (255, 0, 255)}

EYEDROPPER = """
                ###
               #####
              #######
              #######
            #########
             ######
            #.####
           #...##
          #...#.#
         #...#
        #...#
       #...#
      #...#
     #...#
    #...#
   #...#
   #..#
  #.##
  ##
 #
"""

MIXER = """

       ###   ###
     ##rrr###bbb##
    #rrrrr#bbbbbb#
   #rrrrrr#bbbbbbb#
   #rrrrr###bbbbbb#
  #rrrrr#mmm#bbbbbb#
  #rrrr#mmmmm#bbbbb#
  #rrrr#mmmmm#bbbbb#
  #rrrr#mmmmm#bbbbb#
  #rrrrr#mmm#bbbbbb#
   #rrrrr###bbbbbb#
   #rrrrrr#bbbbbbb#
    #rrrrr#bbbbbb#
     ##rrr###bbb##
       ###   ###
"""

SPECTRUM_ICON = """

  #################
  #rrr#yyy#GGG#ccc#
  #rrr#yyy#GGG#ccc#
  #rrr#yyy#GGG#ccc#
  #################
  #bbb#mmm#...#ggg#
  #bbb#mmm#...#ggg#
  #bbb#mmm#...#ggg#
  #################
  #ggg#...#rrr#yyy#
  #ggg#...#rrr#yyy#
  #ggg#...#rrr#yyy#
  #################
  #GGG#ccc#bbb#mmm#
  #GGG#ccc#bbb#mmm#
  #GGG#ccc#bbb#mmm#
  #################
"""


def picture(text, width=23, height=21):
    rows = text.split("\n")[1:]
    rows = (rows + [""] * height)[:height]
    return [[PALETTE[row[x]] if x < len(row) else PALETTE[" "] for x in range(width)] for row in rows]


def tool_strip():
    images = [picture(EYEDROPPER), picture(MIXER), picture(SPECTRUM_ICON)]
    return resbitmaps.bmp24(resbitmaps.side_by_side(images))


EYEDROPPER_CURSOR = """
              ###
             #####
            #######
          #########
           ######
          #.####
         #...##
        #...#.#
       #...#
      #...#
     #...#
    #...#
   #...#
  #..#
 #.##
o#
"""


def eyedropper_cursor():
    return resbitmaps.cursor(EYEDROPPER_CURSOR)


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "util", "resources")
    resbitmaps.write_files(out, {"spectrum.clr": spectrum_bytes(), "colorpick.bmp": tool_strip(),
                                 "eyedropper.cur": eyedropper_cursor()})


if __name__ == "__main__":
    main()
