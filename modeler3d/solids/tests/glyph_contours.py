# Reads glyph contours with fonttools, flattens every curve in four steps as
# the 3D text builder does, and prints per character:
#   code outers holes area ymin ymax
# (area in font units: outer contours minus holes, nesting by containment).
# Exits 77 when fonttools is missing.
import sys

try:
    from fontTools.pens.basePen import BasePen
    from fontTools.ttLib import TTFont
except ImportError:
    sys.exit(77)

STEPS = 4


class Flatten(BasePen):
    def __init__(self, glyphs):
        super().__init__(glyphs)
        self.contours = []

    def _moveTo(self, p):
        self.contours.append([p])

    def _lineTo(self, p):
        self.contours[-1].append(p)

    def _qCurveToOne(self, p1, p2):
        p0 = self.contours[-1][-1]
        for k in range(1, STEPS + 1):
            t = k / STEPS
            self.contours[-1].append(tuple(a + 2 * t * (b - a) + t * t * (a - 2 * b + c) for a, b, c in zip(p0, p1, p2)))

    def _curveToOne(self, p1, p2, p3):
        p0 = self.contours[-1][-1]
        for k in range(1, STEPS + 1):
            t = k / STEPS
            self.contours[-1].append(tuple(
                a + 3 * t * (b - a) + t * t * 3 * (a - 2 * b + c) + t ** 3 * (-a + 3 * b - 3 * c + d)
                for a, b, c, d in zip(p0, p1, p2, p3)))


def signed_area(c):
    return sum(c[i - 1][0] * c[i][1] - c[i][0] * c[i - 1][1] for i in range(len(c))) / 2


def inside(c, p):
    x, y = p
    crossings = 0
    for i in range(len(c)):
        (x1, y1), (x2, y2) = c[i - 1], c[i]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) / (y2 - y1) * (x2 - x1):
            crossings += 1
    return crossings % 2 == 1


def main():
    font = TTFont(sys.argv[1])
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    for ch in sys.argv[2]:
        pen = Flatten(glyphs)
        glyphs[cmap[ord(ch)]].draw(pen)
        contours = [c for c in pen.contours if len(c) > 2]
        outers = holes = 0
        area = 0.0
        for i, c in enumerate(contours):
            depth = sum(1 for j, d in enumerate(contours) if j != i and inside(d, c[0]))
            if depth % 2:
                holes += 1
                area -= abs(signed_area(c))
            else:
                outers += 1
                area += abs(signed_area(c))
        ys = [p[1] for c in contours for p in c] or [0]
        print(ord(ch), outers, holes, area, min(ys), max(ys))


main()
