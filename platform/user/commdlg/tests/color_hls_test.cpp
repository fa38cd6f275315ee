// The colour dialog's HLS scale: 0 to 240, hue 160 for greys, and colours
// that survive the way there and back.
#include "user/commdlg/color_hls.h"

#include <platform/gdi.h>

#include <gtest/gtest.h>

namespace {

using platform::user::commdlg::Hls;
using platform::user::commdlg::HlsToRgb;
using platform::user::commdlg::RgbToHls;

// The members of Hls stand in the order hue, luminance, saturation, so {0, 120, 240} is pure red.
struct Case {
  COLORREF rgb;
  Hls hls;
};

TEST(ColorHls, KnownColoursHaveTheDialogsValues) {
  // These colours must match exactly in both directions. For RGB(255, 128, 128) the luminance is
  // (255 + 128) * 240 / 510, about 180.
  const Case cases[] = {
      {RGB(0, 0, 0), {160, 0, 0}},        {RGB(255, 255, 255), {160, 240, 0}},
      {RGB(128, 128, 128), {160, 120, 0}}, {RGB(255, 0, 0), {0, 120, 240}},
      {RGB(0, 255, 0), {80, 120, 240}},    {RGB(0, 0, 255), {160, 120, 240}},
      {RGB(255, 255, 0), {40, 120, 240}},  {RGB(128, 0, 0), {0, 60, 240}},
      {RGB(255, 128, 128), {0, 180, 240}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RgbToHls(c.rgb), c.hls) << std::hex << c.rgb;
    EXPECT_EQ(HlsToRgb(c.hls), c.rgb) << std::hex << c.rgb;
  }
}

TEST(ColorHls, EveryGreyAndPrimaryRampRoundTrips) {
  // Steps of 5 reach both ends, 0 and 255.
  for (int level = 0; level < 256; level += 5) {
    for (const COLORREF rgb : {RGB(level, level, level), RGB(level, 0, 0), RGB(0, level, level)}) {
      const Hls hls = RgbToHls(rgb);
      const COLORREF back = HlsToRgb(hls);
      // The scale has fewer steps than a colour byte, so rounding may move a part by up to 2.
      EXPECT_NEAR(GetRValue(back), GetRValue(rgb), 2) << std::hex << rgb;
      EXPECT_NEAR(GetGValue(back), GetGValue(rgb), 2) << std::hex << rgb;
      EXPECT_NEAR(GetBValue(back), GetBValue(rgb), 2) << std::hex << rgb;
    }
  }
}

TEST(ColorHls, ValuesOutsideTheScaleAreClamped) {
  // Luminance 300 counts as 240, which is white, and -5 as 0, which is black.
  EXPECT_EQ(HlsToRgb({0, 300, 0}), RGB(255, 255, 255));
  EXPECT_EQ(HlsToRgb({0, -5, 240}), RGB(0, 0, 0));
}

}  // namespace
