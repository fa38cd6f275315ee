#!/usr/bin/env python3
"""Draws the 3D program's render output window icon (4118): a framed
picture of an orange shaded ball on black, 32 x 32, 24-bit.

Usage: make_output_icon.py [output folder] (default modeler3d/shell/app/cursors)."""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402


def render_icon():
    """A 32 x 32 picture, rows top to bottom of (r, g, b)."""
    pixels = []
    for y in range(32):
        row = []
        for x in range(32):
            if x < 2 or y < 2 or x > 29 or y > 29:
                row.append((0, 0, 128))  # the frame
            elif x < 3 or y < 3 or x > 28 or y > 28:
                row.append((255, 255, 255))
            else:
                dx, dy = (x - 16) / 10.0, (y - 16) / 10.0
                d = dx * dx + dy * dy
                if d <= 1.0:
                    z = math.sqrt(1.0 - d)
                    light = max(0.0, (-0.5 * dx - 0.6 * dy + 0.62 * z))
                    shade = 0.25 + 0.75 * light
                    spec = max(0.0, light) ** 12
                    row.append(tuple(min(255, round(c * shade + 255 * spec)) for c in (255, 150, 40)))
                else:
                    row.append((0, 0, 0))
        pixels.append(row)
    return pixels


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "modeler3d", "shell", "app", "cursors")
    resbitmaps.write_files(out, {"render.ico": resbitmaps.icon24(render_icon())})


if __name__ == "__main__":
    main()
