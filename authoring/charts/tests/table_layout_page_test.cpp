// The table's Layout page on a real table: margins typed in any unit kept
// in 1/65536 inch in both values of their field, a line kind switched off
// that keeps the width typed for it, and the row lines' "Show Major" that
// the table may not offer.
#include "charts/table_layout_page.h"

#include <qndtest/framework_windows.h>

#include <cstring>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"

namespace {

using Sheet = bxCChartPropertiesSheet;
using TablePage = bxCChartTableLayoutPage;

TEST(TableRulesTest, AMarginIsKeptInSixtyFourThousandthsOfAnInch) {
  const std::pair<qxMeasure, LONG> cases[] = {
      {{qxUnitInches, 8192}, 8192}, {{qxUnitTwips, 180}, 8192}, {{qxUnitInches, 0}, 0}, {{qxUnitTwips, 1440}, 65536}};
  for (const auto& [typed, kept] : cases) EXPECT_EQ(TableMarginValue(typed), kept) << typed.unit << " " << typed.value;
}

class TableLayoutPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x000C);
  }
  void Run(const std::function<void(Sheet&, TablePage&)>& body) {
    RunSheetOn(chart, chart_slot::kLayout, [&](Sheet& sheet, bxCChartPage& page) {
      auto* table = dynamic_cast<TablePage*>(&page);
      ASSERT_NE(table, nullptr);
      body(sheet, *table);
    });
  }
  qxChartGridAttrs Grid() {
    qxChartGridAttrs grid{};
    grid.all = 1;
    EXPECT_EQ(qxGetChartGridAttrs(chart, &grid), qxOK);
    return grid;
  }
  qxMeasure Width(DWORD element) {
    bxCStyleAttrs style;
    for (WORD& state : style.lineMeasureStates) state = qxStateValid;
    EXPECT_EQ(qxGetChartElementStyle(chart, element, 0, &style), qxOK);
    qxMeasure inches{};
    qxConvertMeasure(&style.lineMeasures[0], qxUnitInches, 0, &inches);
    return inches;
  }
  static void Leave(CWnd* page, UINT id, const char* typed) {
    page->SetDlgItemText(static_cast<int>(id), typed);
    page->SendMessage(WM_COMMAND, MAKELONG(id, EN_KILLFOCUS), static_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
  }
  static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }

  qxObject* chart = nullptr;
};

TEST_F(TableLayoutPageTest, AMarginGoesIntoBothValuesOfItsField) {
  Run([&](Sheet& sheet, TablePage& page) {
    Leave(&page, TablePage::kBorderMarginId, "0.125");
    sheet.UpdatePreviewNow();
  });
  const qxChartGridAttrs grid = Grid();
  LONG pair[2] = {};
  std::memcpy(pair, grid.block6, sizeof pair);
  EXPECT_EQ(pair[0], 8192);
  EXPECT_EQ(pair[1], 8192);
}

TEST_F(TableLayoutPageTest, ALineKindSwitchedOffKeepsTheWidthTypedForIt) {
  Run([&](Sheet& sheet, TablePage& page) {
    page.CheckDlgButton(TablePage::kRowMinorId, BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKELONG(TablePage::kRowMinorId, BN_CLICKED),
                     static_cast<LPARAM>(page.GetDlgItem(TablePage::kRowMinorId)->GetSafeHwnd()));
    ASSERT_TRUE(Enabled(&page, TablePage::kRowMinorId + 1));
    Leave(&page, TablePage::kRowMinorId + 1, "3 pt.");
    page.CheckDlgButton(TablePage::kRowMinorId, BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKELONG(TablePage::kRowMinorId, BN_CLICKED),
                     static_cast<LPARAM>(page.GetDlgItem(TablePage::kRowMinorId)->GetSafeHwnd()));
    for (UINT id : {TablePage::kRowMinorId + 1, TablePage::kRowMinorId + 2}) {
      EXPECT_FALSE(Enabled(&page, id)) << id;
      EXPECT_FALSE(page.GetDlgItem(static_cast<int>(id))->GetWindow(GW_HWNDPREV)->IsWindowEnabled()) << id;
    }
    sheet.UpdatePreviewNow();
  });
  EXPECT_EQ(LONG{Grid().switches[1]}, 0);
  EXPECT_EQ(Width(0x800000).value, 2731) << "3 points in 1/65536 inch";
}

TEST_F(TableLayoutPageTest, ATableWithoutRowLinesOffersNoShowMajor) {
  for (LONG rowLines : {0, 1}) {
    SCOPED_TRACE(rowLines);
    qxChartAttrs attrs{};
    attrs.states[49] = qxStateValid;
    attrs.values[49] = rowLines;
    ASSERT_EQ(qxSetChartAttrs(chart, &attrs), qxOK);
    Run([&](Sheet&, TablePage& page) { EXPECT_EQ(Enabled(&page, TablePage::kRowMajorId), rowLines != 0); });
  }
}

TEST_F(TableLayoutPageTest, TheTableLayoutPageLooksAsReviewed) {
  Run([&](Sheet& sheet, TablePage&) { EXPECT_EQ(Golden(sheet.GetSafeHwnd(), "sheet_layout_table.png"), "0"); });
}

}  // namespace
