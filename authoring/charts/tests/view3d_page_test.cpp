// The 3D page on a real 3D column chart: the rollerball's angles stored as
// the perspective or the oblique view keeps them, the perspective slider
// that counts only once let go, and perspective switched off: slider off,
// no Z marker, the page's own preview drawn anew at once.
#include "charts/view3d_page.h"

#include <platform/display.h>
#include <qndtest/framework_windows.h>
#include <qnden50/editing.h>

#include <fstream>
#include <iterator>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"

namespace {

using Sheet = bxCChartPropertiesSheet;
using ViewPage = bxCChart3DPage;

TEST(ViewRulesTest, AnglesPercentagesAndPerspectivesConvert) {
  for (const auto& [angle, percent] : {std::pair{270, -50}, std::pair{90, 50}, std::pair{0, 0}, std::pair{180, 100},
                                       std::pair{-90, -50}, std::pair{450, 50}})
    EXPECT_EQ(ViewPercentFromAngle(angle), percent) << angle;
  for (const auto& [percent, angle] : {std::pair{50, 90}, std::pair{-50, 270}, std::pair{100, 180}, std::pair{0, 0}})
    EXPECT_EQ(ViewAngleFromPercent(percent), angle) << percent;
  EXPECT_EQ(ViewSliderFromPerspective(static_cast<LONG>(0xFFFC0000)), 0);
  EXPECT_EQ(ViewSliderFromPerspective(-35 * 65536), 100);
  EXPECT_EQ(ViewPerspectiveFromSlider(0), static_cast<LONG>(0xFFFC0000));
  EXPECT_EQ(ViewPerspectiveFromSlider(100), -35 * 65536);
}

class View3DPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x8001);
  }
  void Run(const std::function<void(Sheet&, ViewPage&)>& body) {
    RunSheetOn(chart, chart_slot::k3D, [&](Sheet& sheet, bxCChartPage& page) {
      auto* view = dynamic_cast<ViewPage*>(&page);
      ASSERT_NE(view, nullptr);
      body(sheet, *view);
    });
  }
  // The preview's picture as the screen shows it.
  std::string PreviewPicture(ViewPage& page, const char* name) {
    qndtest::PumpMessages();
    const std::filesystem::path shot = Folder("view3d") / name;
    EXPECT_TRUE(platform::display::SaveWindowPng(page.GetDlgItem(ViewPage::kPreviewId)->GetSafeHwnd(), shot.string()));
    std::ifstream in(shot, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  qxObject* chart = nullptr;
};

TEST_F(View3DPageTest, WithPerspectiveTheXRingIsStoredNegated) {
  SetChartField(chart, 18, 0);
  Run([&](Sheet& sheet, ViewPage& page) {
    ASSERT_FALSE(page.IsOblique());
    page.RollerBall().SetRotX(30, TRUE);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 37), -30);
    EXPECT_EQ(page.RollerBall().GetRotX(), 30);
    EXPECT_TRUE(page.RollerBall().GetZMarker());
  });
}

TEST_F(View3DPageTest, WithoutPerspectiveTheAnglesArePercentagesOfHalfATurn) {
  SetChartField(chart, 18, 1);
  SetChartField(chart, 42, 50);
  Run([&](Sheet& sheet, ViewPage& page) {
    ASSERT_TRUE(page.IsOblique());
    EXPECT_EQ(page.RollerBall().GetRotX(), 90);
    EXPECT_FALSE(page.RollerBall().GetZMarker());
    page.RollerBall().SetRotX(270, TRUE);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 42), -50);
  });
}

TEST_F(View3DPageTest, ADraggedSliderChangesNothingUntilLetGo) {
  SetChartField(chart, 18, 0);
  SetChartField(chart, 40, static_cast<LONG>(0xFFFC0000));
  Run([&](Sheet& sheet, ViewPage& page) {
    EXPECT_EQ(page.SliderButton().GetPos(), 0);
    page.SliderButton().SetPos(100);
    const LPARAM from = static_cast<LPARAM>(page.SliderButton().GetSafeHwnd());
    page.SendMessage(bxCSliderButton::GetMessageId(), MAKELONG(TB_THUMBTRACK, 100), from);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 40), static_cast<LONG>(0xFFFC0000));
    page.SliderButton().SetPos(100);
    page.SendMessage(bxCSliderButton::GetMessageId(), MAKELONG(TB_ENDTRACK, 100), from);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(ChartField(chart, 40), -35 * 65536);
  });
}

TEST_F(View3DPageTest, PerspectiveSwitchedOffTakesTheSliderAndTheZMarkerAndRedrawsAtOnce) {
  SetChartField(chart, 18, 0);
  Run([&](Sheet&, ViewPage& page) {
    ASSERT_TRUE(page.SliderButton().IsWindowEnabled());
    const std::string before = PreviewPicture(page, "before.png");
    page.CheckDlgButton(ViewPage::kPerspectiveId, BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKELONG(ViewPage::kPerspectiveId, BN_CLICKED),
                     static_cast<LPARAM>(page.GetDlgItem(ViewPage::kPerspectiveId)->GetSafeHwnd()));
    EXPECT_FALSE(page.SliderButton().IsWindowEnabled());
    EXPECT_FALSE(page.RollerBall().GetZMarker());
    EXPECT_EQ(ChartField(chart, 18), 1);
    EXPECT_NE(PreviewPicture(page, "after.png"), before) << "the preview shows the oblique view";
  });
}

TEST_F(View3DPageTest, The3DPageLooksAsReviewed) {
  SetChartField(chart, 18, 0);
  SetChartField(chart, 37, -20);
  SetChartField(chart, 38, 30);
  qxRefreshObject(chart);
  Run([&](Sheet& sheet, ViewPage&) { EXPECT_EQ(Golden(sheet.GetSafeHwnd(), "sheet_3d.png"), "0"); });
}

}  // namespace
