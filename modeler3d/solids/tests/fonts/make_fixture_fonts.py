# Draws the fixture font of the 3D text tests: run once with
#   fontforge -lang=py -script make_fixture_fonts.py
# and commit the font it writes beside itself.
#   a  a square
#   b  a square with two square holes
#   c  two overlapping squares (not merged)
#   d  a blank glyph that still advances
import os
import fontforge

font = fontforge.font()
font.fontname = "QndFixture"
font.familyname = "QndFixture"
font.fullname = "QndFixture"
font.encoding = "UnicodeFull"
font.em = 1000
font.ascent = 800
font.descent = 200


def square(pen, x0, y0, size, outer=True):
    # TrueType winding: outer contours clockwise, holes counter-clockwise.
    corners = [(x0, y0), (x0, y0 + size), (x0 + size, y0 + size), (x0 + size, y0)]
    if not outer:
        corners.reverse()
    pen.moveTo(corners[0])
    for c in corners[1:]:
        pen.lineTo(c)
    pen.closePath()


def glyph(code, draw, width=800):
    g = font.createChar(code)
    if draw:
        draw(g.glyphPen())
    g.width = width


glyph(ord("a"), lambda p: square(p, 100, 0, 600))
glyph(ord("b"), lambda p: (square(p, 100, 0, 600), square(p, 200, 100, 150, False), square(p, 450, 350, 150, False)))
glyph(ord("c"), lambda p: (square(p, 50, 0, 400), square(p, 250, 200, 400)))
glyph(ord("d"), None, 500)
glyph(ord(" "), None, 300)

here = os.path.dirname(os.path.abspath(__file__))
font.generate(os.path.join(here, "QndFixture.ttf"), flags=("omit-instructions",))
