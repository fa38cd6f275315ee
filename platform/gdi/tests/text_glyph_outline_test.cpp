/*
 * Checks glyph outlines as GetGlyphOutlineA returns them in GGO_NATIVE form, and the kerning pairs
 * of a font. Outline fetches the raw buffer in two calls, and Parse walks it into a Contours
 * summary of counts and bounds. The tests compare these summaries across letters, font sizes and
 * matrices instead of listing points. The last test leaves outlines aside and counts and copies
 * kerning pairs.
 */
#include "text_canvas.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// A FIXED holds its fraction first and its whole part second, so {0, 1} is 1.0.
const MAT2 kIdentity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};

// Counts are of curve records, not of points. The bounds start inverted so that the first point
// sets both ends, and they include the control points of splines, which may lie off the drawn
// curve.
struct Contours {
  int contours = 0;
  int lines = 0;
  int splines = 0;
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  void add(const POINTFX& p) {
    // The whole part is signed and the fraction is added to it, so -0.5 is stored as value -1 with
    // fract 32768.
    double x = p.x.value + p.x.fract / 65536.0, y = p.y.value + p.y.fract / 65536.0;
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
};

// Walks the GGO_NATIVE records, checking that they tile the buffer.
Contours Parse(const std::vector<uint8_t>& data) {
  Contours out;
  size_t at = 0;
  while (at < data.size()) {
    TTPOLYGONHEADER header;
    // Copied out rather than cast, so the code does not depend on the alignment of the buffer.
    std::memcpy(&header, data.data() + at, sizeof header);
    EXPECT_EQ(header.dwType, static_cast<DWORD>(TT_POLYGON_TYPE));
    EXPECT_LE(at + header.cb, data.size());
    out.add(header.pfxStart);
    ++out.contours;
    size_t curve = at + sizeof header;
    // The length in cb covers the 16-byte header as well as its curves. A contour with one record
    // of three points takes 16 + 4 + 3 * 8 = 44 bytes.
    while (curve < at + header.cb) {
      WORD type, count;
      std::memcpy(&type, data.data() + curve, 2);
      std::memcpy(&count, data.data() + curve + 2, 2);
      (type == TT_PRIM_LINE ? out.lines : out.splines) += 1;
      EXPECT_TRUE(type == TT_PRIM_LINE || type == TT_PRIM_QSPLINE);
      for (WORD i = 0; i < count; ++i) {
        POINTFX p;
        std::memcpy(&p, data.data() + curve + 4 + i * sizeof p, sizeof p);
        out.add(p);
      }
      curve += 4 + count * sizeof(POINTFX);
    }
    EXPECT_EQ(curve, at + header.cb);
    at += header.cb;
  }
  return out;
}

// Returns an empty buffer both for an error and for a glyph without contours, such as a space. The
// metrics, when wanted, are passed to both calls.
std::vector<uint8_t> Outline(HDC dc, UINT c, GLYPHMETRICS* gm = nullptr) {
  GLYPHMETRICS local{};
  DWORD size = GetGlyphOutlineA(dc, c, GGO_NATIVE, gm ? gm : &local, 0, nullptr, &kIdentity);
  if (size == GDI_ERROR) return {};
  std::vector<uint8_t> data(size);
  EXPECT_EQ(GetGlyphOutlineA(dc, c, GGO_NATIVE, gm ? gm : &local, size, data.data(), &kIdentity), size);
  return data;
}

TEST(GlyphOutline, NativeContoursAtTheLogicalEm) {
  TextCanvas canvas(8, 8);
  canvas.UseFont("Liberation Sans", -2048);
  GLYPHMETRICS gm{};
  Contours l = Parse(Outline(canvas.dc(), 'l', &gm));
  EXPECT_EQ(l.contours, 1);
  EXPECT_EQ(l.splines, 0);
  // At an em of 2048 the points are Liberation Sans's own units: the stem
  // of 'l' stands on the baseline and reaches 1484.
  EXPECT_NEAR(l.minY, 0, 1);
  EXPECT_NEAR(l.maxY, 1484, 1);
  EXPECT_GT(gm.gmCellIncX, 0);
  Contours o = Parse(Outline(canvas.dc(), 'o'));
  // The letter has an outer and an inner contour.
  EXPECT_EQ(o.contours, 2);
  EXPECT_GT(o.splines, 0);
  Contours bigO = Parse(Outline(canvas.dc(), 'O'));
  // The larger outline must be fetched before this line, as the canvas holds one font at a time.
  canvas.UseFont("Liberation Sans", -1024);
  Contours halfO = Parse(Outline(canvas.dc(), 'O'));
  // Doubling also doubles any rounding of the smaller outline, hence the tolerance of 2.
  EXPECT_NEAR(halfO.maxX * 2, bigO.maxX, 2);
  EXPECT_NEAR(halfO.maxY * 2, bigO.maxY, 2);
}

TEST(GlyphOutline, SpacesEmptyBuffersAndOtherFonts) {
  TextCanvas canvas(8, 8);
  canvas.UseFont("Liberation Sans", -100);
  // A blank glyph succeeds with size 0, which differs from GDI_ERROR.
  EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), ' ', GGO_NATIVE, nullptr, 0, nullptr, &kIdentity), 0u);
  DWORD size = GetGlyphOutlineA(canvas.dc(), 'A', GGO_NATIVE, nullptr, 0, nullptr, &kIdentity);
  ASSERT_NE(size, GDI_ERROR);
  std::vector<uint8_t> small(size - 1);
  EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 'A', GGO_NATIVE, nullptr, size - 1, small.data(), &kIdentity), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 'A', GGO_NATIVE, nullptr, 0, nullptr, nullptr), GDI_ERROR);
  EXPECT_EQ(GetGlyphOutlineA(0, 'A', GGO_NATIVE, nullptr, 0, nullptr, &kIdentity), GDI_ERROR);
  // The built-in bitmap face has no outlines.
  canvas.UseFont("Quendar Fixed", -16);
  EXPECT_EQ(GetGlyphOutlineA(canvas.dc(), 'A', GGO_NATIVE, nullptr, 0, nullptr, &kIdentity), GDI_ERROR);
}

