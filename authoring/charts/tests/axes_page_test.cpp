// The Axes page: the axes each chart type lists, what each axis offers,
// "All" showing mixed settings as indeterminate, division counts of 0 and 21
// clamped to 1 and 20, grid line widths and the tick length written to the
// chart and shown again.
#include "charts/axes_page.h"

#include <qndtest/framework_windows.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"
#include "controls/dlg_item.h"
#include "objdlg/style_attrs.h"

namespace {

// The masks are 0x10 for X, 0x20 for Y1, 0x40 for Y2, 0x80 for Z and 0xF0 for "All". Their order
// counts too, with "All" last.
TEST(AxesPageAxes, ZOnlyFor3DOrBubbleAndNoY2ForStackedOrOneValueAxisTypes) {
  struct Row {
    int type;
    std::vector<DWORD> masks;
  };
  // Against 0x0001, type 0x8001 gains Z and keeps Y2, 0x0406 has Z in place of Y2, and the last
  // three have neither.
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
  // The same axis offers different things by type: Z has only the tick choices on 0x8001, the
  // major grid as well on 0xA001, everything on 0x8006, and just minimum and maximum on 0x0406.
  // For "All" the rows allow no minimum, maximum or goal.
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

// The element bits are the axis mask moved by four bits: for 0x40 the major grid is 0x4, the minor
// grid 0x40 and the goal 0x400. "All" gives the bits of all four axes together.
TEST(AxisElements, AllAxesAskEveryAxisElement) {
  EXPECT_EQ(AxisElementsOf(0x10).major, 1u);
  EXPECT_EQ(AxisElementsOf(0x40).goal, 0x400u);
  const AxisElements all = AxisElementsOf(0xF0);
  EXPECT_EQ(all.major, 0xFu);
  EXPECT_EQ(all.minor, 0xF0u);
  EXPECT_EQ(all.goal, 0xF00u);
}

using Sheet = bxCChartPropertiesSheet;

// Each test gets a new chart of type 0x0001, so its axes are X, Y1, Y2 and "All". Run opens the
// sheet on the Axes page.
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
    // SetCurSel sends no notification, so the page is told of the new axis by the message below.
    combo.Get()->SetCurSel(combo.Get()->FindStringExact(-1, name));
    page->SendMessage(WM_COMMAND, MAKELONG(bxCChartAxesPage::kAxisId, CBN_SELCHANGE),
                      static_cast<LPARAM>(combo.Get()->GetSafeHwnd()));
  }
  // Types a text and sends the notification of an edit losing the focus, on which the page takes
  // the value over. The focus itself does not move.
  static void Leave(CWnd* page, UINT id, const char* typed) {
    page->SetDlgItemText(id, typed);
    page->SendMessage(WM_COMMAND, MAKELONG(id, EN_KILLFOCUS), static_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
  }
  static CString Shown(CWnd* page, UINT id) {
    CString text;
    page->GetDlgItemText(id, text);
    return text;
  }
  // Asks for the first line measure alone and converts it, so the result is in 1/65536 inch
  // whatever unit the chart keeps.
  LONG Width(DWORD element) {
    bxCStyleAttrs style;
    style.lineMeasureStates[0] = qxStateValid;
    EXPECT_EQ(qxGetChartElementStyle(chart, element, 0, &style), qxOK);
    const qxMeasure width = style.lineMeasures[0];
    qxMeasure inches{qxUnitInches, 0};
    // A conversion that works returns the unit asked for.
    EXPECT_EQ(qxConvertMeasure(&width, qxUnitInches, 0, &inches), qxUnitInches);
    return inches.value;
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
    // Only Y1, mask 0x20, gets its major grid.
    axis.majorGrid = mask == 0x20 ? 1 : 0;
    ASSERT_EQ(qxSetChartAxisAttrs(chart, &axis), qxOK);
  }
  Run([&](Sheet&, bxCChartAxesPage& page) {
    EXPECT_STREQ(Selected(&page), "Y1");
    EXPECT_EQ(page.IsDlgButtonChecked(bxCChartAxesPage::kMajorShowId), BST_CHECKED);
    // X and Y2 are off and Y1 is on, so the one box standing for all of them can show neither
    // state.
    ChooseAxis(&page, "All");
    EXPECT_EQ(page.IsDlgButtonChecked(bxCChartAxesPage::kMajorShowId), BST_INDETERMINATE);
  });
}

TEST_F(AxesPageTest, DivisionCountsOutsideOneToTwentyAreClamped) {
  Run([&](Sheet&, bxCChartAxesPage& page) {
    // Setting the boxes from code sends no click, so UpdateControls is called to bring the other
    // controls in line before a count is typed.
    page.CheckDlgButton(bxCChartAxesPage::kMajorShowId, BST_CHECKED);
    page.CheckDlgButton(bxCChartAxesPage::kMajorUserId, BST_CHECKED);
    page.UpdateControls();
    for (const auto& [typed, kept] : {std::pair{"0", 1}, std::pair{"21", 20}}) {
      SCOPED_TRACE(typed);
      page.SetDlgItemText(bxCChartAxesPage::kMajorCountId, typed);
      page.SendMessage(WM_COMMAND, MAKELONG(bxCChartAxesPage::kMajorCountId, EN_KILLFOCUS),
                       static_cast<LPARAM>(page.GetDlgItem(bxCChartAxesPage::kMajorCountId)->GetSafeHwnd()));
      // The edit itself must show the clamped number: 0 becomes 1 and 21 becomes 20.
      EXPECT_EQ(static_cast<int>(page.GetDlgItemInt(bxCChartAxesPage::kMajorCountId)), kept);
    }
  });
}

// The chart keeps widths to the nearest pixel of 96 to the inch.
TEST_F(AxesPageTest, AGridLineWidthGoesToTheChosenAxesGridsAndShowsInPoints) {
  struct Case {
    const char* axis;
    UINT edit;
    const char* typed;
    std::vector<DWORD> elements;  // the grids that take the width
    LONG width;                   // 1/65536 inch
    const char* shown;
  };
  // 3 points are 4 pixels at 96 to the inch, or 2730. 0.05 inch is 4.8 pixels and is kept as 5, or
  // 3413; that is 3.75 points, shown as "4 pt.". "All" writes to the major grids of X, Y1 and Y2,
  // elements 1, 2 and 4.
  const Case cases[] = {
      {"Y1", bxCChartAxesPage::kMajorWidthId, "3", {2}, 3 * 65536 / 72, "3 pt."},
      {"Y2", bxCChartAxesPage::kMinorWidthId, "0.05\"", {0x40}, 3413, "4 pt."},
      {"All", bxCChartAxesPage::kMajorWidthId, "6 pt.", {1, 2, 4}, 6 * 65536 / 72, "6 pt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Run([&](Sheet& sheet, bxCChartAxesPage& page) {
      ChooseAxis(&page, c.axis);
      Leave(&page, c.edit, c.typed);
      sheet.UpdatePreviewNow();
      // A difference of 1 is allowed because the expected values are cut to whole numbers.
      for (DWORD element : c.elements) EXPECT_NEAR(Width(element), c.width, 1) << element;
      EXPECT_STREQ(Shown(&page, c.edit), c.shown);
    });
  }
}

