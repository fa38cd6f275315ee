// The Format page: what each chart type offers, a fill switched off for one
// series applied when another is chosen, the fill colour and
// "Semi-Transparent" that go with "Show Fill", and the chart types listed
// with their pictures.
#include "charts/format_page.h"

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"

namespace {

// Checks what the Format page offers, first through FormatPageOffersFor without a window, then on
// the real sheet, and compares the sheet's pages with stored pictures. FormatPageTest starts each
// test with a new 2D column chart of three series. Run narrows RunSheetOn to the Format page,
// while the picture tests call RunSheetOn themselves because they visit other slots as well. A
// test that needs another chart type sets it before the sheet opens.
TEST(FormatPageOffers, EachChartTypeOffersItsControls) {
  struct Row {
    int type;
    // The flags stand for fill, series and axis in that order, then one that among these rows is
    // true for the combination chart alone.
    FormatPageOffers offers;
  };
  const Row rows[] = {
      {0x0001, {true, true, true, false}},
      {0x000C, {false, false, false, false}},  // a table: only the type box
      {0x0007, {true, true, false, false}},    // pie
      {0x8007, {true, true, false, false}},
      {0x0006, {true, true, false, false}},    // scatter
      {0x000A, {true, true, false, false}},    // histogram
      {0x000B, {true, true, false, false}},    // spider plot
      {0x4001, {true, true, false, false}},    // stacked
      {0xC003, {true, true, false, false}},
      {0x0201, {false, true, true, false}},    // a pictograph keeps the series and the axis
      {0x0800, {true, true, true, true}},      // combination
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    EXPECT_EQ(FormatPageOffersFor(row.type, true), row.offers);
    // With false as the second argument nothing is offered, whatever the type.
    EXPECT_EQ(FormatPageOffersFor(row.type, false), (FormatPageOffers{false, false, false, false}));
  }
}

using Sheet = bxCChartPropertiesSheet;

class FormatPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0001);
  }
  void Run(const std::function<void(bxCChartPropertiesSheet&, bxCChartFormatPage&)>& body) {
    RunSheetOn(chart, chart_slot::kFormat, [&](bxCChartPropertiesSheet& sheet, bxCChartPage& page) {
      auto* shown = dynamic_cast<bxCChartFormatPage*>(&page);
      ASSERT_NE(shown, nullptr);
      body(sheet, *shown);
    });
  }
  // Asks the engine for the fill kind alone, with series counted from 0. It also works while the
  // sheet is open, which shows whether a change has already reached the chart.
  LONG FillKind(int series) {
    bxCStyleAttrs style;
    style.fillKindState = qxStateValid;
    EXPECT_EQ(qxGetChartElementStyle(chart, 0x2000000, series, &style), qxOK);
    return style.fillKind;
  }
  // Sends only the notification. The check box keeps its state, so a test sets that with
  // CheckDlgButton first.
  static void Click(CWnd* page, UINT id) {
    page->SendMessage(WM_COMMAND, MAKELONG(id, BN_CLICKED), static_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
  }
  static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }

  qxObject* chart = nullptr;
};

TEST_F(FormatPageTest, AFillSwitchedOffIsAppliedWhenAnotherSeriesIsChosen) {
  // The series must start out filled, or finding qxFillNone later would prove nothing.
  ASSERT_NE(FillKind(0), qxFillNone);
  Run([&](Sheet&, bxCChartFormatPage& page) {
    EXPECT_EQ(page.GetSelectedSeries(), 0);
    EXPECT_EQ(page.IsDlgButtonChecked(bxCChartFormatPage::kShowFillId), BST_CHECKED);
    EXPECT_TRUE(Enabled(&page, bxCChartFormatPage::kFillColorId));
    page.CheckDlgButton(bxCChartFormatPage::kShowFillId, BST_UNCHECKED);
    Click(&page, bxCChartFormatPage::kShowFillId);
    EXPECT_FALSE(Enabled(&page, bxCChartFormatPage::kFillColorId));
    EXPECT_FALSE(Enabled(&page, bxCChartFormatPage::kTransparentId));
    // Another series: the first one's change goes to the chart first.
    bxCDlgItem<CComboBox> series(&page, kSeriesComboId, FALSE);
    // The selection alone tells the page nothing; the CBN_SELCHANGE sent next makes it apply the
    // old series and load the new one.
    series.Get()->SetCurSel(1);
    page.SendMessage(WM_COMMAND, MAKELONG(kSeriesComboId, CBN_SELCHANGE), static_cast<LPARAM>(series.Get()->GetSafeHwnd()));
    EXPECT_EQ(page.GetSelectedSeries(), 1);
    // Read with the sheet still open and OK not pressed, so choosing the other series is what
    // applied the change.
    EXPECT_EQ(FillKind(0), qxFillNone);
    EXPECT_EQ(page.IsDlgButtonChecked(bxCChartFormatPage::kShowFillId), BST_CHECKED) << "series 2 is still filled";
  });
  // Index 1 is the second series. The change must have gone to the series being left, not to the
  // one just chosen.
  EXPECT_NE(FillKind(1), qxFillNone);
}

TEST_F(FormatPageTest, EachPageOfTheSheetLooksAsReviewed) {
  struct Shown {
    int slot;
    const char* picture;
  };
  // Each slot gets a sheet of its own, so no picture depends on the page shown before it.
  for (const Shown& shown : {Shown{chart_slot::kFormat, "sheet_format.png"}, Shown{chart_slot::kAxes, "sheet_axes.png"},
                             Shown{chart_slot::kLabels, "sheet_labels.png"}, Shown{chart_slot::kData, "sheet_data.png"},
                             Shown{chart_slot::kLegend, "sheet_legend.png"}}) {
    SCOPED_TRACE(shown.picture);
    RunSheetOn(chart, shown.slot, [&](bxCChartPropertiesSheet& sheet, bxCChartPage&) {
      EXPECT_EQ(Golden(sheet.GetSafeHwnd(), shown.picture), "0");
    });
  }
}

