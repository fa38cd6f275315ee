// The pie's Layout page on a real pie: typed start angles, the explode mode
// worked out from the series' amounts, a common amount that starts from
// segments in place, an amount kept to the series it was set for, and the
// thickness and inclination of 3D pies only.
#include "charts/pie_layout_page.h"

#include <qndtest/framework_windows.h>

#include "charts/chart_sheet.h"
#include "charts/chart_types.h"
#include "charts_fixture.h"

namespace {

using Sheet = bxCChartPropertiesSheet;
using PiePage = bxCChartPieLayoutPage;

// Whole turns are added or removed until the angle lies in 0 to 359: -30 + 360 = 330, 725 - 720 =
// 5, and 360 itself becomes 0. Spaces round the number are allowed, but "12deg" gives no value at
// all rather than its leading 12.
TEST(PieRulesTest, ATypedStartAngleIsKeptWithinOneTurn) {
  const std::pair<const char*, std::optional<LONG>> cases[] = {
      {"-30", 330}, {"725", 5}, {"0", 0},  {"360", 0},  {"-360", 0}, {"-1", 359},
      {" 45 ", 45}, {"abc", std::nullopt}, {"", std::nullopt}, {"12deg", std::nullopt}};
  for (const auto& [typed, stored] : cases) EXPECT_EQ(PieStartAngle(typed), stored) << typed;
}

TEST(PieRulesTest, TheExplodeModeFollowsTheAmounts) {
  // The flag outranks the amounts: two equal amounts still give kNone when it is false.
  EXPECT_EQ(PieExplodeModeOf(false, {20, 20}), PieExplodeMode::kNone);
  EXPECT_EQ(PieExplodeModeOf(true, {20, 20, 20}), PieExplodeMode::kAll);
  // The first and last amounts agree here, and in the next case the first two do, so comparing
  // just one pair of series would miss one of the cases.
  EXPECT_EQ(PieExplodeModeOf(true, {20, 30, 20}), PieExplodeMode::kEach);
  EXPECT_EQ(PieExplodeModeOf(true, {20, 20, 30}), PieExplodeMode::kEach);
}

// The chart is a flat pie unless a test changes its type. SetExploded and Amounts work on the
// chart's records directly, while the other helpers act on the page's controls, so each side can
// be checked against the other.
class PieLayoutPageTest : public ChartsFixture {
 protected:
  void SetUp() override {
    ChartsFixture::SetUp();
    chart = AddChart();
    SetType(chart, 0x0007);
  }
  void Run(const std::function<void(Sheet&, PiePage&)>& body) {
    RunSheetOn(chart, chart_slot::kLayout, [&](Sheet& sheet, bxCChartPage& page) {
      auto* pie = dynamic_cast<PiePage*>(&page);
      ASSERT_NE(pie, nullptr);
      body(sheet, *pie);
    });
  }
  // Field 32 switches exploding on or off, and the amounts go to the series in order: {10, 20, 30}
  // gives series 1 the amount 20. Tests call this before Run, so the page opens on these values.
  void SetExploded(LONG exploded, std::initializer_list<LONG> amounts) {
    SetChartField(chart, 32, exploded);
    LONG series = 0;
    for (LONG amount : amounts) {
      qxChartSeriesAttrs record{};
      record.series = series++;
      // states[6] goes with explode, in writing here as in reading in Amounts.
      record.states[6] = qxStateValid;
      record.explode = amount;
      ASSERT_EQ(qxSetChartSeriesAttrs(chart, &record), qxOK);
    }
  }
  std::vector<LONG> Amounts() {
    std::vector<LONG> amounts;
    for (LONG series = 0; series < 3; ++series) {
      qxChartSeriesAttrs record{};
      record.series = series;
      record.states[6] = qxStateValid;
      EXPECT_EQ(qxGetChartSeriesAttrs(chart, &record), qxOK);
      amounts.push_back(LONG{record.explode});
    }
    return amounts;
  }
  static void Notify(CWnd* page, UINT id, UINT code) {
    page->SendMessage(WM_COMMAND, MAKELONG(id, code), static_cast<LPARAM>(page->GetDlgItem(id)->GetSafeHwnd()));
  }
  static void Choose(CWnd* page, UINT id, int index) {
    page->GetDlgItem(static_cast<int>(id))->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
    Notify(page, id, CBN_SELCHANGE);
  }
  static void MoveAmount(CWnd* page, int position) {
    CWnd* slider = page->GetDlgItem(PiePage::kAmountId);
    slider->SendMessage(TBM_SETPOS, TRUE, position);
    // TBM_SETPOS moves the thumb without telling the parent. The scroll message follows as if the
    // user had let go of the thumb, with the position in its high word.
    page->SendMessage(WM_HSCROLL, MAKELONG(TB_THUMBPOSITION, position), static_cast<LPARAM>(slider->GetSafeHwnd()));
  }
  static CString ModeText(CWnd* page) {
    CString text;
    page->GetDlgItemText(PiePage::kModeId, text);
    return text;
  }
  static bool Enabled(CWnd* page, UINT id) { return page->GetDlgItem(static_cast<int>(id))->IsWindowEnabled() != FALSE; }

