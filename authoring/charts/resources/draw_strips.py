#!/usr/bin/env python3
"""Draws the gallery's thumbnail strips (cells 60 by 50, side by side) and
the Format page's chart type images (24 by 20, one per type) as 24-bit BMP
files: python3 draw_strips.py OUTPUT_FOLDER."""
import math
import struct
import sys

W, H = 60, 50
BLUE, RED, GREEN, GREY, DARK = (40, 80, 200), (210, 60, 50), (60, 160, 70), (150, 150, 150), (40, 40, 40)


class Cell:
    def __init__(self):
        self.px = [[(255, 255, 255)] * W for _ in range(H)]

    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(min(y0, y1), max(y0, y1) + 1):
            for x in range(min(x0, x1), max(x0, x1) + 1):
                self.dot(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def disc(self, cx, cy, r, c, a0=0.0, a1=360.0):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    a = math.degrees(math.atan2(cy - y, x - cx)) % 360
                    if a0 <= a < a1:
                        self.dot(x, y, c)

    def axes(self):
        self.line(8, 6, 8, 43, DARK)
        self.line(8, 43, 54, 43, DARK)


def bars(cell, horizontal, stacked, depth):
    values = [22, 30, 16, 34]
    for i, v in enumerate(values):
        for part, (share, colour) in enumerate([(1.0, BLUE)] + ([(0.45, RED)] if stacked else [])):
            length = round(v * share)
            if horizontal:
                y = 10 + i * 8
                if depth:
                    cell.rect(11 + depth, y - depth, 10 + length + depth, y + 4 - depth, GREY)
                cell.rect(10, y, 9 + length, y + 4, colour)
            else:
                x = 13 + i * 10
                if depth:
                    cell.rect(x + depth, 42 - length - depth, x + 5 + depth, 42 - depth, GREY)
                cell.rect(x, 42 - length, x + 5, 42, colour)


def draw(kind, cell):
    low, flags = kind & 0xFF, kind & 0xFF00
    depth = 3 if flags & 0x8000 else 0
    if low == 12:
        for y in range(8, 44, 9):
            cell.line(6, y, 54, y, DARK)
        for x in range(6, 55, 16):
            cell.line(x, 8, x, 44, DARK)
        cell.rect(7, 9, 53, 16, (200, 210, 240))
        return
    if low == 7:
        if depth:
            cell.disc(30, 28, 17, GREY)
        cell.disc(30, 25, 17, BLUE, 0, 140)
        cell.disc(30, 25, 17, RED, 140, 250)
        cell.disc(30, 25, 17, GREEN, 250, 360)
        return
    if low == 11:
        pts = [(30 + round(18 * math.sin(2 * math.pi * i / 5) * r), 26 - round(18 * math.cos(2 * math.pi * i / 5) * r))
               for i, r in enumerate([1.0, 0.6, 0.9, 0.5, 0.8])]
        for i in range(5):
            cell.line(30, 26, 30 + round(19 * math.sin(2 * math.pi * i / 5)), 26 - round(19 * math.cos(2 * math.pi * i / 5)), GREY)
            cell.line(*pts[i], *pts[(i + 1) % 5], BLUE)
        return
    cell.axes()
    if flags & 0x0200:
        for i, n in enumerate([3, 5, 2, 4]):
            for k in range(n):
                if flags & 0x0002 or low == 2:
                    cell.rect(10 + k * 8, 10 + i * 8, 15 + k * 8, 15 + i * 8, BLUE)
                else:
                    cell.rect(13 + i * 10, 38 - k * 7, 18 + i * 10, 42 - k * 7, BLUE)
        return
    if kind == 0x0800:
        bars(cell, False, False, 0)
        for x0, y0, x1, y1 in [(15, 30, 25, 14), (25, 14, 35, 24), (35, 24, 45, 10)]:
            cell.line(x0, y0, x1, y1, RED)
        return
    if low in (1, 2):
        bars(cell, low == 2, bool(flags & 0x4000), depth)
    elif low == 10:
        for i, v in enumerate([8, 18, 30, 24, 12]):
            cell.rect(10 + i * 9, 42 - v, 18 + i * 9, 42, BLUE if i % 2 else GREEN)
            cell.rect(10 + i * 9, 42 - v, 10 + i * 9, 42, DARK)
    elif low in (3, 4):
        ys = [34, 20, 26, 12, 18]
        if flags & 0x1000:
            ys = [30, 30, 20, 20, 12]
        xs = [10 + i * 11 for i in range(5)]
        if low == 3:
            for i in range(4):
                for x in range(xs[i], xs[i + 1] + 1):
                    top = ys[i] + (ys[i + 1] - ys[i]) * (x - xs[i]) / (xs[i + 1] - xs[i])
                    cell.line(x, round(top), x, 42, BLUE)
                    if flags & 0x4000:
                        cell.line(x, round(top + (42 - top) / 2), x, 42, RED)
        else:
            for i in range(4):
                cell.line(xs[i], ys[i], xs[i + 1], ys[i + 1], BLUE)
                if depth:
                    cell.line(xs[i] + 3, ys[i] - 3, xs[i + 1] + 3, ys[i + 1] - 3, GREY)
    elif low in (5, 8):
        for i, (hi, lo, close) in enumerate([(12, 34, 20), (16, 38, 30), (10, 28, 14), (18, 36, 24)]):
            x = 15 + i * 10
            cell.line(x, hi, x, lo, BLUE)
            cell.line(x, close, x + 3, close, RED)
            if low == 8:
                cell.line(x - 3, close + 4, x, close + 4, GREEN)
    elif low == 6:
        points = [(14, 34), (20, 22), (27, 28), (33, 14), (40, 24), (46, 12), (24, 36)]
        for x, y in points:
            if flags & 0x0400:
                cell.disc(x, y, 2 + (x % 4), BLUE)
            else:
                cell.rect(x - 1, y - 1, x + 1, y + 1, BLUE)


def write_bmp(pixel, width, height, path):
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes((4 - len(row) % 4) % 4)
        rows.append(bytes(row))
    data = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + data)


