// The colour page over the real engine: a scheme colour selects its cell and
// any other colour shows in the custom swatch; two items of different
// colours show none, and a pick colours both; a click in the well while a
// custom colour shows clears the swatch.
#include "tunepad/color_page.h"
#include "tunepad/style_models.h"

#include "tunepad_fixture.h"

namespace qndtest_tunepad {
namespace {

// Two rectangles stand ready, and each test chooses which of them to select before Page shows the
// Fill selector. In one direction SetFill writes straight to the engine and Refresh makes the page
// take the value over; in the other, a click or a message goes to the page and FillColor reads the
// result back from the engine. The well's current cell and m_bCustom are checked together, since
// neither alone tells a mixed selection from a custom colour.
class ColorPageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    item = AddRectangle(kInch, kInch, 2 * kInch, kInch);
    other = AddRectangle(4 * kInch, kInch, 2 * kInch, kInch);
    selector = std::make_unique<bxCTunepadFillSelector>(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  }
  bxCTunepadColorPage* Page() {
    Show(selector.get());
    return static_cast<bxCTunepadColorPage*>(selector->GetSubPage(0));
  }
  void ClickCell(bxCTunepadColorPage* page, int cell) {
    RECT area{};
    page->m_well.GetClientRect(&area);
    // The well is hit as a grid of four by four, in the middle of a cell. Cell 12 gives column 0
    // and row 3, so the point is w / 2 across and 3 * h + h / 2 down.
    const int w = (area.right - area.left) / 4, h = (area.bottom - area.top) / 4;
    Click(&page->m_well, POINT{(cell % 4) * w + w / 2, (cell / 4) * h + h / 2});
  }
  DWORD FillColor(qxObject* of) { return ReadStyle(of, {&qxStyleAttrs::fillColor1State}).fillColor1; }

  qxObject* item = nullptr;
  qxObject* other = nullptr;
  std::unique_ptr<bxCTunepadFillSelector> selector;
};

TEST_F(ColorPageTest, ASchemeColourSelectsItsCellAndAnyOtherShowsAsCustom) {
  Select({item});
  bxCTunepadColorPage* page = Page();
  const DWORD scheme9 = page->GetCells()[9];
  // The low five bits of the top byte hold the cell's index plus one, so cell 9 carries 10.
  EXPECT_EQ(scheme9 >> 24 & 0x1F, 10u);
  SetFill(item, bxFillSolid, scheme9);
  page->Refresh();
  EXPECT_EQ(page->m_well.GetCurSel(), 9);
  EXPECT_FALSE(page->m_bCustom);
  EXPECT_EQ(page->GetColor(), scheme9);

  SetFill(item, bxFillSolid, RGB(17, 34, 51));
  page->Refresh();
  EXPECT_EQ(page->m_well.GetCurSel(), -1);
  EXPECT_TRUE(page->m_bCustom);
  EXPECT_EQ(page->GetColor(), static_cast<COLORREF>(RGB(17, 34, 51)));
  EXPECT_EQ(Golden(page, "color_page_custom.png"), "0");
}

TEST_F(ColorPageTest, DifferentColoursShowNoneAndAPickColoursBoth) {
  SetFill(item, bxFillSolid, RGB(200, 0, 0));
  SetFill(other, bxFillSolid, RGB(0, 200, 0));
  Select({item, other});
  bxCTunepadColorPage* page = Page();
  page->Refresh();
  // No cell and no custom flag together mean mixed; a single custom colour also gives -1 but sets
  // the flag.
  EXPECT_EQ(page->m_well.GetCurSel(), -1);
  EXPECT_FALSE(page->m_bCustom);

  ClickCell(page, 12);
  const DWORD picked = page->GetCells()[12];
  EXPECT_EQ(FillColor(item), picked);
  EXPECT_EQ(FillColor(other), picked);
  EXPECT_EQ(page->m_well.GetCurSel(), 12);
}

TEST_F(ColorPageTest, AWellClickClearsTheCustomSwatch) {
  SetFill(item, bxFillSolid, RGB(17, 34, 51));
  Select({item});
  bxCTunepadColorPage* page = Page();
  page->Refresh();
  ASSERT_TRUE(page->m_bCustom);
  ClickCell(page, 0);
  EXPECT_FALSE(page->m_bCustom);
  EXPECT_EQ(FillColor(item), page->GetCells()[0]);
  EXPECT_EQ(Golden(page, "color_page_scheme.png"), "0");
}

TEST_F(ColorPageTest, AnEyedropperSampleAppliesTheColour) {
  SetFill(item, bxFillSolid, RGB(200, 0, 0));
  Select({item});
  bxCTunepadColorPage* page = Page();
  // The colour travels in lParam. SendMessage returns after the page has handled it, so the fill
  // can be read at once.
  page->SendMessage(bxCTunepadColorPage::EyedropMessage(), 1, RGB(9, 99, 199));
  EXPECT_EQ(FillColor(item), static_cast<DWORD>(RGB(9, 99, 199)));
  EXPECT_TRUE(page->m_bCustom);
}

}  // namespace
}  // namespace qndtest_tunepad
