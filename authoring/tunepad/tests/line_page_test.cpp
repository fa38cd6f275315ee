// The Border tab's Line Weight page over the real engine: a weight checks
// its preset or Custom with the weight in the edit, a preset writes n / 72
// inch with one undo step and turns an absent line on, solid.
#include "tunepad/line_page.h"
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"
#include "tunepad_fixture.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

namespace qndtest_tunepad {
namespace {

// One rectangle is selected before each test. The page is reached through the border selector that
// shows it, so the selector is a member and lives as long as the test uses the page pointer.
class LinePageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    item = AddRectangle(kInch, kInch, 2 * kInch, kInch);
    Select({item});
    selector = std::make_unique<bxCTunepadBorderSelector>(&host, nullptr);
  }
  // Gives null when the sub-page shown is of another class, so callers assert on it before use.
  bxCTunepadLinePage* Page() {
    return dynamic_cast<bxCTunepadLinePage*>(ShowSubPage(selector.get(), bxSubPageLineWeight));
  }
  // Marks just the kind and the first measure as valid; the zeroed rest of the record is not
  // given. Weights are in 65536ths of an inch, so one point is 65536 / 72 = 910.
  void SetLine(LONG kind, LONG weight) {
    qxStyleAttrs style{};
    style.lineKindState = style.lineMeasureStates[0] = qxStateValid;
    style.lineKind = kind;
    style.lineMeasures[0] = {qxUnitInches, weight};
    ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK);
  }
  // Reports the first checked button in the order listed, or 0 when none is checked.
  UINT Checked(CWnd* page) {
    for (UINT id : {bxCTunepadLinePage::kOnePoint, bxCTunepadLinePage::kTwoPoint, bxCTunepadLinePage::kFourPoint,
                    bxCTunepadLinePage::kEightPoint, bxCTunepadLinePage::kCustom})
      if (page->IsDlgButtonChecked(id) == BST_CHECKED) return id;
    return 0;
  }
  void ClickControl(CWnd* page, UINT id) {
    CWnd* control = page->GetDlgItem(id);
    ASSERT_NE(control, nullptr);
    RECT r{};
    control->GetClientRect(&r);
    Click(control, POINT{8, (r.bottom - r.top) / 2});
  }
  qxObject* item = nullptr;
  std::unique_ptr<bxCTunepadBorderSelector> selector;
};

// The tolerance is five units on either side: 905 and 915 still count as 910, while 916 is six
// away and becomes Custom. In the same way 7287 misses 7281 by six, and 0 is near no preset.
TEST(LineWeightButtons, EachWeightChecksItsPresetWithinFiveOrCustom) {
  struct Case {
    LONG weight;
    UINT button;
  } cases[] = {{910, 1098},  {905, 1098},  {915, 1098},  {916, 1093},  {1274, 1093}, {1820, 1099},
               {3640, 1101}, {3645, 1101}, {7281, 1100}, {7287, 1093}, {0, 1093}};
  for (const Case& c : cases) EXPECT_EQ(LineWeightButton(c.weight, NominalLineWeights()), c.button) << c.weight;
  // Against the weights the engine keeps for the presets.
  const bxLineWeightPresets stored = StoredLineWeights();
  EXPECT_EQ(LineWeightButton(stored[1], stored), bxCTunepadLinePage::kTwoPoint);
  // Six units is the smallest step past the tolerance, measured here from the stored weight
  // instead of the nominal one.
  EXPECT_EQ(LineWeightButton(stored[1] + 6, stored), bxCTunepadLinePage::kCustom);
  EXPECT_EQ(PresetLineWeight(1101), 0x10000 / 18);
  EXPECT_EQ(PresetLineWeight(1100), 0x10000 * 8 / 72);
  // An id that belongs to no preset falls back to one point, 910.
  EXPECT_EQ(PresetLineWeight(4242), 0x10000 / 72);
}

TEST_F(LinePageTest, OneAndAFewTenthsPointIsCustomAndTwoPointsIsItsPreset) {
  QND_REQUIRE_PROGRAMS("compare");
  // 1274 is about 1.4 points, 364 above the one point preset and 546 below the two point one.
  SetLine(1, 1274);
  bxCTunepadLinePage* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Checked(page), bxCTunepadLinePage::kCustom);
  CWnd* edit = page->GetDlgItem(bxCTunepadLinePage::kWeight);
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->IsWindowEnabled());
  CString text;
  edit->GetWindowText(text);
  EXPECT_FALSE(text.IsEmpty());
  EXPECT_EQ(Golden(selector.get(), "line_page_custom.png"), "0");

  SetLine(1, 1820);
  // The line was changed directly in the engine, so the page is told to read the item again.
  page->Refresh();
  EXPECT_EQ(Checked(page), bxCTunepadLinePage::kTwoPoint);
  EXPECT_FALSE(edit->IsWindowEnabled());
  edit->GetWindowText(text);
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(LinePageTest, FourPointOnALinelessItemTurnsItsLineOnAtAnEighteenthOfAnInch) {
  SetLine(0, 910);
  bxCTunepadLinePage* page = Page();
  ASSERT_NE(page, nullptr);
  // Drops the calls recorded so far, so that calls[0] below is the first one the click causes.
  TakeCalls();
  ClickControl(page, bxCTunepadLinePage::kFourPoint);
  const std::vector<EngineCall> calls = TakeCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].entry, 86);
  EXPECT_EQ(calls[1].entry, 362);
  EXPECT_EQ(calls[2].entry, 87);
  // Kind and weight are the sole attributes given, so a preset leaves the rest of the item's style
  // alone.
  EXPECT_EQ(GivenEntries(calls[2].attrs), (std::vector<std::string>{"lineKindState", "lineMeasureStates"}));
  bxCStyleAttrs style;
  style.lineKindState = style.lineMeasureStates[0] = qxStateValid;
  ASSERT_EQ(qxGetObjectStyle(item, &style), qxOK);
  EXPECT_EQ(style.lineKind, 1);
  // Written as an eighteenth of an inch; the engine keeps whole pixels.
  EXPECT_EQ(calls[2].attrs.lineMeasures[0].unit, qxUnitInches);
  EXPECT_EQ(calls[2].attrs.lineMeasures[0].value, 0x10000 / 18);
  qxMeasure inches{};
  qxConvertMeasure(&style.lineMeasures[0], qxUnitInches, 0, &inches);
  // The weight read back is compared with the stored preset and not with 3640, because both have
  // gone through the engine's rounding.
  EXPECT_EQ(inches.value, StoredLineWeights()[2]);
  EXPECT_EQ(Checked(page), bxCTunepadLinePage::kFourPoint);
}

}  // namespace
}  // namespace qndtest_tunepad
