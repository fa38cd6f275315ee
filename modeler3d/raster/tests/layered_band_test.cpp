#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

#include "raster/layered_band.h"
#include "raster/material_record.h"
#include "render/render_state.h"
#include "texture_fixtures.h"

namespace {

// A band four pixels wide (sub-columns 0 to 16) of a polygon with two layers:
// a flat red picture of opacity 127 in front (colour mode 3 keeps its
// alpha) and a flat grey opaque one behind, sampled by points.
class LayeredBandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(PrepareFrameTables(), 1);
    quality_ = HighQualityFlag;
    HighQualityFlag = 0;
    red_ = Flat(200, 0, 0, 127);
    grey_ = Flat(100, 100, 100, 255);
    MaterialTable.assign(2, MaterialRecord{});
    for (int k = 0; k < 2; ++k) {
      MaterialRecord& m = MaterialTable[static_cast<size_t>(k)];
      m.flags = (k == 0 ? 3u : 1u) | kMaterialTexture;
      m.window[2] = m.window[3] = 3;
      m.textureKind = kTextureOwnImage;
      m.image = k == 0 ? red_.get() : grey_.get();
      layers_[static_cast<size_t>(k)] = LayerRecord{};
      layers_[static_cast<size_t>(k)].owner = &layerLinks_[static_cast<size_t>(k)];
      layers_[static_cast<size_t>(k)].mapEntry = static_cast<std::int16_t>(k);
      layerLinks_[static_cast<size_t>(k)] = RecordLink{k == 0 ? &layerLinks_[1] : nullptr, &layers_[static_cast<size_t>(k)]};
    }
    polygon_ = RasterPolygon{};
    polygon_.appliedLayerCount = 2;
    polygon_.layerList = &layers_[0];
    polygon_.baseColour[0] = 9;
    const std::int32_t columns[4] = {0, 0, 16 << 16, 16 << 16};
    const std::uint16_t rows[4] = {0, 4, 0, 4};
    for (size_t c = 0; c < 4; ++c) {
      edges_[c] = RasterEdge{};
      edges_[c].x = columns[c];
      edges_[c].y = rows[c];
      edges_[c].point[0] = c < 2 ? 0.0f : 4.0f;
      edges_[c].point[2] = -10;
      for (size_t k = 0; k < 2; ++k) {
        work_[c][k] = RasterWorkRecord{};
        work_[c][k].layer = &layers_[k];
        workLinks_[c][k] = RecordLink{k == 0 ? &workLinks_[c][1] : nullptr, &work_[c][k]};
      }
      edges_[c].layers = &workLinks_[c][0];
    }
  }
  void TearDown() override {
    MaterialTable.clear();
    HighQualityFlag = quality_;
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

  std::unique_ptr<ImageBuffer> red_, grey_;
  std::array<LayerRecord, 2> layers_{};
  std::array<RecordLink, 2> layerLinks_{};
  std::array<RasterEdge, 4> edges_{};
  std::array<std::array<RasterWorkRecord, 2>, 4> work_{};
  std::array<std::array<RecordLink, 2>, 4> workLinks_{};
  RasterPolygon polygon_{};
  std::uint8_t quality_ = 0;
};

TEST_F(LayeredBandTest, TwoTexturedLayersCompositeFrontToBack) {
  LayeredBand band{};
  ASSERT_EQ(SetUpLayeredBand(&band, polygon_, edges_[0], edges_[1], edges_[2], edges_[3]), 1);
  EXPECT_EQ(band.intervals, 1);
  for (int x = 0; x < 4; ++x) {
    LayeredPixelShade shade{{0, 0, 0}, {0, 0, 0}, 255, 255, 0};
    ShadeLayeredBandPixel(&band, polygon_, x, false, &shade);
    // Red in front by (128 x 255) >> 8 = 127, grey behind by the other 128.
    EXPECT_EQ(shade.colour[0], ((201 * 127) >> 8) + ((101 * 128) >> 8)) << x;
    EXPECT_EQ(shade.colour[1], (1 * 127 >> 8) + ((101 * 128) >> 8)) << x;
    EXPECT_EQ(shade.colour[2], (101 * 128) >> 8) << x;
    EXPECT_EQ(shade.opacity, 255);
  }
  EXPECT_EQ(band.entries[0].opacity, 127);
  EXPECT_EQ(band.entries[1].opacity, 255);
  EndLayeredBand(&band);
  EXPECT_EQ(band.chain, nullptr);
}

TEST_F(LayeredBandTest, ADisabledFrontMaterialShowsTheConstantColour) {
  MaterialTable[0].flags &= ~kMaterialColourMode;
  LayeredBand band{};
  ASSERT_EQ(SetUpLayeredBand(&band, polygon_, edges_[0], edges_[1], edges_[2], edges_[3]), 1);
  LayeredPixelShade shade{{0, 0, 0}, {0, 0, 0}, 255, 255, 0};
  ShadeLayeredBandPixel(&band, polygon_, 2, false, &shade);
  // The walk ends at the front layer: the polygon's constant colour only.
  EXPECT_EQ(shade.colour[0], 9);
  EXPECT_EQ(shade.colour[1], 0);
  EndLayeredBand(&band);
}

}  // namespace