  qxObject* chart = nullptr;
};

TEST_F(PieLayoutPageTest, ATypedStartAngleIsStoredWithinOneTurn) {
  // Both cases use the same chart, so the second starts from the 330 that the first stored.
  for (const auto& c : {std::pair{"-30", 330}, std::pair{"725", 5}}) {
    const char* typed = c.first;
    const LONG stored = c.second;
    SCOPED_TRACE(typed);
    Run([&](Sheet& sheet, PiePage& page) {
      page.SetDlgItemText(PiePage::kStartAngleId, typed);
      Notify(&page, PiePage::kStartAngleId, CBN_EDITCHANGE);
      // The two notifications come in the order of a person typing and then leaving the box.
      Notify(&page, PiePage::kStartAngleId, CBN_KILLFOCUS);
      sheet.UpdatePreviewNow();
      EXPECT_EQ(ChartField(chart, 14), stored);
      CString shown;
      page.GetDlgItemText(PiePage::kStartAngleId, shown);
      // The box must show the stored angle too: after "-30" it reads 330, not what was typed.
      EXPECT_EQ(std::string(shown), std::to_string(stored));
    });
  }
}

TEST_F(PieLayoutPageTest, TheModeShownFollowsTheSeriesAmounts) {
  struct Case {
    LONG exploded;
    std::initializer_list<LONG> amounts;
    const char* shown;
  };
  for (const Case& c : {Case{0, {0, 0, 0}, "Don't Explode Segments"}, Case{1, {20, 20, 20}, "Explode All Segments"},
                        Case{1, {20, 30, 20}, "Explode Each Segment"}}) {
    SCOPED_TRACE(c.shown);
    SetExploded(c.exploded, c.amounts);
    Run([&](Sheet&, PiePage& page) {
      EXPECT_STREQ(ModeText(&page), c.shown);
      // The amount slider works in both exploding modes, but the series list only for Each, where
      // the amounts belong to single series.
      EXPECT_EQ(Enabled(&page, PiePage::kAmountId), c.exploded != 0);
      EXPECT_EQ(Enabled(&page, kSeriesComboId), std::string(c.shown) == "Explode Each Segment");
    });
  }
}

TEST_F(PieLayoutPageTest, AllAfterEachPutsEverySegmentBackBeforeTheCommonAmount) {
  SetExploded(1, {10, 20, 30});
  Run([&](Sheet& sheet, PiePage& page) {
    ASSERT_EQ(page.GetMode(), PieExplodeMode::kEach);
    Choose(&page, PiePage::kModeId, 1);
    // The amounts are read with no preview update in between, so choosing All must itself write
    // the zeros. The slider then takes all three from 0 to 40, and none keeps a trace of 10, 20 or
    // 30.
    EXPECT_EQ(Amounts(), (std::vector<LONG>{0, 0, 0}));
    EXPECT_FALSE(Enabled(&page, kSeriesComboId));
    MoveAmount(&page, 40);
    sheet.UpdatePreviewNow();
    EXPECT_EQ(Amounts(), (std::vector<LONG>{40, 40, 40}));
    EXPECT_EQ(ChartField(chart, 32), 1);
  });
}

TEST_F(PieLayoutPageTest, AnAmountGoesToTheSeriesItWasSetForOnly) {
  SetExploded(1, {10, 20, 30});
  Run([&](Sheet&, PiePage& page) {
    MoveAmount(&page, 55);
    // The page opens on series 0, so 55 is meant for that one. Changing to the third series must
    // neither lose the 55 nor carry it along: the slider has to come back with that series' own
    // 30.
    Choose(&page, kSeriesComboId, 2);
    EXPECT_EQ(Amounts(), (std::vector<LONG>{55, 20, 30}));
    EXPECT_EQ(page.GetDlgItem(PiePage::kAmountId)->SendMessage(TBM_GETPOS), 30) << "the third series' amount";
  });
}

TEST_F(PieLayoutPageTest, OnlyA3DPieHasThicknessAndInclination) {
  for (int type : {0x0007, 0x8007}) {
    SCOPED_TRACE(type);
    SetType(chart, type);
    Run([&](Sheet&, PiePage& page) {
      for (UINT id : {PiePage::kThicknessId, PiePage::kInclinationId}) {
        EXPECT_EQ(Enabled(&page, id), type == 0x8007) << id;
        // The window before each control in z-order, which in a dialog follows the order of
        // creation, must be enabled and disabled together with it.
        EXPECT_EQ(page.GetDlgItem(static_cast<int>(id))->GetWindow(GW_HWNDPREV)->IsWindowEnabled() != FALSE,
                  type == 0x8007);
      }
      EXPECT_TRUE(Enabled(&page, PiePage::kInnerRadiusId));
    });
  }
}

TEST_F(PieLayoutPageTest, ThePieLayoutPageLooksAsReviewed) {
  // The 3D type is needed for the picture to show thickness and inclination enabled.
  SetType(chart, 0x8007);
  SetExploded(1, {10, 20, 30});
  Run([&](Sheet& sheet, PiePage&) { EXPECT_EQ(Golden(sheet.GetSafeHwnd(), "sheet_layout_pie.png"), "0"); });
}

}  // namespace
