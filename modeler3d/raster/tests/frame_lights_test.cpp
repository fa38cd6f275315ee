#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "raster/frame_lights.h"
#include "render/render_state.h"

namespace {

class FakeLights : public FrameLightSource {
 public:
  bool ReadAmbient(std::uint32_t* flags, std::uint32_t* colour) override {
    *flags = ambientFlags;
    *colour = 0x00FFFFFF;
    return ambientReadable;
  }
  bool ReadLight(std::int16_t handle, LightRecord* record, std::uint32_t* colour) override {
    auto it = lights.find(handle);
    if (it == lights.end()) return false;
    *record = it->second;
    *colour = 0x00204080;
    return true;
  }
  bool ShadowsWanted() override { return shadows; }
  int BuildShadowBuffer(LightEntry&, int second, bool* needSecond) override {
    builds.push_back(second);
    *needSecond = wantSecond;
    return buildResult;
  }
  bool PollAbort() override { return abort; }
  bool RenderingMapPicture() override { return mapPicture; }
  void SetAbortFlags() override { ++aborts; }

  std::map<std::int16_t, LightRecord> lights;
  std::uint32_t ambientFlags = 1;
  bool ambientReadable = true;
  bool shadows = true;
  bool wantSecond = false;
  bool abort = false;
  bool mapPicture = false;
  int buildResult = 0;
  int aborts = 0;
  std::vector<int> builds;
};

LightRecord Light(std::uint8_t kind, std::uint32_t flags = 0) {
  LightRecord record{};
  LightRecord::SetDefaults(&record);
  record.kind = kind;
  record.flags = flags;
  record.position = {0, 0, 0};
  record.target = {0, 0, 10};
  record.coneAngle = 0.5f;
  return record;
}

class FrameLightsTest : public ::testing::Test {
 protected:
  void SetUp() override { TearDown(); }
  void TearDown() override {
    FrameLightTable.clear();
    AttenuationTables.clear();
    FrameAttenuation = 0;
  }
  FakeLights source;
};

TEST_F(FrameLightsTest, AmbientComesFirstThenTheLightsWithTheirSwitches) {
  source.lights[3] = Light(kLightBulb, kLightNoDiffuse | 0x60);
  source.lights[4] = Light(kLightDistant, kLightNoSpecular | kLightEffectSwitch);
  const std::int16_t handles[] = {3, 4};
  ASSERT_EQ(SetupFrameLights(source, handles), 0);
  ASSERT_EQ(FrameLightTable.size(), 3u);
  EXPECT_EQ(FrameLightTable[0].kind, kLightAmbient);
  EXPECT_EQ(FrameLightTable[0].handleWord, 0);
  EXPECT_EQ(FrameLightTable[0].colour[0], 0xFF);
  EXPECT_EQ(FrameLightTable[1].noDiffuse, 1);
  EXPECT_EQ(FrameLightTable[1].intensitySteps, 4);
  EXPECT_EQ(FrameLightTable[1].colour[0], 0x80);
  EXPECT_EQ(FrameLightTable[2].noHighlight, 1);
  EXPECT_EQ(FrameLightTable[2].attenuated, 0) << "distant lights are never attenuated";
  EXPECT_FLOAT_EQ(FrameLightTable[2].distantDirection[2], 1.0f);
  EXPECT_EQ(FrameLightTable[2].distantDirectionFixed[2], 8191);
}

TEST_F(FrameLightsTest, AmbientObjectWithoutItsBitAddsNothingAndUnreadableStopsTheFrame) {
  source.ambientFlags = 0;
  ASSERT_EQ(SetupFrameLights(source, {}), 0);
  EXPECT_TRUE(FrameLightTable.empty());
  source.ambientReadable = false;
  EXPECT_EQ(SetupFrameLights(source, {}), 12);
  const std::int16_t missing[] = {9};
  source.ambientReadable = true;
  EXPECT_EQ(SetupFrameLights(source, missing), 12);
  EXPECT_EQ(source.aborts, 2);
}

TEST_F(FrameLightsTest, KindAboveTwoAddsNoEntry) {
  source.lights[5] = Light(3);
  EXPECT_EQ(SetupLight(source, 5), kLightNotAdded);
  EXPECT_TRUE(FrameLightTable.empty());
}

TEST_F(FrameLightsTest, ShadowBuffersDropTheLightWhenTheyFailAndBuildTheSecondOutsideMapPictures) {
  source.lights[6] = Light(kLightSpot, kLightCastsShadows);
  source.wantSecond = true;
  EXPECT_EQ(SetupLight(source, 6), kLightAdded);
  EXPECT_EQ(source.builds, (std::vector<int>{0, 1}));
  source.builds.clear();
  source.mapPicture = true;
  EXPECT_EQ(SetupLight(source, 6), kLightAdded);
  EXPECT_EQ(source.builds, (std::vector<int>{0}));
  source.buildResult = 1;
  EXPECT_EQ(SetupLight(source, 6), kLightNotAdded);
  EXPECT_EQ(FrameLightTable.size(), 2u);
  source.shadows = false;
  source.builds.clear();
  EXPECT_EQ(SetupLight(source, 6), kLightAdded);
  EXPECT_TRUE(source.builds.empty());
  EXPECT_EQ(FrameLightTable.back().castsShadows, 0);
}

TEST_F(FrameLightsTest, TheLightShadowSwitchOffLetsNoLightCastItsShadow) {
  source.lights[6] = Light(kLightSpot, kLightCastsShadows);
  LightShadowSwitch = 0;
  EXPECT_EQ(SetupLight(source, 6), kLightAdded);
  LightShadowSwitch = 1;
  EXPECT_TRUE(source.builds.empty());
  EXPECT_EQ(FrameLightTable.back().castsShadows, 0);
  EXPECT_EQ(SetupLight(source, 6), kLightAdded);
  EXPECT_EQ(FrameLightTable.back().castsShadows, 1);
}

TEST_F(FrameLightsTest, SoftnessOneGivesExponentZeroAndTheFactorRisesToOne) {
  LightEntry entry{};
  entry.direction[2] = 1.0f;
  SetupSpotCone(0.5f, 1.0f, 0.5f, entry);
  EXPECT_EQ(entry.spotExponent, 0.0f);
  EXPECT_FLOAT_EQ(entry.penumbraSlope, 1.0f / (entry.innerCosine - entry.outerCosine));
  const double axis[3] = {0, 0, 1};
  EXPECT_DOUBLE_EQ(SpotConeFactor(axis, entry), 1.0);
  const double outside[3] = {std::sin(0.6), 0, std::cos(0.6)};
  EXPECT_EQ(SpotConeFactor(outside, entry), 0.0);
  const double edge[3] = {std::sin(0.4), 0, std::cos(0.4)};
  const double f = SpotConeFactor(edge, entry);
  EXPECT_GT(f, 0.0);
  EXPECT_LT(f, 1.0);
  EXPECT_EQ(entry.innerCosineFixed, static_cast<int>(entry.innerCosine * 8191.0));
}

TEST_F(FrameLightsTest, AttenuationFollowsTheRange) {
  EXPECT_EQ(AttenuationCoefficient(0), 0.0);
  LightEntry entry{};
  EXPECT_EQ(AttenuationFactor(entry, 10), 0.0);
  entry.attenuationCoefficient = static_cast<float>(AttenuationCoefficient(100));
  EXPECT_NEAR(AttenuationFactor(entry, 100), 1.0 / 510, 1e-6);
  EXPECT_NEAR(AttenuationFactor255(entry, 0), 255.0, 1e-9);
}

TEST_F(FrameLightsTest, AttenuationTablesHoldTheSquaredDistanceOfEachStep) {
  LightRecord bulb = Light(kLightBulb, kLightEffectSwitch);
  bulb.rangeValue = 100;
  source.lights[7] = bulb;
  source.lights[8] = Light(kLightBulb);
  const std::int16_t handles[] = {7, 8};
  ASSERT_EQ(SetupFrameLights(source, handles), 0);
  ASSERT_EQ(FrameAttenuation, 1);
  ASSERT_EQ(AttenuationTables.size(), 2u * 254);
  const LightEntry& entry = FrameLightTable[1];
  for (int j : {1, 2, 100, 254}) {
    const double d = std::sqrt(AttenuationTables[j - 1]);
    EXPECT_NEAR(AttenuationFactor255(entry, d), j, j * 1e-4) << j;
  }
  EXPECT_EQ(AttenuationTables[254], 0.0f) << "an unattenuated light leaves its table unset";
}

}  // namespace
