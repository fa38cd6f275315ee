// The Border tab's Arrow page over the real engine: a line-less item leaves
// the sliders disabled, a negative inset is written as it is, and toggling a
// mixed arrow uses the value the selection reports.
#include "tunepad/arrow_page.h"
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"
#include "tunepad_fixture.h"

#include <platform/afx/controls.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

namespace qndtest_tunepad {
namespace {

// The tests put one or two lines on the slide, give them arrow attributes with SetArrows, select
// them and only then call Page, so the page opens on a selection that is already complete. Where a
// test changes something through the page, Arrows reads the record back from the engine, so the
// written value is checked as well as the control. The fixture keeps the selector alive for as
// long as the test uses the page that Page returns.
class ArrowPageTest : public TunepadTest {
 protected:
  bxCTunepadArrowPage* Page() {
    selector = std::make_unique<bxCTunepadBorderSelector>(&host, nullptr);
    // The cast gives null if the sub-page shown is of another type, so the tests assert on the
    // result before they use it.
    return dynamic_cast<bxCTunepadArrowPage*>(ShowSubPage(selector.get(), bxSubPageArrow));
  }
  void SetArrows(qxObject* item, LONG lineKind, LONG atEnd, LONG atStart) {
    qxStyleAttrs style{};
    // Only these three fields are marked as given; the rest of the zeroed record stays unmarked.
    style.lineKindState = style.styleSwitch1State = style.styleSwitch2State = qxStateValid;
    style.lineKind = lineKind;
    style.styleSwitch1 = atEnd;
    style.styleSwitch2 = atStart;
    ASSERT_EQ(qxSetObjectStyle(item, &style), qxOK);
  }
  bxCStyleAttrs Arrows(qxObject* item) {
    bxCStyleAttrs style;
    style.styleSwitch1State = style.styleSwitch2State = qxStateValid;
    for (WORD& state : style.styleMeasureStates) state = qxStateValid;
    EXPECT_EQ(qxGetObjectStyle(item, &style), qxOK);
    return style;
  }
  BOOL Enabled(CWnd* page, UINT id) { return page->GetDlgItem(id)->IsWindowEnabled(); }
  std::unique_ptr<bxCTunepadBorderSelector> selector;
};

TEST_F(ArrowPageTest, WithoutALineTheSlidersAreDisabledAndTheBoxesClear) {
  qxObject* line = AddLine(kInch, kInch, 2 * kInch, 0);
  // Both switches are on but the line kind is 0, and the boxes must still be clear: they cannot
  // simply mirror the switches.
  SetArrows(line, 0, 1, 1);
  Select({line});
  bxCTunepadArrowPage* page = Page();
  ASSERT_NE(page, nullptr);
  for (UINT id : {bxCTunepadArrowPage::kLength, bxCTunepadArrowPage::kSpan, bxCTunepadArrowPage::kInset,
                  bxCTunepadArrowPage::kLengthLabel, bxCTunepadArrowPage::kSpanLabel, bxCTunepadArrowPage::kInsetLabel})
    EXPECT_FALSE(Enabled(page, id)) << id;
  for (UINT id : {bxCTunepadArrowPage::kAtStart, bxCTunepadArrowPage::kAtEnd}) {
    EXPECT_TRUE(Enabled(page, id)) << id;
    EXPECT_EQ(page->IsDlgButtonChecked(id), BST_UNCHECKED) << id;
  }
}

TEST_F(ArrowPageTest, AnInsetOfMinusNinetyNineIsWrittenAsItIs) {
  QND_REQUIRE_PROGRAMS("compare");
  qxObject* line = AddLine(kInch, kInch, 2 * kInch, 0);
  SetArrows(line, 1, 1, 0);
  Select({line});
  bxCTunepadArrowPage* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Enabled(page, bxCTunepadArrowPage::kInset));
  EXPECT_EQ(page->IsDlgButtonChecked(bxCTunepadArrowPage::kAtEnd), BST_CHECKED);
  EXPECT_EQ(Golden(selector.get(), "arrow_page_end.png"), "0");

  // Home on the focused slider moves it to its lowest position.
  CWnd* inset = page->GetDlgItem(bxCTunepadArrowPage::kInset);
  inset->SetFocus();
  inset->SendMessage(WM_KEYDOWN, VK_HOME, 0);
  inset->SendMessage(WM_KEYUP, VK_HOME, 0);
  qndtest::PumpMessages();
  EXPECT_EQ(inset->SendMessage(TBM_GETPOS, 0, 0), -99);
  const bxCStyleAttrs style = Arrows(line);
  qxMeasure thousandths{};
  // The inset is the third measure. Its low word holds a signed number: -99 is stored as 0xFF9D,
  // which would read as 65437 without the cast to SHORT.
  qxConvertMeasure(&style.styleMeasures[2], qxUnitScreen, 1000, &thousandths);
  EXPECT_EQ(static_cast<SHORT>(thousandths.value & 0xFFFF), -99);
}

TEST_F(ArrowPageTest, AMixedArrowIsTurnedOnForAll) {
  qxObject* first = AddLine(kInch, kInch, 2 * kInch, 0);
  qxObject* second = AddLine(kInch, 2 * kInch, 2 * kInch, 0);
  // The start switch is 1 on one line and 0 on the other, which makes it mixed; the end switch is
  // 0 on both.
  SetArrows(first, 1, 0, 1);
  SetArrows(second, 1, 0, 0);
  Select({first, second});
  bxCTunepadArrowPage* page = Page();
  ASSERT_NE(page, nullptr);
  // Drops the calls made while the page opened, so the list below holds the toggle's alone.
  TakeCalls();
  ASSERT_EQ(page->ToggleArrow(bxCTunepadArrowPage::kAtStart), qxOK);
  const std::vector<EngineCall> calls = TakeCalls();
  ASSERT_GE(calls.size(), 3u);
  // Entry 362 must come directly before the write in calls[2], and that write may mark the start
  // switch only.
  EXPECT_EQ(calls[1].entry, 362);
  EXPECT_EQ(GivenEntries(calls[2].attrs), std::vector<std::string>{"styleSwitch2State"});
  EXPECT_EQ(Arrows(first).styleSwitch2, 1);
  EXPECT_EQ(Arrows(second).styleSwitch2, 1);
  // Now all are on: the next toggle turns them off.
  ASSERT_EQ(page->ToggleArrow(bxCTunepadArrowPage::kAtStart), qxOK);
  EXPECT_EQ(Arrows(first).styleSwitch2, 0);
}

}  // namespace
}  // namespace qndtest_tunepad
