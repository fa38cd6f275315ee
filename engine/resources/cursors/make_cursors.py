#!/usr/bin/env python3
"""Writes the engine's 32x32 monochrome cursors from the pictures below.

'#' black, '.' white, ' ' transparent; the hot spot is the 'o' (black)."""
import struct
import sys

CURSORS = {
    # Waiting for a click: a mouse whose left button is down, two frames.
    "click1.cur": """
    o##########
    #....#....#
    #.##.#....#
    #.##.#....#
    #....#....#
    ###########
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
     #.......#
      #######
""",
    "click2.cur": """
    o##########
    #....#....#
    #....#.##.#
    #....#.##.#
    #....#....#
    ###########
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
    #.........#
     #.......#
      #######
""",
    # A pen writing at its tip.
    "pen.cur": """
o#
#.##
 #..##
 #....##
  #.....#
  #......#
   #......#
    #......#
     #......#
      #......#
       #......#
        #......#
         #......#
          #....##
           #..###
            ####
""",
    # An open hand.
    "hand.cur": """
      ##
     #..##
     #..#..#
     #..#..##
     #..#..#..#
   ##o..#..#..#
  #..#........#
  #..#........#
   #..........#
    #.........#
    #........#
     #.......#
     #.......#
""",
    # A hand pointing up with its first finger.
    "point.cur": """
     o#
    #..#
    #..#
    #..#
    #..###
    #..#..###
  ###..#..#..##
 #..#........#.#
 #..#..........#
  #............#
   #...........#
   #..........#
    #.........#
    #........#
     #.......#
""",
}


def cursor(picture):
    rows = picture.strip("\n").split("\n")
    hot = next((x, y) for y, row in enumerate(rows) for x, c in enumerate(row) if c == "o")
    xor = bytearray(128)
    mask = bytearray(b"\xff" * 128)
    for y, row in enumerate(rows):
        line = 31 - y  # rows are stored bottom-up
        for x, c in enumerate(row):
            if c == " ":
                continue
            bit = 0x80 >> (x % 8)
            mask[line * 4 + x // 8] &= ~bit & 0xFF
            if c == ".":
                xor[line * 4 + x // 8] |= bit
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 1, 0, 256, 0, 0, 2, 2)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    body = header + palette + bytes(xor) + bytes(mask)
    head = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", 32, 32, 0, 0, hot[0], hot[1], len(body), 22)
    return head + body


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, picture in CURSORS.items():
        with open(f"{out}/{name}", "wb") as f:
            f.write(cursor(picture))
