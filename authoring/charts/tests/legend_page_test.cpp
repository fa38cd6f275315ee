// The Legend page on a real chart: "Bottom Middle" stores 0x26 and reads
// back with the rows' label, and an unticked "Show Legend" or frame "Show"
// disables what depends on it.
#include "charts/legend_page.h"

#include <qndtest/framework_windows.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"

namespace {

using Sheet = bxCChartPropertiesSheet;

class LegendPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0001);
  }
  void Run(const std::function<void(bxCChartPropertiesSheet&, bxCChartLegendPage&)>& body) {
    RunSheetOn(chart, chart_slot::kLegend, [&](bxCChartPropertiesSheet& sheet, bxCChartPage& page) {
      auto* shown = dynamic_cast<bxCChartLegendPage*>(&page);
      ASSERT_NE(shown, nullptr);
      body(sheet, *shown);
    });
  }
  LONG Position() {
    qxChartLegendAttrs legend{};
    legend.states[4] = qxStateValid;
    EXPECT_EQ(qxGetChartLegendAttrs(chart, &legend), qxOK);
    return legend.position;
  }
  static void Notify(CWnd* page, UINT id, UINT code) {
    page->SendMessage(WM_COMMAND, MAKELONG(id, code), static_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
  }
  static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(id)->IsWindowEnabled() != FALSE; }
  static CString Shown(CWnd* page, UINT id) {
    CString text;
    page->GetDlgItemText(id, text);
    return text;
  }

  qxObject* chart = nullptr;
};

TEST_F(LegendPageTest, BottomMiddleStores0x26AndReadsBackWithTheRowsLabel) {
  Run([&](Sheet& sheet, bxCChartLegendPage& page) {
    bxCDlgItem<CComboBox> positions(&page, bxCChartLegendPage::kPositionId, FALSE);
    positions.Get()->SetCurSel(positions.Get()->FindStringExact(-1, "Bottom Middle"));
    Notify(&page, bxCChartLegendPage::kPositionId, CBN_SELCHANGE);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(Position(), 0x26);
    CString selected;
    positions.Get()->GetLBText(positions.Get()->GetCurSel(), selected);
    EXPECT_STREQ(selected, "Bottom Middle");
    EXPECT_STREQ(Shown(&page, bxCChartLegendPage::kLinesLabelId), "Ma&ximum Number of Rows:");
  });
}

TEST_F(LegendPageTest, UntickingShowDisablesWhatDependsOnIt) {
  Run([&](Sheet&, bxCChartLegendPage& page) {
    page.CheckDlgButton(bxCChartLegendPage::kShowId, BST_CHECKED);
    page.CheckDlgButton(bxCChartLegendPage::kFrameId, BST_CHECKED);
    page.UpdateControls();
    EXPECT_TRUE(Enabled(&page, bxCChartLegendPage::kPositionId));
    EXPECT_TRUE(Enabled(&page, bxCChartLegendPage::kRoundedId));
    page.CheckDlgButton(bxCChartLegendPage::kFrameId, BST_UNCHECKED);
    Notify(&page, bxCChartLegendPage::kFrameId, BN_CLICKED);
    for (UINT id : {bxCChartLegendPage::kSquaredId, bxCChartLegendPage::kRoundedId, bxCChartLegendPage::kFillId,
                    bxCChartLegendPage::kBorderId, bxCChartLegendPage::kShadowId})
      EXPECT_FALSE(Enabled(&page, id)) << id;
    page.CheckDlgButton(bxCChartLegendPage::kShowId, BST_UNCHECKED);
    Notify(&page, bxCChartLegendPage::kShowId, BN_CLICKED);
    for (UINT id : {bxCChartLegendPage::kPositionId, bxCChartLegendPage::kLinesId, bxCChartLegendPage::kFrameId})
      EXPECT_FALSE(Enabled(&page, id)) << id;
  });
}

}  // namespace
