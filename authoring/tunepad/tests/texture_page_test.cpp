// The Texture sub-page over the real engine: a solid selection shows
// "[None]" with Custom..., Randomize and both switches disabled; dropping
// the list down takes "[None]" away and closing it without a choice puts it
// back; Custom... edits a textured selection's texture in the Custom Texture
// dialog, which OK applies and Cancel drops; the page's look against its
// golden.
#include "tunepad/style_models.h"
#include "tunepad/style_selectors.h"
#include "tunepad/texture_page.h"
#include "tunepad_fixture.h"

#include "fills/tests/textured_fixture.h"

#include <platform/user.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace qndtest_tunepad {
namespace {

// Exercises the texture sub-page's list and its Custom Texture dialog against a rectangle's stored
// fill. Page() finds the sub-page by kind and activates it, while Selected(), Enabled() and
// Notify() read and drive its controls by window handle. RunCustom() opens the dialog and hands it
// to a callback that a timer starts, and Tile() reads the outcome from the texture the item now
// refers to. The fill and the selection have to be set before Page() is called.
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
    // Reached only when the selector has no texture slot; the tests stop on this null.
    return nullptr;
  }
  std::string Selected(bxCTexturePage* page) {
    const LRESULT at = ::SendDlgItemMessageA(page->m_hWnd, bxCTexturePage::kList, CB_GETCURSEL, 0, 0);
    // An empty string therefore means that no entry is selected, which is the state expected while
    // the list is dropped down.
    if (at == CB_ERR) return "";
    char text[128] = {};
    ::SendDlgItemMessageA(page->m_hWnd, bxCTexturePage::kList, CB_GETLBTEXT, static_cast<WPARAM>(at),
                          reinterpret_cast<LPARAM>(text));
    return text;
  }
  bool Enabled(bxCTexturePage* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->m_hWnd, id)) != FALSE; }
  void Notify(bxCTexturePage* page, UINT code) {
    // Only the notification is sent; the list is not really opened or closed, and its selection
    // changes only if the page's handler changes it.
    page->SendMessage(WM_COMMAND, MAKELONG(bxCTexturePage::kList, code),
                      static_cast<LPARAM>(::GetDlgItem(page->m_hWnd, bxCTexturePage::kList)));
  }

  // The selection's texture's tile switch.
  LONG Tile() {
    const bxCStyleAttrs style = ReadStyle(item, {&qxStyleAttrs::fillKindState, &qxStyleAttrs::fillDataState});
    EXPECT_EQ(style.fillKind, bxFillTexture);
    qxTextureProps props{};
    // Marks switch1 as the one property wanted from the query.
    props.switch1State = qxStateValid;
    EXPECT_EQ(qxGetObjectProperties(static_cast<qxObject*>(style.fillData), &props), qxOK);
    return props.switch1;
  }
  // Clicks Custom... and runs `drive` on the Custom Texture dialog once it shows.
  void RunCustom(bxCTexturePage* page, std::function<void(bxCCustomTextureDlg&)> drive) {
    // The timer callback has to be a plain function pointer and cannot capture, so the callback is
    // passed through a static. It must be stored, and the timer set, before the click below, which
    // does not return until the dialog has closed.
    Driver() = std::move(drive);
    ::SetTimer(0, 0, 10, [](HWND, UINT, UINT_PTR id, DWORD) {
      auto* dialog = dynamic_cast<bxCCustomTextureDlg*>(CWnd::FromHandlePermanent(::FindWindowA(nullptr, "Custom Texture")));
      // The timer keeps ticking until the dialog exists and is visible.
      if (dialog == nullptr || !::IsWindowVisible(dialog->m_hWnd)) return;
      ::KillTimer(0, id);
      // The timer is stopped first, because driving the dialog may dispatch messages and another
      // tick would run the callback a second time.
      Driver()(*dialog);
    });
    page->SendMessage(WM_COMMAND, MAKELONG(bxCTexturePage::kCustom, BN_CLICKED),
                      static_cast<LPARAM>(::GetDlgItem(page->m_hWnd, bxCTexturePage::kCustom)));
  }
  static std::function<void(bxCCustomTextureDlg&)>& Driver() {
    static std::function<void(bxCCustomTextureDlg&)> drive;
    return drive;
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
  // The selection was not merely cleared: the first entry is no longer "[None]".
  EXPECT_NE(::SendDlgItemMessageA(page->m_hWnd, bxCTexturePage::kList, CB_GETITEMDATA, 0, 0),
            bxCTexturePage::kNoneEntry);
  Notify(page, CBN_CLOSEUP);
  EXPECT_EQ(Selected(page), "[None]");
  // Nothing to choose: the solid fill stays.
  Notify(page, CBN_SELCHANGE);
  EXPECT_EQ(ReadStyle(item, {&qxStyleAttrs::fillKindState}).fillKind, bxFillSolid);
}

TEST_F(TexturePageTest, CustomEditsTheTextureWhichOkAppliesAndCancelDrops) {
  qxObject* textured = nullptr;
  bxOwnedObject texture;
  // The loader reports trouble through fatal assertions of its own, which would end only the
  // loader; this wrapper ends the test too.
  ASSERT_NO_FATAL_FAILURE(fills_test::LoadTexturedPresentation(TEXTURED_QSD, textured, texture));
  SetFill(item, bxFillTexture, 0, texture.get());
  Select({item});
  bxCTexturePage* page = Page();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Enabled(page, bxCTexturePage::kCustom));
  // The starting value comes from the loaded file, so it is read and not assumed.
  const LONG tile = Tile();
  const auto clickTileThen = [](int end) {
    // The command is captured by value because the inner function outlives this call's parameter.
    return [end](bxCCustomTextureDlg& dialog) {
      const HWND box = ::GetDlgItem(dialog.GetSettingsPage()->m_hWnd, IDC_TEXTURE_TILE);
      ::SendMessageA(box, BM_CLICK, 0, 0);
      dialog.SendMessage(WM_COMMAND, MAKELONG(end, BN_CLICKED), 0);
    };
  };
  // Cancel runs first, while the stored switch still has its starting value, so the same value
  // serves for both comparisons.
  RunCustom(page, clickTileThen(IDCANCEL));
  EXPECT_EQ(Tile(), tile);
  RunCustom(page, clickTileThen(IDOK));
  // One click flips the switch: 1 becomes 0, and 0 becomes 1.
  EXPECT_EQ(Tile(), tile != 0 ? 0 : 1);
  // The texture's reference is released before the presentation it was loaded with.
  texture.reset();
  qxDisposeObject(textured);
}

}  // namespace
}  // namespace qndtest_tunepad
