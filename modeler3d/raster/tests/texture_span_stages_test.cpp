#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "raster/band_pixels.h"
#include "raster/material_record.h"
#include "raster/row_buffers.h"
#include "raster/span_fill.h"
#include "raster/texture_span_stages.h"
#include "render/render_state.h"
#include "texture_fixtures.h"

namespace {

constexpr std::int32_t Fixed(int whole) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(whole) << 16); }

// Two materials of flat 4 x 4 pictures: red 200 of opacity 127 (colour mode
// 3 keeps the alpha) and grey 100, opaque; the real stages installed.
class TextureSpanStagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(PrepareFrameTables(), 1);
    SizeRowBuffers(8);
    std::fill(CoverageRow.begin(), CoverageRow.end(), 0xFFFF);
    DepthTolerance = 32;
    CurrentRow = 0;
    TouchedFirst = 8;
    TouchedLast = 0;
    ScanClipMaxX = 7;
    quality_ = HighQualityFlag;
    HighQualityFlag = 0;
    pictures_[0] = Flat(200, 0, 0, 127);
    pictures_[1] = Flat(100, 100, 100, 255);
    MaterialTable.assign(2, MaterialRecord{});
    for (size_t k = 0; k < 2; ++k) {
      MaterialRecord& m = MaterialTable[k];
      m.flags = (k == 0 ? 3u : 1u) | kMaterialTexture;
      m.window[2] = m.window[3] = 3;
      m.textureKind = kTextureOwnImage;
      m.image = pictures_[k].get();
      layers_[k] = LayerRecord{};
      layers_[k].owner = &layerLinks_[k];
      layers_[k].mapEntry = static_cast<std::int16_t>(k);
      layers_[k].layerNumber = static_cast<std::int16_t>(k);
      layerLinks_[k] = RecordLink{k == 0 ? &layerLinks_[1] : nullptr, &layers_[k]};
    }
    InstallSpanStages(&stages_);
  }
  void TearDown() override {
    InstallSpanStages(nullptr);
    MaterialTable.clear();
    HighQualityFlag = quality_;
    ScanClipMaxX = 0x7FFF;
    ResetFrameTables();
  }
  static std::unique_ptr<ImageBuffer> Flat(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    auto image = MakeTexture(4, 4, PixelFormat(pixel_code::kRgba32));
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        std::uint8_t* p = image->GetPixelAddress(x, y);
        p[0] = b;
        p[1] = g;
        p[2] = r;
        p[3] = a;
      }
    return image;
  }
  // A band corner at a sub-column with one work record per layer.
  RasterEdge Corner(size_t which, int subColumn, std::uint16_t row, float eyeX) {
    RasterEdge e{};
    e.x = Fixed(subColumn);
    e.y = row;
    e.depth = Fixed(1000);
    e.point[0] = eyeX;
    e.point[2] = -10;
    for (size_t k = 0; k < 2; ++k) {
      work_[which][k] = RasterWorkRecord{};
      work_[which][k].layer = &layers_[k];
      workLinks_[which][k] = RecordLink{k == 0 ? &workLinks_[which][1] : nullptr, &work_[which][k]};
    }
    e.layers = &workLinks_[which][0];
    return e;
  }

  TextureSpanStages stages_;
  std::array<std::unique_ptr<ImageBuffer>, 2> pictures_;
  std::array<LayerRecord, 2> layers_{};
  std::array<RecordLink, 2> layerLinks_{};
  std::array<std::array<RasterWorkRecord, 2>, 4> work_{};
  std::array<std::array<RecordLink, 2>, 4> workLinks_{};
  std::uint8_t quality_ = 0;
};

TEST_F(TextureSpanStagesTest, ATwoLayerBandIsWrittenWithItsCompositedLayers) {
  RasterPolygon polygon{};
  polygon.flags = kPolygonConstantColour;
  polygon.shadingWord = kShadeByLayerColour;
  polygon.appliedLayerCount = 2;
  polygon.layerList = &layers_[0];
  polygon.surfaceId = 5;
  polygon.plane[2] = -1;
  polygon.plane[3] = -1000;
  const RasterEdge topLeft = Corner(0, 0, 0, 0), bottomLeft = Corner(1, 0, 4, 0);
  const RasterEdge topRight = Corner(2, 16, 0, 4), bottomRight = Corner(3, 16, 4, 4);
  RenderBandPixels(polygon, topLeft, bottomLeft, topRight, bottomRight, 1, polygon.layerList);
  // Red 200 in front by 127 of 255, grey 100 behind by the other 128:
  // red 99 + 50, green 0 + 50, blue 0 + 50.
  struct Pixel {
    std::uint8_t blue, green, red;
  };
  const Pixel expected{50, 50, 149};
  // Pixels 0 to 4 (sub-column 16 is pixel 4's first) are covered.
  for (int x = 0; x <= 4; ++x) {
    EXPECT_EQ(ColourRow[static_cast<size_t>(x) * 4 + 0], expected.blue) << x;
    EXPECT_EQ(ColourRow[static_cast<size_t>(x) * 4 + 1], expected.green) << x;
    EXPECT_EQ(ColourRow[static_cast<size_t>(x) * 4 + 2], expected.red) << x;
    EXPECT_EQ(SurfaceIdRow[static_cast<size_t>(x)], 5) << x;
  }
  EXPECT_EQ(ColourRow[5 * 4 + 2], 0);
}

TEST_F(TextureSpanStagesTest, QuickSpanLayersAddTheirTexelsAndADisabledMaterialEndsTheWalk) {
  // Two opaque-ish reds of 200 and 100 add to 300: 255.
  pictures_[1] = Flat(100, 10, 20, 255);
  MaterialTable[1].image = pictures_[1].get();
  const auto edge = [&](size_t which, int column) {
    QuickEdgeRecord e{};
    e.rowsLeft = 3;
    e.column = Fixed(column);
    e.depth = Fixed(100);
    for (size_t k = 0; k < 2; ++k) {
      work_[which][k] = RasterWorkRecord{};
      work_[which][k].layer = &layers_[k];
      workLinks_[which][k] = RecordLink{k == 0 ? &workLinks_[which][1] : nullptr, &work_[which][k]};
    }
    e.layers = &workLinks_[which][0];
    return e;
  };
  QuickEdgeRecord left = edge(0, 1), right = edge(1, 4);
  FillSpanBetweenEdges(left, right, 2);
  for (int x = 1; x < 4; ++x) {
    EXPECT_EQ(ColourRow[static_cast<size_t>(x) * 4 + 2], 255) << x;
    EXPECT_EQ(ColourRow[static_cast<size_t>(x) * 4 + 1], 10) << x;
    EXPECT_EQ(ColourRow[static_cast<size_t>(x) * 4 + 0], 20) << x;
  }
  MaterialTable[0].flags &= ~kMaterialColourMode;
  QuickEdgeRecord left2 = edge(2, 5), right2 = edge(3, 7);
  FillSpanBetweenEdges(left2, right2, 2);
  EXPECT_EQ(ColourRow[5 * 4 + 2], 0);
  EXPECT_EQ(DepthRow[5], 100);
}

}  // namespace
