// The scene's default colour field behind the scene settings: where it goes
// for each layout of the optional fields, what a reader takes from it, and
// the settings that carry no colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "images/scene_services.h"
#include "scene/model_file.h"
#include "scene/scene_colour.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Colour of object 0, unit, scale, unit, then the three group switches with
// the groups they turn on.
Bytes Settings(bool first, bool second, bool third) {
  Bytes s(12, 0);
  auto group = [&s](bool on, std::size_t size) {
    s.push_back(on ? 1 : 0);
    s.push_back(0);
    if (on) s.insert(s.end(), size, 0x33);
  };
  group(first, 14);
  group(second, 8);
  group(third, 2);
  return s;
}

TEST(SceneColourTest, TheFieldFollowsEveryOtherFieldOfTheSettings) {
  const std::uint32_t gold = 0x01285AE6;  // red 230, green 90, blue 40
  struct Case {
    Bytes settings;
    std::size_t at;  // where the colour's red byte lands
  } cases[] = {
      {Settings(false, false, false), 18 + 16},
      {Settings(true, false, false), 32 + 16},
      {Settings(false, true, true), 28 + 16},
      {Settings(true, true, true), 42 + 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadSceneColourField(c.settings), std::nullopt);
    const Bytes with = WithSceneColourField(c.settings, gold);
    ASSERT_EQ(with.size(), c.at + 4);
    EXPECT_EQ(Bytes(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(c.settings.size())), c.settings);
    // The later fields that the settings lacked are laid down as zeros.
    for (std::size_t i = c.settings.size(); i < c.at; ++i) EXPECT_EQ(with[i], 0) << i;
    EXPECT_EQ(Bytes(with.begin() + static_cast<std::ptrdiff_t>(c.at), with.end()), (Bytes{230, 90, 40, 1}));
    EXPECT_EQ(ReadSceneColourField(with), gold);
    // Written again, the field is replaced in place.
    const Bytes again = WithSceneColourField(with, 0x01010203);
    EXPECT_EQ(again.size(), with.size());
    EXPECT_EQ(ReadSceneColourField(again), 0x01010203u);
  }
}

TEST(SceneColourTest, LaterFieldsThatTheSettingsHoldAreKept) {
  Bytes s = Settings(false, true, false);
  for (std::uint8_t i = 0; i < 16; ++i) s.push_back(static_cast<std::uint8_t>(0x80 + i));
  const Bytes with = WithSceneColourField(s, 0x01C0C0C0);
  ASSERT_EQ(with.size(), s.size() + 4);
  EXPECT_EQ(Bytes(with.begin(), with.begin() + static_cast<std::ptrdiff_t>(s.size())), s);
  EXPECT_EQ(ReadSceneColourField(with), 0x01C0C0C0u);
}

TEST(SceneColourTest, SettingsWithoutAColourGiveNone) {
  Bytes marked = WithSceneColourField(Settings(false, false, false), 0x01FFFFFF);
  marked.back() = 0;  // the fourth byte marks a set colour
  const Bytes shortened(marked.begin(), marked.end() - 1);
  const Bytes first = Settings(true, false, false);
  const Bytes cutInAGroup(first.begin(), first.begin() + 20);
  for (const Bytes& s : {Bytes{}, Bytes(11, 0), cutInAGroup, shortened, marked})
    EXPECT_EQ(ReadSceneColourField(s), std::nullopt) << s.size();
  // Settings too short for their fixed fields are written as they are.
  EXPECT_EQ(WithSceneColourField(cutInAGroup, 0x01FFFFFF), cutInAGroup);
  EXPECT_EQ(WithSceneColourField(SceneFileSettings::Defaults().settings, 0x01FFFFFF).size(), 38u);
}

TEST(SceneColourTest, PercentagesBecomeBytesAndTheBuiltInColourIsALightGrey) {
  EXPECT_EQ(SceneColorFromPercentages(0, 50, 100), 0x01FF7F00u);
  EXPECT_EQ(SceneColorFromPercentages(-5, 101, 75), 0x01BFFF00u);
  EXPECT_EQ(kBuiltInSceneColor, 0x01BFBFBFu);
}

}  // namespace
