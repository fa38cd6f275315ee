#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "raster/layer_textures.h"
#include "raster/material_record.h"
#include "raster/reflection_lookup.h"
#include "render/render_state.h"
#include "texture_fixtures.h"

namespace {

// One layer of mapping mode 1 whose transform leaves texel coordinates as
// they are (scale 256), over a 4 x 4 position texture, sampled by points.
class LayerTexturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    texture_ = PositionTexture(4, 4);
    quality_ = HighQualityFlag;
    HighQualityFlag = 0;
    MaterialRecord m{};
    m.flags = 1u | (1u << 8) | kMaterialTexture;
    m.window[2] = m.window[3] = 3;
    m.transform[2] = m.transform[3] = 256;
    m.textureKind = kTextureOwnImage;
    m.image = texture_.get();
    MaterialTable.assign(1, m);
    layer_ = LayerRecord{};
    for (size_t k = 0; k < 2; ++k) {
      records_[k] = RasterWorkRecord{};
      records_[k].layer = &layer_;
      links_[k] = RecordLink{k == 0 ? &links_[1] : nullptr, &records_[k]};
    }
    entries_.fill(LayerColourEntry{});
  }
  void TearDown() override {
    MaterialTable.clear();
    HighQualityFlag = quality_;
    CurrentSingleLayer = nullptr;
  }

  // Top and bottom records at (u, v) with a step in u.
  void Records(std::int32_t u, std::int32_t stepU, std::int32_t topV, std::int32_t bottomV) {
    for (size_t k = 0; k < 2; ++k) {
      records_[k].coordinate[0][2] = records_[k].coordinate[0][0] = u;
      records_[k].coordinate[0][1] = stepU;
      records_[k].coordinate[1][2] = records_[k].coordinate[1][0] = k == 0 ? topV : bottomV;
    }
  }
  void SetUpLayers(double first, double second, int recompute = 1) {
    TextureSampleState state{};
    SetUpLayerTextures(recompute, &normals_, FixedVector3{0, 0, 8191}, &state, entries_.data(), first, second,
                       links_.data(), nullptr, 1, 0, 0, bump_.data(), indices_.data(), &bumpCount_, &indexCount_);
  }

  std::unique_ptr<ImageBuffer> texture_;
  LayerRecord layer_{};
  std::array<RasterWorkRecord, 2> records_{};
  std::array<RecordLink, 2> links_{};
  std::array<LayerColourEntry, 4> entries_{};
  NormalSum normals_{};
  std::array<BumpEntry, 256> bump_{};
  std::array<std::int16_t, 256> indices_{};
  int bumpCount_ = 0, indexCount_ = 0;
  std::uint8_t quality_ = 0;
};

TEST_F(LayerTexturesTest, WithoutASecondListTheRecordsServeBothEdgesAtTheirFractions) {
  // u from 0 by 4 texels an interval: the pixel's edges at 1/4 and 1/2 put
  // corners 0 and 1 at u 1, corners 2 and 3 at u 2; v 1 on top, 2 below.
  Records(0, 1024, 256, 512);
  SetUpLayers(0.5, 0.25);
  EXPECT_EQ(records_[0].coordinate[0][0], 512);
  // The corners' mean is texel (1.5, 1.5), sampled as (2, 2) after the half texel.
  EXPECT_EQ(entries_[0].blue, 20);
  EXPECT_EQ(entries_[0].green, 20);
  EXPECT_EQ(entries_[0].coverage, 255);
  EXPECT_EQ(entries_[0].opacity, 255);
  EXPECT_EQ(layer_.layerNumber, 0);
  EXPECT_TRUE(layer_.flags & kLayerColour);
  // Mapping mode 1 makes the layer the current single layer.
  EXPECT_EQ(CurrentSingleLayer, &layer_);
}

TEST_F(LayerTexturesTest, ColourModeThreeKeepsTheTexturesAlpha) {
  Records(256, 0, 256, 256);
  MaterialTable[0].flags = (MaterialTable[0].flags & ~3u) | 3u;
  SetUpLayers(0, 0);
  // Texel (1, 1) has alpha 201.
  EXPECT_EQ(entries_[0].opacity, 201);
  MaterialTable[0].flags = (MaterialTable[0].flags & ~3u) | 1u;
  SetUpLayers(0, 0);
  EXPECT_EQ(entries_[0].opacity, 255);
}

TEST_F(LayerTexturesTest, AFootprintOffTheTextureLeavesAnEmptyEntry) {
  Records(9 * 256, 0, 256, 256);
  entries_[0].red = 99;
  SetUpLayers(0, 0);
  EXPECT_EQ(entries_[0].coverage, 0);
  EXPECT_EQ(entries_[0].red, 0);
  EXPECT_EQ(entries_[0].opacity, 0);
}

