#!/usr/bin/env python3
"""Writes the engine's 32x32 monochrome cursors from the pictures below.

'#' black, '.' white, ' ' transparent; the hot spot is the 'o' (black)."""
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402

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


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    resbitmaps.write_files(out, {name: resbitmaps.cursor(picture) for name, picture in CURSORS.items()})
