#!/usr/bin/env python3
"""Writes strip.bmp for the tool button tests: 8 columns by 2 rows of 12 x 10
cells, each one colour, RGB(30 * column, 100 * row + 20, 200), so that a
drawn pixel tells which cell was copied.
Usage: make_strip.py [output file]  (default strip.bmp beside this script)."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(os.path.dirname(HERE)))))

sys.path.insert(0, os.path.join(ROOT, "tools"))
import resbitmaps  # noqa: E402


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "strip.bmp")
    pixels = [[(30 * (x // 12), 100 * (y // 10) + 20, 200) for x in range(8 * 12)] for y in range(2 * 10)]
    with open(out, "wb") as f:
        f.write(resbitmaps.bmp24(pixels))


if __name__ == "__main__":
    main()
