// The dialogs' arithmetic: Working Area's presets and range, and Zoom's
// range, preset buttons and field reading.
#include <gtest/gtest.h>

#include "dialogs/working_area_presets.h"
#include "dialogs/zoom_steps.h"

namespace {

TEST(WorkingAreaRules, ASizeSelectsItsPresetOrCustom) {
  struct Case {
    int width, height;
    int position;
  };
  // Both sides have to match in order: 320 by 240 is position 6, while 240 by 320 and 300 by 240
  // fall to 12, the custom entry.
  const Case cases[] = {{320, 240, 6}, {40, 40, 0}, {1024, 768, 11}, {300, 240, 12}, {240, 320, 12}, {16, 16, 12}};
  for (const Case& c : cases) EXPECT_EQ(MatchingPresetPosition(c.width, c.height), c.position) << c.width << "x" << c.height;
  EXPECT_EQ(WorkingAreaPresets()[6].stringId, 20022u);
  // The width sits above the low 16 bits and the height in them: 320 * 65536 + 240 = 20971760.
  EXPECT_EQ(PresetItemCode(320, 240), 320u * 65536u + 240u);
  EXPECT_EQ(WorkingAreaMinimum(1), 16);
  EXPECT_EQ(WorkingAreaMinimum(0), 1);
  EXPECT_EQ(WorkingAreaMinimum(2), 1);
}

TEST(ZoomRules, FieldTextsAreClampedOrRefused) {
  struct Case {
    const char* text;
    std::optional<int> percent;
  };
  // Out of range and unreadable are different results: 1500 is held to 1000 and an empty text
  // gives 10, but a letter, a sign or a leading space gives no value. The long row of nines does
  // not fit an int and must still end at 1000.
  const Case cases[] = {{"1500", 1000}, {"5", 10},           {"", 10},           {"250", 250},
                        {"33", 33},     {"12a", std::nullopt}, {"-5", std::nullopt}, {" 50", std::nullopt},
                        {"99999999999999999999", 1000}};
  for (const Case& c : cases) EXPECT_EQ(ReadZoomField(c.text), c.percent) << '"' << c.text << '"';
}

TEST(ZoomRules, OnlyThePresetsWholePercentagesCheckAButton) {
  // Zero means no button. There is no rounding to the nearest preset, so 999 does not check the
  // button for 1000.
  const std::pair<int, UINT> cases[] = {{1000, 5406}, {500, 5407}, {250, 5408}, {100, 5409}, {50, 5410},
                                        {25, 5411},   {10, 5412},  {33, 0},     {0, 0},      {999, 0}};
  for (const auto& [percent, button] : cases) EXPECT_EQ(ZoomPresetButton(percent), button) << percent;
  EXPECT_EQ(ZoomPresetText(5408), "250%");
  EXPECT_EQ(ZoomPresetText(kFitToWindowButton), "");
}

}  // namespace
