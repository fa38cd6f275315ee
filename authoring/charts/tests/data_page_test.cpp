// The Data page: the elements each chart type lists, the currency controls
// that go with "Currency", decimals up to 8 for currency and 7 otherwise,
// and no "Cumulative" for pies.
#include "charts/data_page.h"

#include <qndtest/framework_windows.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"
#include "controls/dlg_item.h"

namespace {

// Checks the Data page at two levels. The first test calls DataPageElementsFor directly, with no
// window, and compares the name ids in order, leaving the masks aside. The others open the real
// sheet through Run over a chart made anew in SetUp, drive the controls with the notifications a
// user's actions would cause, and read back control states, the page's Format() or the number
// format the engine holds. A body runs while the sheet is open; checks placed after Run see what
// remains once it has closed.
TEST(DataPageElements, EachChartTypeListsItsAxesOrValues) {
  struct Row {
    int type;
    std::vector<UINT> names;
  };
  const Row rows[] = {
      {0x000C, {50305}},                // table: "Value"
      {0x0001, {50300, 50301}},         // 2D column: "Y1 Axis", "Y2 Axis"
      {0x4001, {50302}},                // stacked column: "Y Axis"
      {0x0006, {50303, 50302}},         // scatter: "X Axis", "Y Axis"
      {0x8006, {50303, 50302, 50304}},  // 3D scatter adds "Z Axis"
      {0x0007, {50302}},                // pie
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    std::vector<UINT> names;
    for (const auto& [name, mask] : DataPageElementsFor(row.type)) names.push_back(name);
    EXPECT_EQ(names, row.names);
  }
}

using Sheet = bxCChartPropertiesSheet;

class DataPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0001);
  }
  void Run(const std::function<void(bxCChartPropertiesSheet&, bxCChartDataPage&)>& body) {
    RunSheetOn(chart, chart_slot::kData, [&](bxCChartPropertiesSheet& sheet, bxCChartPage& page) {
      // The cast proves that the slot led to the Data page. ASSERT_NE returns from this lambda
      // alone, so on failure the body is skipped and RunSheetOn still closes the sheet.
      auto* shown = dynamic_cast<bxCChartDataPage*>(&page);
      ASSERT_NE(shown, nullptr);
      body(sheet, *shown);
    });
  }
  static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static void Choose(CWnd* page, UINT id, const char* text) {
    bxCDlgItem<CComboBox> combo(page, id, FALSE);
    // A text that is not in the list gives -1, which would clear the selection, so it must match
    // the whole entry. SetCurSel sends no notification, hence the CBN_SELCHANGE by hand.
    combo.Get()->SetCurSel(combo.Get()->FindStringExact(-1, text));
    page->SendMessage(WM_COMMAND, MAKELONG(id, CBN_SELCHANGE), static_cast<LPARAM>(combo.Get()->GetSafeHwnd()));
  }
  static LONG Decimals(CWnd* page, const char* typed) {
    page->SetDlgItemText(bxCChartDataPage::kDecimalsId, typed);
    // The page corrects the number when the edit loses the focus. Typed "8" comes back as 7 in the
    // general format and as 8 for currency.
    page->SendMessage(WM_COMMAND, MAKELONG(bxCChartDataPage::kDecimalsId, EN_KILLFOCUS),
                      static_cast<LPARAM>(page->GetDlgItem(bxCChartDataPage::kDecimalsId)->GetSafeHwnd()));
    return static_cast<LONG>(page->GetDlgItemInt(bxCChartDataPage::kDecimalsId));
  }

  qxObject* chart = nullptr;
};

TEST_F(DataPageTest, CurrencyTakesEightDecimalsAndItsOwnControlsOthersSeven) {
  Run([&](Sheet&, bxCChartDataPage& page) {
    EXPECT_TRUE(Enabled(&page, bxCChartDataPage::kNegativeId));
    EXPECT_FALSE(Enabled(&page, bxCChartDataPage::kCurrencySymbolId));
    EXPECT_EQ(Decimals(&page, "8"), 7) << "general decimals stop at 7";
    Choose(&page, bxCChartDataPage::kShowAsId, "Currency");
    page.UpdateControls();
    EXPECT_FALSE(Enabled(&page, bxCChartDataPage::kNegativeId));
    EXPECT_TRUE(Enabled(&page, bxCChartDataPage::kCurrencySymbolId));
    EXPECT_TRUE(Enabled(&page, bxCChartDataPage::kCurrencyPlaceId));
    EXPECT_TRUE(Enabled(&page, bxCChartDataPage::kNegativeCurrencyId));
    EXPECT_EQ(Decimals(&page, "8"), 8);
    // The value must have reached the page's own format and be marked as set, not just stand in
    // the edit.
    EXPECT_EQ(page.Format().value3, 8);
    EXPECT_EQ(page.Format().states[2], qxStateValid);
  });
}

TEST_F(DataPageTest, OkWhileTheDecimalsEditHasTheFocusKeepsTheTypedValue) {
  Run([&](Sheet& sheet, bxCChartDataPage& page) {
    CWnd* edit = page.GetDlgItem(bxCChartDataPage::kDecimalsId);
    edit->SetFocus();
    page.SetDlgItemText(bxCChartDataPage::kDecimalsId, "3");
    // The test sends no EN_KILLFOCUS here, so the typed 3 has to get to the chart through OK
    // alone.
    sheet.SendMessage(WM_COMMAND, MAKELONG(IDOK, BN_CLICKED), static_cast<LPARAM>(sheet.GetDlgItem(IDOK)->GetSafeHwnd()));
  });
  qxChartNumberFormat format{};
  format.mask = 0x20;  // Y1, the element shown first
  format.states[0] = qxStateValid;
  ASSERT_EQ(qxGetChartNumberFormat(chart, &format), qxOK);
  EXPECT_EQ(format.decimals, 3);
}

TEST_F(DataPageTest, APieHasNoCumulative) {
  // The column chart is the counter-case: a page that disabled "Cumulative" for both types would
  // fail on 0x0001.
  for (const int type : {0x0001, 0x0007}) {
    SCOPED_TRACE(type);
    SetType(chart, type);
    Run([&](Sheet&, bxCChartDataPage& page) {
      EXPECT_EQ(Enabled(&page, bxCChartDataPage::kCumulativeId), type != 0x0007);
      EXPECT_FALSE(Enabled(&page, bxCChartDataPage::kPercentId)) << "not a stacked chart";
    });
  }
}

}  // namespace
