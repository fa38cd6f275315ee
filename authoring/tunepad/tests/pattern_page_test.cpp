// The Pattern sub-page over the real engine: a colour chosen for a solid
// item switches it to patterns with pattern 2, a pattern clicked in the
// strip is written with its kind, and Invert waits for two single colours.
#include "tunepad/pattern_page.h"
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"
#include "tunepad_fixture.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <qndtest/framework_windows.h>
#include <qndtest/outside_tools.h>

namespace qndtest_tunepad {
namespace {

// Shows the pattern sub-page inside a fill selector and checks its effect on the engine. The
// fixture places two rectangles and builds the selector over the shared host, and Page() brings
// the sub-page up. The tests set the fills and the selection before calling Page(), act through
// the page's controls, then look at the logged engine calls, the item's stored style or the state
// of a control.
class PatternPageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    first = AddRectangle(kInch, kInch, kInch, kInch);
    second = AddRectangle(3 * kInch, kInch, kInch, kInch);
    selector = std::make_unique<bxCTunepadFillSelector>(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  }
  bxCTunepadPatternPage* Page() {
    // The cast gives null when the sub-page shown is not a pattern page, so callers check the
    // result before using it.
    return dynamic_cast<bxCTunepadPatternPage*>(ShowSubPage(selector.get(), bxSubPagePattern));
  }
  qxObject* first = nullptr;
  qxObject* second = nullptr;
  std::unique_ptr<bxCTunepadFillSelector> selector;
};

TEST_F(PatternPageTest, AColourForASolidItemSwitchesItToPatternTwo) {
  QND_REQUIRE_PROGRAMS("compare");
  SetFill(first, bxFillSolid, RGB(200, 10, 10));
  Select({first});
  bxCTunepadPatternPage* page = Page();
  ASSERT_NE(page, nullptr);
  // A solid item shows no pattern chosen.
  EXPECT_EQ(page->SendDlgItemMessage(bxCTunepadPatternPage::kList, LB_GETCURSEL, 0, 0), LB_ERR);
  EXPECT_EQ(Golden(selector.get(), "pattern_page_solid.png"), "0");
  // Drops the calls made while the page was being shown, so the indexes below count from the
  // colour change.
  TakeCalls();
  page->GetForegroundButton().SetColor(RGB(0, 0, 160), TRUE);
  qndtest::PumpMessages();
  const std::vector<EngineCall> calls = TakeCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[1].entry, 362);
  EXPECT_EQ(calls[2].entry, 87);
  EXPECT_EQ(GivenEntries(calls[2].attrs),
            (std::vector<std::string>{"fillKindState", "fillDataState", "fillColor1State"}));
  EXPECT_EQ(LONG{calls[2].attrs.fillKind}, bxFillPattern);
  // The pattern number is held in the pointer field itself, so it is compared as an integer and
  // must not be dereferenced.
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(calls[2].attrs.fillData), 2);
  // Row 0 stands for pattern 2, so a row is the pattern number less two.
  EXPECT_EQ(page->SendDlgItemMessage(bxCTunepadPatternPage::kList, LB_GETCURSEL, 0, 0), 0);
}

TEST_F(PatternPageTest, APatternClickedIsWrittenWithItsKind) {
  SetFill(first, bxFillSolid, RGB(200, 10, 10));
  Select({first});
  bxCTunepadPatternPage* page = Page();
  ASSERT_NE(page, nullptr);
  CWnd* list = page->GetDlgItem(bxCTunepadPatternPage::kList);
  RECT cell{};
  // The rectangle comes back in the list's own client coordinates, which is what the click at its
  // centre uses.
  list->SendMessage(LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&cell));
  TakeCalls();
  Click(list, POINT{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
  const bxCStyleAttrs style = ReadStyle(first, {&qxStyleAttrs::fillKindState, &qxStyleAttrs::fillDataState});
  EXPECT_EQ(LONG{style.fillKind}, bxFillPattern);
  // Row 3 plus two gives pattern 5.
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(style.fillData), 5);
  EXPECT_EQ(page->SendDlgItemMessage(bxCTunepadPatternPage::kList, LB_GETCURSEL, 0, 0), 3);
}

TEST_F(PatternPageTest, InvertWaitsForTwoSingleColours) {
  SetFill(first, bxFillSolid, RGB(200, 10, 10));
  SetFill(second, bxFillSolid, RGB(10, 200, 10));
  Select({first, second});
  bxCTunepadPatternPage* page = Page();
  ASSERT_NE(page, nullptr);
  // The two solid fills differ in colour, so there is no single colour to exchange and the button
  // stays off.
  EXPECT_FALSE(page->GetDlgItem(bxCTunepadPatternPage::kInvert)->IsWindowEnabled());
  Select({first});
  page->Refresh();
  EXPECT_TRUE(page->GetDlgItem(bxCTunepadPatternPage::kInvert)->IsWindowEnabled());
}

}  // namespace
}  // namespace qndtest_tunepad
