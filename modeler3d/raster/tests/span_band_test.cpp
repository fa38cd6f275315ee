#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "geometry/camera_view.h"
#include "raster/material_layer.h"
#include "raster/span_band.h"

namespace {

// Four corners, each with one work record per layer whose u is given.
class SpanBandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(PrepareFrameTables(), 1);
    perspective_ = PerspectiveOn;
    PerspectiveOn = 0;
    BandSettings = SpanBandSettings{1.0f, 0, {1.0, 1.0, 1.0}};
  }
  void TearDown() override {
    PerspectiveOn = perspective_;
    BandSettings = SpanBandSettings{1.0f, 0, {1.0, 1.0, 1.0}};
    ResetFrameTables();
  }

  void Corner(int which, int column, std::int16_t row, float x, std::int32_t u) {
    BandCorner& c = corners_[static_cast<size_t>(which)];
    c = BandCorner{};
    c.column = column << 16;
    c.row = row;
    c.eye[0] = x;
    c.eye[2] = -10;
    c.attribute4 = u;
    records_[static_cast<size_t>(which)] = RasterWorkRecord{};
    records_[static_cast<size_t>(which)].coordinate[0][0] = records_[static_cast<size_t>(which)].coordinate[0][2] = u;
    records_[static_cast<size_t>(which)].layer = &layer_;
    links_[static_cast<size_t>(which)] = RecordLink{nullptr, &records_[static_cast<size_t>(which)]};
    c.layerEntries = &links_[static_cast<size_t>(which)];
  }

  int SetUpBand(RecordLink** chain, int coverage = 0) {
    const auto key = [&](int k) { return corners_[static_cast<size_t>(k)].column >> 16; };
    return SetUpSpanBand(key(0), key(1), key(2), key(3), keys_.data(), &corners_[0], &corners_[1], &corners_[2],
                         &corners_[3], points_, differences_, copies_, 1, top_.data(), bottom_.data(), chain, coverage,
                         heights_.data(), steps_.data(), steeper_.data(), columns_.data(), 0, nullptr, nullptr);
  }

  // u of the chain's records: breakpoint-major, then top and bottom outline.
  static std::vector<std::int32_t> Values(RecordLink* chain, int word) {
    std::vector<std::int32_t> out;
    for (RecordLink* l = chain; l; l = l->next) out.push_back(static_cast<RasterWorkRecord*>(l->record)->coordinate[0][word]);
    return out;
  }

  std::array<BandCorner, 4> corners_{};  // top-left, bottom-left, top-right, bottom-right
  std::array<RasterWorkRecord, 4> records_{};
  std::array<RecordLink, 4> links_{};
  LayerRecord layer_{};
  std::array<std::int32_t, 4> keys_{}, columns_{}, steeper_{};
  float points_[4][3] = {}, differences_[3][3] = {}, copies_[4][3] = {};
  std::array<BandAttributeRecord, 4> top_{}, bottom_{};
  std::array<double, 4> heights_{};
  std::array<double, 3> steps_{};
  int perspective_ = 0;
};

TEST_F(SpanBandTest, FourEqualKeysGiveNothingAndTwoKeysOneInterval) {
  for (int k = 0; k < 4; ++k) Corner(k, 3, 0, 1, 0);
  RecordLink* chain = nullptr;
  EXPECT_EQ(SetUpBand(&chain), 0);
  Corner(2, 8, 0, 5, 0);
  Corner(3, 8, 4, 5, 0);
  EXPECT_EQ(SetUpBand(&chain), 1);
  EXPECT_EQ(keys_[0], 3);
  EXPECT_EQ(keys_[1], 8);
  EXPECT_EQ(columns_[1], 8 << 16);
  // No layers: centre points only, no records.
  EXPECT_EQ(chain, nullptr);
  EXPECT_FLOAT_EQ(points_[1][0], 5);
  EXPECT_FLOAT_EQ(differences_[0][0], 4);
}

