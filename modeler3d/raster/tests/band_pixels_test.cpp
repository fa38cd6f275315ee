/*
 * Checks the band pixel renderer by drawing one small band into the global row buffers and reading
 * those buffers back. The fixture describes the band by four corner records; a test changes a
 * corner, a row entry or a global before the draw and then looks at colour, depth, surface id or
 * fragments. Layered tests put a fake behind Spans() for the length of the draw. A global switch
 * that the fixture does not restore has to be put back by the test that set it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "raster/band_pixels.h"
#include "raster/pixel_fragments.h"
#include "raster/raster_memory.h"
#include "raster/row_buffers.h"
#include "raster/scan_coverage.h"
#include "raster/span_fill.h"
#include "raster/span_stages.h"
#include "recording_services.h"

namespace {

// The shift is done unsigned so that a negative whole number has a defined result too.
constexpr std::int32_t Whole16(int whole) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole) << 16); }

class BandPixelsTest : public GeometryFixture {
 protected:
  void SetUp() override {
    GeometryFixture::SetUp();
    PrepareFrameTables();
    SizeRowBuffers(8);
    std::fill(CoverageRow.begin(), CoverageRow.end(), 0xFFFF);
    DepthTolerance = 32;
    CurrentRow = 0;
    SilhouettePass = 0;
    polygon.surfaceId = 3;
    polygon.plane[2] = -1;
    polygon.plane[3] = -1000;
    // Columns are in quarter pixels, so the band from 4 to 20 covers pixels 1 to 5. Red rises by
    // 160 over 16 quarters, which is 40 a pixel and gives 0, 40, 80, 120 and 160.
    for (RasterEdge* e : {&topLeft, &bottomLeft}) *e = Corner(4, 1000, 0);
    for (RasterEdge* e : {&topRight, &bottomRight}) *e = Corner(20, 1000, 160);
  }
  void TearDown() override {
    SilhouettePass = 0;
    FragmentRow.clear();
    ResetFrameTables();
    GeometryFixture::TearDown();
  }
  static RasterEdge Corner(int subColumn, int depth, int red) {
    RasterEdge e{};
    e.x = Whole16(subColumn);
    e.depth = Whole16(depth);
    e.normal[0][0] = Whole16(red);
    return e;
  }
  void Draw() { RenderBandPixels(polygon, topLeft, bottomLeft, topRight, bottomRight, 1, nullptr); }
  static int Red(int x) { return ColourRow[static_cast<std::size_t>(x) * 4 + 2]; }

  RasterPolygon polygon{};
  RasterEdge topLeft{}, bottomLeft{}, topRight{}, bottomRight{};
};

TEST_F(BandPixelsTest, OpaqueCoveredPixelsAreWrittenWithTheirIdentity) {
  Draw();
  EXPECT_EQ(Red(1), 0);
  EXPECT_EQ(Red(2), 40);
  EXPECT_EQ(Red(4), 120);
  EXPECT_EQ(DepthRow[2], 1000);
  EXPECT_EQ(SurfaceIdRow[2], 3);
  EXPECT_EQ(ColourRow[2 * 4 + 3], 0);
  EXPECT_FALSE(polygon.flags & kPolygonHidden);
  EXPECT_EQ(TouchedFirst, 0);
}

TEST_F(BandPixelsTest, AnotherSurfaceAtEqualDepthCrossFadesHalfAndHalf) {
  DepthRow[2] = 1000;
  SurfaceIdRow[2] = 9;
  ColourRow[2 * 4 + 2] = 200;
  topRight = bottomRight = Corner(20, 1000, 0);
  // The new surface is a flat 100 and the row holds 200, so an even blend gives 150.
  for (int c = 0; c < 3; ++c) topLeft.normal[c][0] = bottomLeft.normal[c][0] = topRight.normal[c][0] = bottomRight.normal[c][0] = Whole16(100);
  Draw();
  EXPECT_EQ(Red(2), 150);
  EXPECT_EQ(DepthRow[2], 1000);
  EXPECT_EQ(SurfaceIdRow[2], 3);
}

TEST_F(BandPixelsTest, TheSameSurfaceAtEqualDepthIsHidden) {
  std::fill(DepthRow.begin(), DepthRow.end(), 1000);
  std::fill(SurfaceIdRow.begin(), SurfaceIdRow.end(), 3);
  Draw();
  EXPECT_EQ(Red(2), 0);
  EXPECT_TRUE(polygon.flags & kPolygonHidden);
}

TEST_F(BandPixelsTest, MaskZeroDrawsNothingButTheColoursAdvance) {
  CoverageRow[2] = 0;
  ColourRow[2 * 4 + 2] = 7;
  Draw();
  EXPECT_EQ(Red(2), 7);
  EXPECT_EQ(DepthRow[2], 0xFFFF);
  // Two steps of 40 from pixel 1: the skipped pixel 2 still moved the interpolation on.
  EXPECT_EQ(Red(3), 80);
}

TEST_F(BandPixelsTest, PlaneFacingAwayDrawsNothing) {
  polygon.plane[2] = 0;
  Draw();
  EXPECT_EQ(DepthRow[2], 0xFFFF);
  EXPECT_TRUE(polygon.flags & kPolygonHidden);
}

TEST_F(BandPixelsTest, CornerDepthsWithinSixClampToTheirMean) {
  // The plane no longer agrees with the corners, which differ by at most 5. Their mean, 4011 / 4 =
  // 1002.75, is cut to 1002 for the whole band.
  polygon.plane[3] = -5000;
  topLeft.depth = Whole16(1000);
  bottomLeft.depth = Whole16(1002);
  topRight.depth = Whole16(1004);
  bottomRight.depth = Whole16(1005);
  Draw();
  for (int x = 1; x <= 5; ++x) EXPECT_EQ(DepthRow[static_cast<std::size_t>(x)], 1002) << x;
}

TEST_F(BandPixelsTest, SilhouettePassWritesOpaqueBlack) {
  SilhouettePass = 1;
  topLeft.fourth = bottomLeft.fourth = topRight.fourth = bottomRight.fourth = Whole16(128);
  Draw();
  EXPECT_EQ(ColourRow[2 * 4 + 0], 0);
  // Interpolation alone would give 80 here, so a 0 shows that the pass replaces the colour.
  EXPECT_EQ(Red(3), 0);
  EXPECT_EQ(ColourRow[2 * 4 + 3], 255);
  EXPECT_EQ(DepthRow[2], 1000);
  EXPECT_EQ(SurfaceIdRow[2], 3);
}

TEST_F(BandPixelsTest, PartialCoverageAddsAFragment) {
  CoverageRow[3] = 0x00FF;
  Draw();
  ASSERT_NE(FragmentRow[3], nullptr);
  const auto& fragment = *static_cast<FragmentRecord*>(FragmentRow[3]->record);
  EXPECT_EQ(fragment.mask, 0x00FF);
  EXPECT_EQ(fragment.red, 80);
  EXPECT_EQ(fragment.surfaceId, 3);
  EXPECT_EQ(DepthRow[3], 0xFFFF);
  EXPECT_EQ(FragmentRow[2], nullptr);
}

TEST_F(BandPixelsTest, EdgeWideningDrawsOneMorePixelEachSideUpToTheClipColumn) {
  BandEdgeWidening = 1;
  // The touched range starts inside out, so the 0 and 6 expected below must come from this draw.
  TouchedFirst = 8;
  TouchedLast = 0;
  Draw();
  EXPECT_EQ(TouchedFirst, 0);
  EXPECT_EQ(DepthRow[0], 1000);
  EXPECT_EQ(Red(0), 0);
  EXPECT_EQ(Red(2), 40);
  EXPECT_EQ(Red(5), 160);
  // One more step of 40 past the right corner's 160: the widened pixel extrapolates the colour.
  EXPECT_EQ(Red(6), 200);
  EXPECT_EQ(TouchedLast, 6);
  // Without this refill pixel 6 would still hold 1000 from the first draw, and the same surface at
  // equal depth would be hidden at the others.
  std::fill(DepthRow.begin(), DepthRow.end(), 0xFFFF);
  ScanClipMaxX = 5;
  Draw();
  BandEdgeWidening = 0;
  ScanClipMaxX = 0x7FFF;
  EXPECT_EQ(DepthRow[6], 0xFFFF);
  EXPECT_EQ(DepthRow[5], 1000);
}

// Layers that give one colour, entry colour and set of factors to every pixel.
class RecordingLayers : public SpanStages {
 public:
  int SetUpLayeredBand(RasterPolygon&, const RasterEdge&, const RasterEdge&, const RasterEdge&,
                       const RasterEdge&) override {
    ++bands;
    return setUp;
  }
  void EndLayeredBand() override { ++ended; }
  void ShadeLayeredPixel(RasterPolygon&, int x, std::uint16_t, std::uint16_t, const void*, bool modifiers,
                         LayerShade& out) override {
    pixels.push_back(x);
    out = shade;
    // The factors go back to neutral when the caller asks for none, so a case can set an opacity
    // of 128 and still expect an opaque pixel.
    if (!modifiers) out.opacity = out.highlight = 255, out.glow = 0;
  }
  int setUp = 1;
  int bands = 0;
  int ended = 0;
  LayerShade shade{{200, 100, 50}, {128, 128, 128}, 255, 255, 0};
  std::vector<int> pixels;
};

TEST_F(BandPixelsTest, LayeredBandThatIsNotSetUpDrawsNothing) {
  RecordingLayers layers;
  layers.setUp = 0;
  InstallSpanStages(&layers);
  polygon.shadingWord = 0x1;
  Draw();
  InstallSpanStages(nullptr);
  EXPECT_EQ(layers.bands, 1);
  EXPECT_TRUE(layers.pixels.empty());
  EXPECT_EQ(DepthRow[2], 0xFFFF);
}

TEST_F(BandPixelsTest, LayeredPixelsCombineLightingWithTheLayerColour) {
  struct Case {
    const char* name;
    std::uint32_t shadingWord;
    std::uint32_t flags;
    int lit;
    int opacity;
    int glow;
    int red;
    bool fragment;
  };
  // Worked values: full lighting keeps the layer's 200; opacity 128 scales it to 200 * 128 / 255 =
  // 100 and leaves a transparency of 127; glow 127 lifts unlit red towards the tint of 255, giving
  // 127. In the last case the layer's 200 takes the place of the base colour 64.
  const Case cases[] = {
      {"lighting times layer colour", 0x1, 0, 255, 255, 0, 200, false},
      {"layer opacity makes the pixel a fragment", 0x41, 0, 255, 128, 0, 100, true},
      {"opacity ignored without modifiers", 0x1, 0, 255, 128, 0, 200, false},
      {"glow raises the lighting toward the tint", 0x40, 0, 0, 255, 127, 127, false},
      {"reflection over a constant colour", 0x100, kPolygonConstantColour, 0, 255, 0, 64 + 96, false},
      {"constant colour replaced by the layer colour", 0x2, kPolygonConstantColour, 0, 255, 0, 200, false},
  };
  for (const Case& c : cases) {
    // Each case needs fresh rows, since depth and fragments left by the case before would decide
    // whether its pixels are drawn. The SetUp after the loop balances the TearDown that the test
    // framework still runs.
    SetUp();
    RecordingLayers layers;
    layers.shade.opacity = c.opacity;
    layers.shade.glow = c.glow;
    InstallSpanStages(&layers);
    polygon.shadingWord = c.shadingWord;
    polygon.flags = c.flags;
    polygon.baseColour[0] = 64;
    polygon.tint[0] = 255;
    for (RasterEdge* e : {&topLeft, &bottomLeft, &topRight, &bottomRight}) e->normal[0][0] = Whole16(c.lit);
    Draw();
    InstallSpanStages(nullptr);
    EXPECT_EQ(layers.ended, 1) << c.name;
    EXPECT_EQ(layers.pixels, (std::vector<int>{1, 2, 3, 4, 5})) << c.name;
    if (c.fragment) {
      ASSERT_NE(FragmentRow[2], nullptr) << c.name;
      const auto& fragment = *static_cast<FragmentRecord*>(FragmentRow[2]->record);
      EXPECT_EQ(fragment.red, c.red) << c.name;
      EXPECT_EQ(fragment.transparency, 255 - c.opacity) << c.name;
    } else {
      EXPECT_EQ(Red(2), c.red) << c.name;
    }
    TearDown();
  }
  SetUp();
}

TEST(ClipBandToColumnTest, KeepsOneSideAndInsertsTheCrossings) {
  // The outline runs from depth 100 at column 0 to 900 at column 8, so a cut at column 4 crosses
  // at depth 500. Cutting a four-cornered outline can add one corner, hence the room for five.
  const BandOutlineCorner square[4] = {{Whole16(0), 100}, {Whole16(8), 900}, {Whole16(8), 900}, {Whole16(0), 100}};
  BandOutlineCorner out[5];
  ASSERT_EQ(ClipBandToColumn(4, square, out, 4, kKeepRightOfBoundary), 4);
  EXPECT_EQ(out[0].column, Whole16(4));
  EXPECT_EQ(out[0].depth, 500);
  EXPECT_EQ(out[1].column, Whole16(8));
  ASSERT_EQ(ClipBandToColumn(4, square, out, 4, kKeepLeftOfBoundary), 4);
  EXPECT_EQ(out[0].column, Whole16(0));
  EXPECT_EQ(out[1].depth, 500);
  EXPECT_EQ(ClipBandToColumn(9, square, out, 4, kKeepRightOfBoundary), 0);
  EXPECT_EQ(ClipBandToColumn(8, square, out, 4, kKeepLeftOfBoundary), 4);
  // Corners that merely touch the boundary enclose nothing, so the result is empty, while the cut
  // at column 8 above keeps the whole square.
  EXPECT_EQ(ClipBandToColumn(0, square, out, 4, kKeepLeftOfBoundary), 0);
}

TEST_F(BandPixelsTest, ExactEdgeDepthOfAPartlyCoveredPixelIsItsClippedOutlinesMean) {
  topLeft.depth = bottomLeft.depth = Whole16(1000);
  // Depth rises 400 over 16 quarter pixels, or 25 each. Pixel 2 spans quarters 8 to 12, where
  // depth runs from 1100 to 1200, and the mean of its clipped outline is 1150.
  topRight.depth = bottomRight.depth = Whole16(1400);
  CoverageRow[2] = 0x000F;
  CoverageOptions |= kCoverageExactDepth;
  Draw();
  CoverageOptions &= ~kCoverageExactDepth;
  ASSERT_NE(FragmentRow[2], nullptr);
  EXPECT_EQ(static_cast<FragmentRecord*>(FragmentRow[2]->record)->depth, 1150);
}

}  // namespace
