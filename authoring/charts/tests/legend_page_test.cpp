// The Legend page on a real chart: "Bottom Middle" stores 0x26 and reads
// back with the rows' label, an unticked "Show Legend" or frame "Show"
// disables what depends on it, and the shadow's offsets take -0.2 to 0.2
// inch and refuse the rest.
#include "charts/legend_page.h"

#include <qndtest/framework_windows.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"
#include "objdlg/style_attrs.h"

namespace {

using Sheet = bxCChartPropertiesSheet;

class LegendPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0001);
  }
  // Opens the sheet at the Legend slot and hands the page over under its own class. If the cast
  // fails the body is skipped, so a test's checks never run on a null page.
  void Run(const std::function<void(bxCChartPropertiesSheet&, bxCChartLegendPage&)>& body) {
    RunSheetOn(chart, chart_slot::kLegend, [&](bxCChartPropertiesSheet& sheet, bxCChartPage& page) {
      auto* shown = dynamic_cast<bxCChartLegendPage*>(&page);
      ASSERT_NE(shown, nullptr);
      body(sheet, *shown);
    });
  }
  // Reads from the chart itself and not from the page, so it shows what was really stored. The
  // state of the field wanted is set to valid before the call, as Offsets also does.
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

  // Stands for typing a text and leaving the box. Only the notification is sent and the focus does
  // not really move, so a test that looks at the focus must place it first.
  static void Leave(CWnd* page, UINT id, const char* typed) {
    page->SetDlgItemText(id, typed);
    Notify(page, id, EN_KILLFOCUS);
  }
  // The legend box's shadow offsets in 1/65536 inch.
  std::pair<LONG, LONG> Offsets() {
    bxCStyleAttrs style;
    style.shadowOffsetXState = style.shadowOffsetYState = qxStateValid;
    EXPECT_EQ(qxGetChartElementStyle(chart, 0x1000000, 0, &style), qxOK);
    // The offsets may be stored in another unit, so both are converted before they are compared.
    // In the result 65536 is one inch.
    qxMeasure x = style.shadowOffsetX, y = style.shadowOffsetY, inchesX{}, inchesY{};
    // The conversion returns the unit it converted to, not a status like qxOK, so the check is
    // against the unit asked for.
    EXPECT_EQ(qxConvertMeasure(&x, qxUnitInches, 0, &inchesX), qxUnitInches);
    EXPECT_EQ(qxConvertMeasure(&y, qxUnitInches, 0, &inchesY), qxUnitInches);
    return {inchesX.value, inchesY.value};
  }

  qxObject* chart = nullptr;
};

TEST_F(LegendPageTest, BottomMiddleStores0x26AndReadsBackWithTheRowsLabel) {
  Run([&](Sheet& sheet, bxCChartLegendPage& page) {
    bxCDlgItem<CComboBox> positions(&page, bxCChartLegendPage::kPositionId, FALSE);
    // The search starts at -1 to cover the whole list. If the text is missing the result is -1
    // too, which clears the selection, and the checks below then fail.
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
    // Both boxes are ticked first so that the controls start out enabled; otherwise finding them
    // disabled later would prove nothing. CheckDlgButton sends no click, so UpdateControls is
    // called to bring the page into line.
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
    // The frame's box is already unticked here. This step shows that "Show Legend" disables that
    // box too, along with the position and the number of lines.
    page.CheckDlgButton(bxCChartLegendPage::kShowId, BST_UNCHECKED);
    Notify(&page, bxCChartLegendPage::kShowId, BN_CLICKED);
    for (UINT id : {bxCChartLegendPage::kPositionId, bxCChartLegendPage::kLinesId, bxCChartLegendPage::kFrameId})
      EXPECT_FALSE(Enabled(&page, id)) << id;
  });
}

