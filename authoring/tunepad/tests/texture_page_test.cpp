// The Texture sub-page over the real engine: a solid selection shows
// "[None]" with Custom..., Randomize and both switches disabled; dropping
// the list down takes "[None]" away and closing it without a choice puts it
// back; the page's look against its golden.
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"
#include "tunepad/texture_page.h"
#include "tunepad_fixture.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <string>

namespace qndtest_tunepad {
namespace {

class TexturePageTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    item = AddRectangle(kInch, kInch, 2 * kInch, kInch);
    selector = std::make_unique<bxCTunepadFillSelector>(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  }
  bxCTexturePage* Page() {
    Show(selector.get());
    for (int slot = 0; slot < selector->GetSubPageCount(); ++slot) {
      if (selector->GetSubPageKind(slot) != bxSubPageTexture) continue;
      selector->SetActivePage(slot, nullptr, FALSE);
      return dynamic_cast<bxCTexturePage*>(selector->GetSubPage(slot));
    }
    return nullptr;
  }
  std::string Selected(bxCTexturePage* page) {
    const LRESULT at = ::SendDlgItemMessageA(page->m_hWnd, bxCTexturePage::kList, CB_GETCURSEL, 0, 0);
    if (at == CB_ERR) return "";
    char text[128] = {};
    ::SendDlgItemMessageA(page->m_hWnd, bxCTexturePage::kList, CB_GETLBTEXT, static_cast<WPARAM>(at),
                          reinterpret_cast<LPARAM>(text));
    return text;
  }
  bool Enabled(bxCTexturePage* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)) != FALSE; }
  void Notify(bxCTexturePage* page, UINT code) {
    page->SendMessage(WM_COMMAND, MAKELONG(bxCTexturePage::kList, code),
                      static_cast<LPARAM>(::GetDlgItem(page->m_hWnd, bxCTexturePage::kList)));
  }

  qxObject* item = nullptr;
  std::unique_ptr<bxCTunepadFillSelector> selector;
};

TEST_F(TexturePageTest, ASolidFillShowsNoneAndTheListPutsItBack) {
  SetFill(item, bxFillSolid, RGB(200, 0, 0));
  Select({item});
  bxCTexturePage* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Selected(page), "[None]");
  for (int id : {bxCTexturePage::kCustom, bxCTexturePage::kRandomize, bxCTexturePage::kSymmetric,
                 bxCTexturePage::kTile})
    EXPECT_FALSE(Enabled(page, id)) << id;
  EXPECT_EQ(Golden(selector.get(), "texture_page_none.png"), "0");
  Notify(page, CBN_DROPDOWN);
  EXPECT_EQ(Selected(page), "");
  EXPECT_NE(::SendDlgItemMessageA(page->m_hWnd, bxCTexturePage::kList, CB_GETITEMDATA, 0, 0),
            bxCTexturePage::kNoneEntry);
  Notify(page, CBN_CLOSEUP);
  EXPECT_EQ(Selected(page), "[None]");
  // Nothing to choose: the solid fill stays.
  Notify(page, CBN_SELCHANGE);
  EXPECT_EQ(ReadStyle(item, {&qxStyleAttrs::fillKindState}).fillKind, bxFillSolid);
}

}  // namespace
}  // namespace qndtest_tunepad