TEST_F(SpanBandTest, PairedKeysTakeEachOutlineFromItsOwnCorner) {
  BandSettings.layerCount = 1;
  Corner(0, 0, 0, 0, 10);   // top-left
  Corner(1, 0, 4, 0, 20);   // bottom-left
  Corner(2, 5, 0, 5, 30);   // top-right
  Corner(3, 5, 4, 5, 40);   // bottom-right
  RecordLink* chain = nullptr;
  ASSERT_EQ(SetUpBand(&chain), 1);
  // Codes 1 / 4 at the left, 2 / 8 at the right; steps per interval.
  EXPECT_EQ(Values(chain, 0), (std::vector<std::int32_t>{10, 20, 30, 40}));
  EXPECT_EQ(Values(chain, 1)[0], 20);
  EXPECT_EQ(Values(chain, 1)[1], 20);
}

TEST_F(SpanBandTest, AnEqualSecondCentreParameterMovesOnByAHundredth) {
  // The centre line has no extent in x, so both interior parameters clamp to 1.
  Corner(0, 0, 0, 2, 0);
  Corner(1, 2, 4, 2, 0);
  Corner(2, 4, 0, 2, 0);
  Corner(3, 6, 4, 2, 0);
  corners_[3].eye[1] = 10;
  RecordLink* chain = nullptr;
  ASSERT_EQ(SetUpBand(&chain), 3);
  EXPECT_FLOAT_EQ(points_[1][1], 5);
  EXPECT_FLOAT_EQ(points_[2][1], 5 * 1.01f);
  EXPECT_FLOAT_EQ(copies_[2][1], points_[2][1]);
}

TEST_F(SpanBandTest, ScreenLinearLayersStepPerColumnScaledBy256) {
  BandSettings.layerCount = 1;
  // Keys 0 / 0 on the left, top-right 8 and bottom-right 4: breakpoints 0, 4, 8.
  Corner(0, 0, 0, 0, 0);
  Corner(1, 0, 4, 0, 0);
  Corner(2, 8, 0, 8, 1000);
  Corner(3, 4, 4, 4, 0);
  struct Case {
    std::uint8_t flags;
    std::int32_t middle;
    std::int32_t step;
  };
  // The linear layer is halfway by keys; the other takes the eye parameter:
  // 4 columns are 1.0 in projection units, over an eye extent of 8.
  for (const Case c : {Case{LayerScreenLinear, 500, 500 * 256 / 4}, Case{0, 125, 125}}) {
    layer_.flags = c.flags;
    RecordLink* chain = nullptr;
    ASSERT_EQ(SetUpBand(&chain), 2);
    const std::vector<std::int32_t> u = Values(chain, 0), step = Values(chain, 1);
    ASSERT_EQ(u.size(), 6u);
    EXPECT_EQ(u[2], c.middle) << int{c.flags};
    EXPECT_EQ(step[0], c.step) << int{c.flags};
    EXPECT_EQ(u[4], 1000);
  }
}

TEST_F(SpanBandTest, AFullRowBandIsCoveredWholeEverywhere) {
  BandSettings.layerCount = 1;
  Corner(0, 0, 8, 0, 0);
  Corner(1, 0, 12, 0, 0);
  Corner(2, 6, 8, 6, 0);
  Corner(3, 6, 12, 6, 0);
  RecordLink* chain = nullptr;
  ASSERT_EQ(SetUpBand(&chain, 1), 1);
  EXPECT_DOUBLE_EQ(heights_[0], 1.0);
  EXPECT_DOUBLE_EQ(heights_[1], 1.0);
  EXPECT_DOUBLE_EQ(steps_[0], 0.0);
  EXPECT_EQ(steeper_[0], 1);
  // A corner half a sub-scanline lower by its fraction.
  corners_[3].rowFraction = 0x8000;
  ASSERT_EQ(SetUpBand(&chain, 1), 1);
  EXPECT_NEAR(heights_[1], 1.0 + 0.5 * 0.25, 1e-9);
  // Attribute 4 goes corner to corner with its step.
  EXPECT_EQ(top_[0].attribute[3][0], 0);
  EXPECT_EQ(top_[0].attribute[3][1], 0);
}

}  // namespace