// The pages the other fixture charts show that no page's own test
// pictures: a 3D column chart, a pie, a table and a column pictograph.
TEST_F(FormatPageTest, ThePagesOfTheOtherFixtureChartsLookAsReviewed) {
  struct Shown {
    int type;
    int slot;
    const char* picture;
  };
  const Shown shown[] = {
      {0x8001, chart_slot::kFormat, "sheet_3d_format.png"},       {0x8001, chart_slot::kAxes, "sheet_3d_axes.png"},
      {0x8001, chart_slot::kLabels, "sheet_3d_labels.png"},       {0x8001, chart_slot::kData, "sheet_3d_data.png"},
      {0x8001, chart_slot::kLegend, "sheet_3d_legend.png"},       {0x8001, chart_slot::kAnimate, "sheet_3d_animate.png"},
      {0x0007, chart_slot::kFormat, "sheet_format_pie.png"},      {0x0007, chart_slot::kLabels, "sheet_pie_labels.png"},
      {0x0007, chart_slot::kData, "sheet_pie_data.png"},          {0x0007, chart_slot::kLegend, "sheet_pie_legend.png"},
      {0x000C, chart_slot::kFormat, "sheet_format_table.png"},    {0x000C, chart_slot::kLabels, "sheet_table_labels.png"},
      {0x000C, chart_slot::kData, "sheet_table_data.png"},        {0x0201, chart_slot::kFormat, "sheet_format_pictograph.png"},
      {0x0201, chart_slot::kAxes, "sheet_pictograph_axes.png"},   {0x0201, chart_slot::kLabels, "sheet_pictograph_labels.png"},
      {0x0201, chart_slot::kData, "sheet_pictograph_data.png"},   {0x0201, chart_slot::kLegend, "sheet_pictograph_legend.png"},
      {0x0201, chart_slot::kPanels, "sheet_pictograph_panels.png"}, {0x0201, chart_slot::kAnimate, "sheet_pictograph_animate.png"},
  };
  for (const Shown& page : shown) {
    SCOPED_TRACE(page.picture);
    // One chart goes through all the types, and each must be in place before the sheet opens,
    // since the sheet is built for the chart as it then is.
    SetType(chart, page.type);
    RunSheetOn(chart, page.slot, [&](bxCChartPropertiesSheet& sheet, bxCChartPage&) {
      // Tells a page the chart does not offer apart from one that merely looks different.
      EXPECT_TRUE(sheet.IsPageEnabled(page.slot)) << "the chart offers the page";
      EXPECT_EQ(Golden(sheet.GetSafeHwnd(), page.picture), "0");
    });
  }
}

TEST_F(FormatPageTest, TheChartTypesDropDownEachWithItsPicture) {
  QND_REQUIRE_PROGRAMS("convert", "compare");
  Run([&](Sheet& sheet, bxCChartFormatPage& page) {
    CWnd* types = page.GetDlgItem(bxCChartFormatPage::kTypeId);
    types->SetFocus();
    types->SendMessage(CB_SHOWDROPDOWN, TRUE);
    RECT field{};
    types->GetWindowRect(&field);
    // The dropped list is a separate window and not a child of the combo box, so it is found by
    // its place on the screen. With the field's left edge at 100 and its bottom at 50, the point
    // tried is (104, 54).
    const HWND list = ::WindowFromPoint(POINT{field.left + 4, field.bottom + 4});
    char kind[32] = {};
    ::GetClassNameA(list, kind, sizeof kind);
    // Leaves the body if some other window lies there, as the picture's rectangle would then be
    // built from the wrong one.
    ASSERT_STREQ(kind, "ComboLBox") << "the list drops below the field";
    EXPECT_EQ(ScreenGolden(sheet.GetSafeHwnd(), list, "sheet_format_types.png"), "0");
    // Closes the list so that it is not still open when the sheet is cancelled.
    types->SendMessage(CB_SHOWDROPDOWN, FALSE);
  });
}

TEST_F(FormatPageTest, APieLosesTheAxisChoiceAndATableAllButTheType) {
  struct Row {
    int type;
    bool fill, series, axis;
  };
  // The same offers as in the table of the first test, here seen on the controls: a pie keeps fill
  // and series, a table neither.
  for (const Row& row : {Row{0x0007, true, true, false}, Row{0x000C, false, false, false}}) {
    SCOPED_TRACE(row.type);
    SetType(chart, row.type);
    Run([&](Sheet&, bxCChartFormatPage& page) {
      EXPECT_TRUE(Enabled(&page, bxCChartFormatPage::kTypeId));
      EXPECT_EQ(Enabled(&page, bxCChartFormatPage::kShowFillId), row.fill);
      EXPECT_EQ(Enabled(&page, kSeriesComboId), row.series);
      EXPECT_EQ(Enabled(&page, bxCChartFormatPage::kY1Id), row.axis);
      EXPECT_EQ(Enabled(&page, bxCChartFormatPage::kY2Id), row.axis);
      // Neither type is a combination chart, so this box is disabled in both rows.
      EXPECT_FALSE(Enabled(&page, bxCChartFormatPage::kPlotAsId));
    });
  }
}

}  // namespace