TEST(GlyphOutline, MatrixTransformsThePoints) {
  TextCanvas canvas(8, 8);
  canvas.UseFont("Liberation Sans", -1000);
  // Only the first element is negative, so x changes sign and y stays. The old left edge thus
  // becomes the new right edge.
  const MAT2 mirror{{0, -1}, {0, 0}, {0, 0}, {0, 1}};
  std::vector<uint8_t> data(GetGlyphOutlineA(canvas.dc(), 'L', GGO_NATIVE, nullptr, 0, nullptr, &mirror));
  GetGlyphOutlineA(canvas.dc(), 'L', GGO_NATIVE, nullptr, static_cast<DWORD>(data.size()), data.data(), &mirror);
  Contours mirrored = Parse(data);
  Contours plain = Parse(Outline(canvas.dc(), 'L'));
  EXPECT_NEAR(mirrored.maxX, -plain.minX, 0.01);
  EXPECT_NEAR(mirrored.minX, -plain.maxX, 0.01);
}

TEST(GlyphOutline, KerningPairsCountAndCopy) {
  TextCanvas canvas(8, 8);
  canvas.UseFont("Liberation Sans", -2048);
  DWORD count = GetKerningPairsA(canvas.dc(), 0, nullptr);
  // One spare entry keeps the buffer non-empty even for a count of 0, and shows that the call
  // returns the pairs copied, not the room offered.
  std::vector<KERNINGPAIR> pairs(count + 1);
  EXPECT_EQ(GetKerningPairsA(canvas.dc(), count + 1, pairs.data()), count);
  for (DWORD i = 0; i < count; ++i) {
    EXPECT_GE(pairs[i].wFirst, 32);
    EXPECT_LT(pairs[i].wSecond, 256);
    EXPECT_NE(pairs[i].iKernAmount, 0);
  }
  EXPECT_EQ(GetKerningPairsA(0, 0, nullptr), 0u);
}

}  // namespace
