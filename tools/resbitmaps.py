"""The writers of the suite's drawn resources, shared by every script that
makes them: 24-bit bitmaps, 32 x 32 monochrome cursors, 24-bit icons, and the few steps
of drawing they all take.

A script imports it by path:

    sys.path.insert(0, os.path.join(ROOT, "tools"))
    import resbitmaps

A picture is a list of rows top to bottom, each a list of (r, g, b)."""
import os
import struct

# The arrow every cursor of the suite starts from: '#' black, '.' white,
# ' ' transparent; the hot spot is the 'o' (black).
ARROW = """
o
##
#.#
#..#
#...#
#....#
#.....#
#......#
#.......#
#........#
#.....####
#..#..#
#.# #..#
##  #..#
#    #..#
     #..#
      ##
"""


def bmp24(pixels):
    """The bytes of a bottom-up 24-bit BMP file of `pixels`."""
    height, width = len(pixels), len(pixels[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray()
        for r, g, b in row:
            line += bytes([b, g, r])
        body += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return head + info + bytes(body)


def bmp8(indices, palette):
    """The bytes of a bottom-up 8-bit BMP file of the rows of palette
    `indices`, with the colour table `palette` (a list of RGB triples)."""
    height, width = len(indices), len(indices[0])
    stride = (width + 3) & ~3
    body = bytearray()
    for row in reversed(indices):
        body += bytes(row) + b"\0" * (stride - width)
    table = b"".join(bytes([b, g, r, 0]) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(body), 2835, 2835, len(palette), 0)
    offset = 14 + len(info) + len(table)
    head = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return head + info + table + bytes(body)


def cursor(picture):
    """The bytes of a 32 x 32 monochrome CUR file of the text `picture`:
    '#' black, '.' white, ' ' transparent, 'o' the hot spot (black)."""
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


def icon24(pixels):
    """The bytes of a one-image ICO file of a 24-bit picture (rows of (r, g,
    b), a width that is a multiple of 32), with an all-opaque mask."""
    height, width = len(pixels), len(pixels[0])
    body = bytearray()
    for row in reversed(pixels):
        for r, g, b in row:
            body += bytes([b, g, r])
    mask = bytes((width + 31) // 32 * 4 * height)  # one bit a pixel, all shown
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 24, 0, len(body) + len(mask), 0, 0, 0, 0)
    image = header + bytes(body) + mask
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", width, height, 0, 0, 1, 24, len(image), 22) + image


def canvas(width, height, colour):
    """A picture of width x height pixels, all of one colour."""
    return [[colour] * width for _ in range(height)]


def arrow_canvas(below):
    """ARROW with the text rows `below` under it, as rows of 32 characters
    that lay_over() can draw on."""
    rows = [list(r) for r in ARROW.strip("\n").split("\n")] + [list(r) for r in below]
    return [r + [" "] * (32 - len(r)) for r in rows]


def lay_over(rows, art, left, top):
    """Draws the text rows `art` on the character rows `rows` from (left,
    top); its spaces let what is below through."""
    for dy, line in enumerate(art):
        for dx, c in enumerate(line):
            if c != " ":
                rows[top + dy][left + dx] = c


def cursor_text(rows):
    """The cursor picture of character rows, for cursor()."""
    return "\n".join("".join(r).rstrip() for r in rows)


def side_by_side(pictures):
    """The pictures, all of one height, joined left to right."""
    height = len(pictures[0])
    return [sum((picture[y] for picture in pictures), []) for y in range(height)]


def write_files(folder, files):
    """Writes each name's bytes of the dict `files` into `folder`."""
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
