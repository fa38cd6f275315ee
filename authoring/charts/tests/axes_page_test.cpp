// The Axes page: the axes each chart type lists, what each axis offers,
// "All" showing mixed settings as indeterminate, and division counts of 0
// and 21 clamped to 1 and 20.
#include "charts/axes_page.h"

#include <qndtest/framework_windows.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"
#include "controls/dlg_item.h"

namespace {

TEST(AxesPageAxes, ZOnlyFor3DOrBubbleAndNoY2ForStackedOrOneValueAxisTypes) {
  struct Row {
    int type;
    std::vector<DWORD> masks;
  };
  const Row rows[] = {
      {0x0001, {0x10, 0x20, 0x40, 0xF0}}, {0x8001, {0x10, 0x20, 0x40, 0x80, 0xF0}},
      {0x0406, {0x10, 0x20, 0x80, 0xF0}}, {0x4001, {0x10, 0x20, 0xF0}},
      {0x0006, {0x10, 0x20, 0xF0}},       {0x000B, {0x10, 0x20, 0xF0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    std::vector<DWORD> masks;
    for (const auto& [name, mask] : AxesPageAxesFor(row.type)) masks.push_back(mask);
    EXPECT_EQ(masks, row.masks);
  }
}

TEST(AxesPageOffers, EachAxisOffersItsControls) {
  struct Row {
    int type;
    DWORD mask;
    AxesPageOffers offers;  // major, minor, inside, outside, minimum, maximum, goal
  };
  const Row rows[] = {
      {0x0001, 0x10, {true, false, true, true, false, false, false}},  // a column chart's X axis
      {0x0006, 0x10, {true, true, true, true, true, true, true}},      // a scatter chart's
      {0x0001, 0x20, {true, true, true, true, true, true, true}},
      {0x000B, 0x20, {true, true, true, true, true, true, false}},     // no goal on a spider plot
      {0x8001, 0x80, {false, false, true, true, false, false, false}},
      {0xA001, 0x80, {true, false, true, true, false, false, false}},
      {0x8006, 0x80, {true, true, true, true, true, true, true}},
      {0x0406, 0x80, {false, false, false, false, true, true, false}},
      {0x0001, 0xF0, {true, true, true, true, false, false, false}},
      {0x000B, 0xF0, {true, false, true, true, false, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.type << " " << row.mask);
    EXPECT_EQ(AxesPageOffersFor(row.type, row.mask), row.offers);
  }
}

TEST(AxisElements, AllAxesAskEveryAxisElement) {
  EXPECT_EQ(AxisElementsOf(0x10).major, 1u);
  EXPECT_EQ(AxisElementsOf(0x40).goal, 0x400u);
  const AxisElements all = AxisElementsOf(0xF0);
  EXPECT_EQ(all.major, 0xFu);
  EXPECT_EQ(all.minor, 0xF0u);
  EXPECT_EQ(all.goal, 0xF00u);
}

using Sheet = bxCChartPropertiesSheet;

class AxesPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0001);
  }
  void Run(const std::function<void(bxCChartPropertiesSheet&, bxCChartAxesPage&)>& body) {
    RunSheetOn(chart, chart_slot::kAxes, [&](bxCChartPropertiesSheet& sheet, bxCChartPage& page) {
      auto* shown = dynamic_cast<bxCChartAxesPage*>(&page);
      ASSERT_NE(shown, nullptr);
      body(sheet, *shown);
    });
  }
  static void ChooseAxis(CWnd* page, const char* name) {
    bxCDlgItem<CComboBox> combo(page, bxCChartAxesPage::kAxisId, FALSE);
    combo.Get()->SetCurSel(combo.Get()->FindStringExact(-1, name));
    page->SendMessage(WM_COMMAND, MAKELONG(bxCChartAxesPage::kAxisId, CBN_SELCHANGE),
                      static_cast<LPARAM>(combo.Get()->GetSafeHwnd()));
  }
  static CString Selected(CWnd* page) {
    bxCDlgItem<CComboBox> combo(page, bxCChartAxesPage::kAxisId, FALSE);
    CString text;
    combo.Get()->GetLBText(combo.Get()->GetCurSel(), text);
    return text;
  }

  qxObject* chart = nullptr;
};

TEST_F(AxesPageTest, Y1IsSelectedAndAllShowsAMixedGridAsIndeterminate) {
  // The grid shown on Y1 only.
  for (DWORD mask : {0x10u, 0x20u, 0x40u}) {
    qxChartAxisAttrs axis{};
    axis.mask = mask;
    axis.states[0] = qxStateValid;
    axis.majorGrid = mask == 0x20 ? 1 : 0;
    ASSERT_EQ(qxSetChartAxisAttrs(chart, &axis), qxOK);
  }
  Run([&](Sheet&, bxCChartAxesPage& page) {
    EXPECT_STREQ(Selected(&page), "Y1");
    EXPECT_EQ(page.IsDlgButtonChecked(bxCChartAxesPage::kMajorShowId), BST_CHECKED);
    ChooseAxis(&page, "All");
    EXPECT_EQ(page.IsDlgButtonChecked(bxCChartAxesPage::kMajorShowId), BST_INDETERMINATE);
  });
}

TEST_F(AxesPageTest, DivisionCountsOutsideOneToTwentyAreClamped) {
  Run([&](Sheet&, bxCChartAxesPage& page) {
    page.CheckDlgButton(bxCChartAxesPage::kMajorShowId, BST_CHECKED);
    page.CheckDlgButton(bxCChartAxesPage::kMajorUserId, BST_CHECKED);
    page.UpdateControls();
    for (const auto& [typed, kept] : {std::pair{"0", 1}, std::pair{"21", 20}}) {
      SCOPED_TRACE(typed);
      page.SetDlgItemText(bxCChartAxesPage::kMajorCountId, typed);
      page.SendMessage(WM_COMMAND, MAKELONG(bxCChartAxesPage::kMajorCountId, EN_KILLFOCUS),
                       static_cast<LPARAM>(page.GetDlgItem(bxCChartAxesPage::kMajorCountId)->GetSafeHwnd()));
      EXPECT_EQ(static_cast<int>(page.GetDlgItemInt(bxCChartAxesPage::kMajorCountId)), kept);
    }
  });
}

}  // namespace
