// The Gradient sub-page over the real engine: a colour chosen on a solid
// selection makes a gradient from it to black, the shading track bar ends at
// 64535 (98 %), two items of different gradients show the fields that
// differ as mixed and the well without a current cell, and the variants
// are drawn by the engine in the well; the page's look against its golden.
#include "fills/gradient_stops.h"
#include "tunepad/gradient_page.h"
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"
#include "tunepad_fixture.h"

#include <platform/user.h>
#include <qnden50/properties.h>

#include <gtest/gtest.h>

namespace qndtest_tunepad {
namespace {

// GiveGradient builds a gradient object and hands it to an item as its fill, and Page then opens
// the Gradient sub-page on the current selection. The tests drive the page through its controls
// and the messages these would send, then ReadGradient fetches the gradient from the item's fill
// and reads its properties. What is compared is therefore the engine's record and not the page's
// own state. The selector from SetUp can be replaced before Page is called, as the burst test does
// to get other sub-pages.
class GradientPageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    item = AddRectangle(kInch, kInch, 2 * kInch, kInch);
    other = AddRectangle(4 * kInch, kInch, 2 * kInch, kInch);
    selector = std::make_unique<bxCTunepadFillSelector>(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  }
  bxCGradientPage* Page() {
    Show(selector.get());
    // The slot is looked up by kind, not by a fixed number. Null means that the selector has no
    // gradient sub-page or that it is of another type.
    for (int slot = 0; slot < selector->GetSubPageCount(); ++slot) {
      if (selector->GetSubPageKind(slot) != bxSubPageGradient) continue;
      selector->SetActivePage(slot, nullptr, FALSE);
      return dynamic_cast<bxCGradientPage*>(selector->GetSubPage(slot));
    }
    return nullptr;
  }
  // The item's gradient fill: its kind and the engine's record of it.
  LONG FillKind(qxObject* of) { return ReadStyle(of, {&qxStyleAttrs::fillKindState}).fillKind; }
  // The result comes back through props because the ASSERT macros return from the function they
  // stand in and so need one that returns void.
  void ReadGradient(qxObject* of, qxGradientProps& props) {
    bxCStyleAttrs style = ReadStyle(of, {&qxStyleAttrs::fillKindState, &qxStyleAttrs::fillDataState});
    qxObject* gradient = static_cast<qxObject*>(style.fillData);
    ASSERT_NE(gradient, nullptr);
    // Asks for the record as a whole, where GiveGradient marks single fields.
    props.all = 1;
    ASSERT_EQ(qxGetObjectProperties(gradient, &props), qxOK);
  }
  void GiveGradient(qxObject* to, DWORD base, LONG shading, LONG variant = 0) {
    qxObject* gradient = NewGradient(base);
    qxGradientProps props{};
    props.multiColorState = props.intensityState = props.variantState = 1;
    props.multiColor = 0;
    props.intensity = shading;
    props.variant = variant;
    ASSERT_EQ(qxSetObjectProperties(gradient, &props), qxOK);
    SetFill(to, bxFillGradient, 0, gradient);
    // Gives up the test's own gradient once the fill is set; ReadGradient gets its object from the
    // item instead.
    qxDisposeObject(gradient);
  }

