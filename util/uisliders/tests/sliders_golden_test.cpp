// The look of the slider button, the rollerball and the multi-slider,
// pinned: drawn on the headless display and compared by ImageMagick with
// checked-in golden pictures (QND_UPDATE_GOLDEN=1 rewrites them after a
// deliberate change of look).
#include "slider_host.h"

#include <qndul50/multislider.h>
#include <qndul50/rollerball.h>
#include <qndul50/sliderbutton.h>

#include <platform/display.h>

#include <gtest/gtest.h>
#include <qndtest/outside_tools.h>

#include <cstdlib>
#include <string>

namespace {

std::string Picture(CWnd& window, const std::string& name) {
  const char* tmp = std::getenv("QND_TEST_TMP");
  const std::string path = std::string(tmp ? tmp : "/tmp") + "/" + name;
  // The parent's own first paint must not cover the control afterwards.
  slidertest::PumpAll();
  window.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  slidertest::PumpAll();
  return platform::display::SaveWindowPng(window.m_hWnd, path) ? path : std::string();
}

std::string SlidersGolden(const std::string& name) { return std::string(SLIDERS_GOLDEN_DIR) + "/" + name; }

TEST(SlidersGolden, SliderButtonRollerBallAndMultiSlider) {
  QND_REQUIRE_PROGRAMS("compare");
  slidertest::RecordingHost host;

  bxCSliderButton button;
  ASSERT_TRUE(button.Create("", WS_CHILD | WS_VISIBLE, RECT{10, 10, 90, 130}, &host, 1));
  button.SetPos(50);
  const std::string buttonPicture = Picture(button, "slider_button.png");
  ASSERT_FALSE(buttonPicture.empty());
  EXPECT_EQ(qndtest::GoldenDifference(buttonPicture, SlidersGolden("slider_button.png")), "0");

  bxCRollerBall ball;
  ASSERT_TRUE(ball.Create("", WS_CHILD | WS_VISIBLE, RECT{100, 10, 190, 100}, &host, 2));
  ball.SetRotZ(45, FALSE);
  const std::string ballPicture = Picture(ball, "rollerball.png");
  ASSERT_FALSE(ballPicture.empty());
  EXPECT_EQ(qndtest::GoldenDifference(ballPicture, SlidersGolden("rollerball.png")), "0");

  bxCMultiSlider slider;
  ASSERT_TRUE(slider.Create(WS_VISIBLE | BX_MSS_EDITABLE, RECT{10, 140, 210, 180}, &host, 3));
  for (LONG value : {50, 20, 80}) slider.AddThumb(value, FALSE, TRUE);
  const std::string sliderPicture = Picture(slider, "multi_slider.png");
  ASSERT_FALSE(sliderPicture.empty());
  EXPECT_EQ(qndtest::GoldenDifference(sliderPicture, SlidersGolden("multi_slider.png")), "0");
}

}  // namespace