TEST_F(LayerTexturesTest, ASingleLayerOnlyLayerIsSkippedButMayBecomeTheCurrentSingleLayer) {
  Records(256, 0, 256, 256);
  layer_.flags = kLayerSingleOnly;
  MaterialTable[0].options = kMaterialSingleLayer;
  entries_[0].red = 99;
  SetUpLayers(0, 0);
  EXPECT_EQ(entries_[0].red, 99);
  EXPECT_EQ(CurrentSingleLayer, &layer_);
  MaterialTable[0].options = 0;
  SetUpLayers(0, 0);
  EXPECT_EQ(CurrentSingleLayer, nullptr);
}

}  // namespace

namespace {

TEST_F(LayerTexturesTest, TheSingleLayerSamplesTheCallersFootprintAndKeepsItConverted) {
  CurrentSingleLayer = &layer_;
  MaterialTable[0].flags |= 0x3u;  // colour mode 3
  // Corners 0, 2, 3 and 1 around texel (2, 1), in texel units of 24.8 before the half texel.
  SingleLayerFootprint footprint{{{2 * 256 - 100, 256 - 100, 0}, {2 * 256 - 100, 256 - 90, 0},
                                  {2 * 256 - 90, 256 - 90, 0}, {2 * 256 - 90, 256 - 100, 0}},
                                 1, 1};
  std::int32_t quad[4][3] = {};
  int quadReady = 1;
  LayerColourEntry entry{};
  std::int16_t values[2] = {};
  std::uint16_t mask = 0;
  TextureSampleState state{};
  ASSERT_EQ(SetUpSingleLayerTexture(0, &state, &entry, &footprint, quad, &quadReady, entries_.data(), values, &mask,
                                    bump_.data(), indices_.data(), &bumpCount_, &indexCount_),
            0);
  EXPECT_EQ(entry.blue, 20);
  EXPECT_EQ(entry.green, 10);
  EXPECT_EQ(entry.opacity, 202);
  EXPECT_EQ(state.singleLayerPass, 0);
  // No quad mapping: the ready flag stays for a later quad-mapped layer.
  EXPECT_EQ(quadReady, 1);

  // Quad mapping with an identity transform: window halves 0..65535 span -131072..131072.
  MaterialRecord& m = MaterialTable[0];
  m.flags |= kMaterialQuadMapping;
  m.window[0] = m.window[1] = 0;
  m.window[2] = m.window[3] = 0xFFFF;
  for (int k = 0; k < 3; ++k) m.quadTransform[k * 4 + k] = 1.0f;
  footprint = SingleLayerFootprint{{{0x8000, 0x8000, 0}, {0x8000, 0x8000, 0}, {0x8000, 0x8000, 0}, {0x8000, 0x8000, 0}},
                                   1, 1};
  ASSERT_EQ(SetUpSingleLayerTexture(1, &state, &entry, &footprint, quad, &quadReady, entries_.data(), values, &mask,
                                    bump_.data(), indices_.data(), &bumpCount_, &indexCount_),
            0);
  EXPECT_EQ(quadReady, 0);
  EXPECT_EQ(quad[2][0], 131072);
  // The quad's middle.
  EXPECT_EQ(footprint.corner[0][0], 0);
  EXPECT_EQ(footprint.corner[0][1], 0);
}

}  // namespace

namespace {

TEST_F(LayerTexturesTest, AQuickSpanLayerReadsItsTexelAndADisabledMaterialStops) {
  RasterWorkRecord record{};
  record.layer = &layer_;
  std::uint8_t bgra[4] = {};
  ASSERT_EQ(SampleLayerTexel(record, 3, 2, bgra), 1);
  EXPECT_EQ(bgra[0], 30);
  EXPECT_EQ(bgra[1], 20);
  EXPECT_EQ(bgra[3], 203);
  MaterialTable[0].flags &= ~kMaterialColourMode;
  EXPECT_EQ(SampleLayerTexel(record, 3, 2, bgra), 0);
}

}  // namespace

namespace {

// A reflection map carries no colour mode: the look-up reads its picture all
// the same, where a quick span's layer of that material ends the pixel.
TEST_F(LayerTexturesTest, AReflectionMapWithoutAColourModeShowsItsPicture) {
  MaterialTable[0].flags = (1u << 8) | kMaterialTexture;
  RasterWorkRecord record{};
  record.layer = &layer_;
  std::uint8_t bgra[4] = {};
  EXPECT_EQ(SampleLayerTexel(record, 2, 3, bgra), 0);
  // Two thirds of a turn round and the bottom pole: texel (2, 3).
  const SphereCoords coords{43691, 65536, 43691};
  std::uint8_t bgr[3] = {};
  ASSERT_EQ(SampleReflectionLayer(layer_, coords, bgr), 0);
  EXPECT_EQ(bgr[0], 20);
  EXPECT_EQ(bgr[1], 30);
  EXPECT_EQ(bgr[2], 100);
}

}  // namespace