  qxObject* item = nullptr;
  qxObject* other = nullptr;
  std::unique_ptr<bxCTunepadFillSelector> selector;
};

TEST_F(GradientPageTest, AColourOnASolidFillMakesAGradientToBlack) {
  SetFill(item, bxFillSolid, RGB(200, 0, 0));
  Select({item});
  bxCGradientPage* page = Page();
  ASSERT_NE(page, nullptr);
  // No apply call follows, so this call alone has to carry the colour through the page to the
  // item.
  page->m_color.SetColor(RGB(0, 120, 240), TRUE);
  EXPECT_EQ(FillKind(item), bxFillGradient);
  qxGradientProps read{};
  ReadGradient(item, read);
  EXPECT_EQ(+read.multiColor, 0);
  // The mask drops the bits outside the colour, which a plain RGB value does not have.
  EXPECT_EQ(read.baseColor & kColorBits, static_cast<DWORD>(RGB(0, 120, 240)));
  EXPECT_EQ(+read.intensity, 0);
  // With intensity 0 the far end of the gradient comes out as 0, which is black.
  EXPECT_EQ(ShadedColor(read.baseColor, read.intensity), 0u);
}

TEST_F(GradientPageTest, TheShadingTrackBarEndsAtNinetyEightPercent) {
  GiveGradient(item, RGB(0, 0, 200), 1000);
  Select({item});
  bxCGradientPage* page = Page();
  ASSERT_NE(page, nullptr);
  const HWND track = ::GetDlgItem(page->m_hWnd, bxCGradientPage::kShading);
  EXPECT_EQ(::SendMessageA(track, TBM_GETPOS, 0, 0), 1000);
  ::SendMessageA(track, TBM_SETPOS, TRUE, 70000);
  // TBM_SETPOS moves the thumb without telling the parent, so the scroll message is sent by hand
  // with the track bar's handle in lParam.
  page->SendMessage(WM_HSCROLL, MAKELONG(SB_BOTTOM, 0), static_cast<LPARAM>(track));
  qxGradientProps read{};
  ReadGradient(item, read);
  // The 70000 asked for lies past the end of the range, so the value written is the maximum.
  EXPECT_EQ(+read.intensity, bxCGradientPage::kShadingMaximum);
  EXPECT_EQ(ShadingPercent(read.intensity), 98);
  EXPECT_EQ(Golden(selector.get(), "gradient_page.png"), "0");
}

TEST_F(GradientPageTest, DifferentGradientsShowMixedFieldsAndNoVariant) {
  GiveGradient(item, RGB(0, 0, 200), 1000);
  // Base colour and variant differ from the first item's but the shading is the same, so the track
  // bar still shows 1000 while the colour and the well show nothing.
  GiveGradient(other, RGB(0, 200, 0), 1000, 2);
  Select({item, other});
  bxCGradientPage* page = Page();
  ASSERT_NE(page, nullptr);
  bxColor color = 0;
  EXPECT_FALSE(page->m_color.GetColor(&color));
  EXPECT_EQ(page->m_well.GetCurSel(), -1);
  EXPECT_EQ(::SendDlgItemMessageA(page->m_hWnd, bxCGradientPage::kShading, TBM_GETPOS, 0, 0), 1000);
  for (int cell = 0; cell < 4; ++cell) EXPECT_NE(page->GetVariant(cell), nullptr);
}

TEST_F(GradientPageTest, BurstFromTheSelectionOnlyForACenterBurstOfVariantTwoOrThree) {
  // The background fill's sub-pages (710 on) carry the burst box.
  selector = std::make_unique<bxCTunepadFillSelector>(&host, 710, TRUE);
  GiveGradient(item, RGB(0, 0, 200), 1000);
  Select({item});
  bxCGradientPage* page = Page();
  ASSERT_NE(page, nullptr);
  const HWND burst = ::GetDlgItem(page->m_hWnd, bxCGradientPage::kBurst);
  ASSERT_NE(burst, static_cast<HWND>(0));
  auto choose = [&](UINT direction, int cell) {
    // The direction goes first and the cell second, since the box depends on both; its state is
    // read after the selection change has been handled.
    page->SendMessage(WM_COMMAND, direction, 0);
    page->m_well.SetCurSel(cell);
    page->SendMessage(WM_COMMAND, MAKELONG(bxCGradientPage::kVariants, BX_CWN_SELCHANGE), 0);
    return ::IsWindowEnabled(burst) != FALSE;
  };
  struct Case {
    UINT direction;
    int cell;
    bool enabled;
  };
  // Cells 2 and 3 enable the box under 2053 only; the last two rows show that the cell alone is
  // not enough.
  const Case cases[] = {{2053, 2, true}, {2053, 3, true}, {2053, 1, false}, {2053, 0, false}, {2049, 2, false},
                        {2054, 3, false}};
  for (const Case& c : cases) EXPECT_EQ(choose(c.direction, c.cell), c.enabled) << c.direction << " " << c.cell;
  // The last case left the box disabled, so a pair that enables it is chosen again.
  choose(2053, 2);
  ::SendMessageA(burst, BM_SETCHECK, BST_CHECKED, 0);
  // BM_SETCHECK sends no click notification, so the page gets it here.
  page->SendMessage(WM_COMMAND, MAKELONG(bxCGradientPage::kBurst, BN_CLICKED), 0);
  qxGradientProps read{};
  ReadGradient(item, read);
  EXPECT_EQ(+read.kind, 4);
  EXPECT_EQ(+read.variant, 2);
  // The item starts one inch in from the slide's left edge, so its left value must be above 0, and
  // its right one must stay below 1000. A burst over the full width would fail both checks.
  const LONG left = read.kindValues[0], right = read.kindValues[2];
  EXPECT_GT(left, 0);
  EXPECT_LT(left, right);
  EXPECT_LT(right, 1000);
}

}  // namespace
}  // namespace qndtest_tunepad