// The chart keeps the offsets to the nearest pixel of 96 to the inch.
TEST_F(LegendPageTest, ShadowOffsetsWithinAFifthOfAnInchAreWrittenAndShownAgain) {
  struct Case {
    const char* x;
    const char* y;
    std::pair<LONG, LONG> stored;
    const char* shownX;
    const char* shownY;
  };
  // At 96 pixels to the inch, 0.1 inch is 9.6 pixels, kept as 10, and 10 / 96 * 65536 rounds to
  // 6827. 0.2 inch is 19.2 pixels, kept as 19, which gives 12971. 3.6 points is 0.05 inch or 4.8
  // pixels, kept as 5, and that reads back as 3.75 points. The unit typed is the unit shown again,
  // and zero has no decimals.
  const Case cases[] = {
      {"0.1", "-0.05", {6827, -3413}, "0.10\"", "-0.05\""},
      {"0.2", "-0.2", {12971, -12971}, "0.20\"", "-0.20\""},
      {"0", "3.6 pt.", {0, 3413}, "0\"", "3.75 pt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    Run([&](Sheet& sheet, bxCChartLegendPage& page) {
      Leave(&page, bxCChartLegendPage::kShadowXId, c.x);
      Leave(&page, bxCChartLegendPage::kShadowYId, c.y);
      // The boxes are read after the update, when they show the rounded offset the chart kept and
      // no longer the text typed.
      sheet.UpdatePreviewNow();
      EXPECT_EQ(Offsets(), c.stored);
      EXPECT_STREQ(Shown(&page, bxCChartLegendPage::kShadowXId), c.shownX);
      EXPECT_STREQ(Shown(&page, bxCChartLegendPage::kShadowYId), c.shownY);
    });
  }
}

TEST_F(LegendPageTest, AnOffsetBeyondAFifthOfAnInchIsRefusedAndKeepsTheFocus) {
  // Taken before any sheet opens, so each refused text is measured against the chart's untouched
  // offsets.
  const std::pair<LONG, LONG> before = Offsets();
  // One value above the range, one below it, and one text with a unit but no number.
  for (const char* typed : {"0.3", "-1", "inch"}) {
    SCOPED_TRACE(typed);
    Run([&](Sheet& sheet, bxCChartLegendPage& page) {
      // The offsets are open to typing.
      for (UINT id : {bxCChartLegendPage::kShowId, bxCChartLegendPage::kFrameId, bxCChartLegendPage::kShadowId})
        page.CheckDlgButton(id, BST_CHECKED);
      page.UpdateControls();
      // The focus is put on another control first. Finding it in the offset box afterwards then
      // proves that the page moved it there.
      page.GetDlgItem(bxCChartLegendPage::kShowId)->SetFocus();
      Leave(&page, bxCChartLegendPage::kShadowXId, typed);
      EXPECT_EQ(::GetFocus(), page.GetDlgItem(bxCChartLegendPage::kShadowXId)->GetSafeHwnd());
      sheet.UpdatePreviewNow();
      EXPECT_STREQ(Shown(&page, bxCChartLegendPage::kShadowXId), typed) << "what was typed stays to be mended";
    });
    // Checked once Run has returned, so an offset written while the sheet was closing would be
    // noticed as well.
    EXPECT_EQ(Offsets(), before);
  }
}

TEST_F(LegendPageTest, TheShadowsColourAndOffsetsWaitForItsBox) {
  Run([&](Sheet&, bxCChartLegendPage& page) {
    page.CheckDlgButton(bxCChartLegendPage::kShowId, BST_CHECKED);
    page.CheckDlgButton(bxCChartLegendPage::kFrameId, BST_CHECKED);
    page.UpdateControls();
    // Ticked first and then unticked, so the second pass has to disable controls that the first
    // pass left enabled.
    for (const UINT checked : {BST_CHECKED, BST_UNCHECKED}) {
      SCOPED_TRACE(checked);
      page.CheckDlgButton(bxCChartLegendPage::kShadowId, checked);
      Notify(&page, bxCChartLegendPage::kShadowId, BN_CLICKED);
      for (UINT id : {bxCChartLegendPage::kShadowColorId, bxCChartLegendPage::kShadowXId, bxCChartLegendPage::kShadowYId}) {
        EXPECT_EQ(Enabled(&page, id), checked == BST_CHECKED) << id;
        if (id != bxCChartLegendPage::kShadowColorId) {
          // The window just before an offset box in the z-order is its label, which has to be
          // greyed together with the box.
          EXPECT_EQ(page.GetDlgItem(id)->GetWindow(GW_HWNDPREV)->IsWindowEnabled() != FALSE, checked == BST_CHECKED)
              << "the label of " << id;
        }
      }
    }
  });
}

}  // namespace