def cells_of(kinds):
    cells = []
    for kind in kinds:
        cell = Cell()
        draw(kind, cell)
        cells.append(cell)
    return cells


def strip(kinds, width, path):
    cells = cells_of(kinds)

    def pixel(x, y):
        i = x // W
        return cells[i].px[y][x % W] if i < len(cells) else (255, 255, 255)

    write_bmp(pixel, width, H, path)


def icons(kinds, path, iw=24, ih=20):
    """Each cell shrunk to iw by ih, a darker pixel winning over white."""
    cells = cells_of(kinds)

    def pixel(x, y):
        cell = cells[x // iw]
        x0, y0 = (x % iw) * W // iw, y * H // ih
        x1, y1 = ((x % iw) + 1) * W // iw, (y + 1) * H // ih
        block = [cell.px[yy][xx] for yy in range(y0, y1) for xx in range(x0, x1)]
        return min(block, key=sum)

    write_bmp(pixel, iw * len(kinds), ih, path)


def orientation(vertical, path, size=20):
    """A bar of three stacked blocks, upright or lying, on white."""

    def pixel(x, y):
        along, across = (size - 1 - y, x) if vertical else (x, y)
        if 6 <= across <= 13 and 2 <= along <= 17 and (along - 2) % 5 != 4:
            return BLUE
        return (255, 255, 255)

    write_bmp(pixel, size, size, path)


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    strip([0x0001, 0x4001, 0x0002, 0x4002, 0x0004, 0x0006, 0x0007, 0x0003, 0x4003, 0x0406], 780, folder + "/types2d.bmp")
    strip([0x8001, 0xA001, 0xC001, 0x8002, 0xA002, 0xC002, 0x8004, 0x9004, 0x8006, 0x8007, 0x8003, 0xC003], 780,
          folder + "/types3d.bmp")
    strip([0x0005, 0x0008, 0x000A, 0x800A, 0x000B, 0x000C], 600, folder + "/typestech.bmp")
    strip([0x0201, 0x0202, 0x0800], 600, folder + "/typesother.bmp")
    icons([0x0001, 0x4001, 0x0002, 0x4002, 0x0004, 0x0006, 0x0007, 0x0005, 0x0008, 0x0003, 0x4003, 0x000A, 0x0406, 0x8001,
           0xA001, 0xC001, 0x8002, 0xA002, 0xC002, 0x8004, 0x9004, 0x8006, 0x8007, 0x8003, 0xC003, 0x800A, 0x000B,
           0x0201, 0x0202, 0x000C, 0x0800], folder + "/typeicons.bmp")
    orientation(True, folder + "/vertical.bmp")
    orientation(False, folder + "/horizontal.bmp")