TEST_F(AxesPageTest, AWidthOutsideHalfAPointToTwentyIsNotWritten) {
  // The width is compared with what the chart had, so the test does not depend on the default.
  const LONG before = Width(2);
  Run([&](Sheet& sheet, bxCChartAxesPage& page) {
    // 40 points is above the limit of 20.
    Leave(&page, bxCChartAxesPage::kMajorWidthId, "40 pt.");
    sheet.UpdatePreviewNow();
  });
  EXPECT_EQ(Width(2), before);
}

TEST_F(AxesPageTest, TheTickLengthIsTheChartsAndShowsInInches) {
  qxChartAttrs half{};
  half.states[3] = qxStateValid;
  // 32768 is half an inch, in 1/65536 inch.
  half.values[3] = 32768;
  ASSERT_EQ(qxSetChartAttrs(chart, &half), qxOK);
  Run([&](Sheet& sheet, bxCChartAxesPage& page) {
    EXPECT_STREQ(Shown(&page, bxCChartAxesPage::kTickLengthId), "0.5\"");
    // A number without a unit is taken as inches: 0.25 gives 16384.
    Leave(&page, bxCChartAxesPage::kTickLengthId, "0.25");
    sheet.UpdatePreviewNow();
    qxChartAttrs attrs{};
    attrs.states[3] = qxStateValid;
    ASSERT_EQ(qxGetChartAttrs(chart, &attrs), qxOK);
    EXPECT_EQ(attrs.values[3], 16384);
    // Another axis shows the same chart-wide length.
    ChooseAxis(&page, "X");
    EXPECT_STREQ(Shown(&page, bxCChartAxesPage::kTickLengthId), "0.25\"");
  });
}

TEST_F(AxesPageTest, AGridsWidthAndColourWaitForItsShowBox) {
  Run([&](Sheet&, bxCChartAxesPage& page) {
    for (const auto& [show, width] : {std::pair{bxCChartAxesPage::kMajorShowId, bxCChartAxesPage::kMajorWidthId},
                                      std::pair{bxCChartAxesPage::kMinorShowId, bxCChartAxesPage::kMinorWidthId}}) {
      // Both states are tried in turn, so the controls must be enabled and disabled again on the
      // same page.
      for (const UINT checked : {BST_CHECKED, BST_UNCHECKED}) {
        SCOPED_TRACE(testing::Message() << show << " " << checked);
        page.CheckDlgButton(show, checked);
        page.UpdateControls();
        CWnd* edit = page.GetDlgItem(width);
        EXPECT_EQ(edit->IsWindowEnabled() != FALSE, checked == BST_CHECKED);
        // The window before the edit in the dialog's order is its label, which has to follow the
        // edit.
        EXPECT_EQ(edit->GetWindow(GW_HWNDPREV)->IsWindowEnabled() != FALSE, checked == BST_CHECKED) << "its label";
      }
    }
  });
}

}  // namespace
