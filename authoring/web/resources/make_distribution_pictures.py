#!/usr/bin/env python3
"""Draws the Distribution Wizard's side pictures (24-bit BMP): a blue
gradient with a globe for the pages and a check mark for the summary."""
import math
import struct
import sys
from pathlib import Path

WIDTH, HEIGHT = 112, 232


def bmp(pixels):
    row = (WIDTH * 3 + 3) & ~3
    data = bytearray()
    for y in range(HEIGHT - 1, -1, -1):
        line = bytearray()
        for x in range(WIDTH):
            r, g, b = pixels(x, y)
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + bytes(data)


def background(y):
    t = y / (HEIGHT - 1)
    return (int(20 + 40 * t), int(60 + 80 * t), int(140 + 90 * t))


def globe(x, y):
    cx, cy, radius = WIDTH / 2, HEIGHT / 2, 40
    dx, dy = x - cx, y - cy
    d = math.hypot(dx, dy)
    if d > radius:
        return background(y)
    if abs(d - radius) < 1.5 or abs(dx) < 1 or abs(dy) < 1:
        return (255, 255, 255)
    # Meridians and parallels of a globe seen from the side.
    ellipse = abs(math.hypot(dx / 0.5, dy) - radius) < 1.5
    parallel = any(abs(dy - k) < 1 for k in (-20, 20))
    if ellipse or parallel:
        return (255, 255, 255)
    return (40, 120, 200)


def check(x, y):
    cx, cy = WIDTH / 2, HEIGHT / 2
    # Two strokes of a check mark, 7 pixels thick.
    def near(x0, y0, x1, y1):
        vx, vy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy)))
        return math.hypot(x - (x0 + t * vx), y - (y0 + t * vy)) < 3.5
    if near(cx - 30, cy, cx - 8, cy + 24) or near(cx - 8, cy + 24, cx + 32, cy - 28):
        return (255, 255, 255)
    return background(y)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parent
    (folder / "distribution_side.bmp").write_bytes(bmp(globe))
    (folder / "distribution_summary_side.bmp").write_bytes(bmp(check))


if __name__ == "__main__":
    main()
