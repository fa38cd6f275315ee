// What the selectors show, headless, against reviewed pictures: each
// selector on each of its sub-pages, reached by a click on its kind button,
// with the buttons a text being edited leaves enabled.
#include "tunepad/color_page.h"
#include "tunepad/style_models.h"

#include "tunepad_fixture.h"

#include <qndtest/outside_tools.h>

namespace qndtest_tunepad {
namespace {

class SelectorPictureTest : public TunepadTest {
 protected:
  void SetUp() override {
    TunepadTest::SetUp();
    item = AddRectangle(kInch, kInch, 2 * kInch, kInch);
    SetFill(item, bxFillSolid, RGB(17, 34, 51));
    Select({item});
  }
  // Clicks the kind button of a slot.
  void ClickButton(bxCTunepadStyleSelector& selector, int slot) {
    RECT r{};
    ASSERT_TRUE(selector.m_toolBar.SendMessage(TB_GETITEMRECT, static_cast<WPARAM>(slot), reinterpret_cast<LPARAM>(&r)));
    Click(&selector.m_toolBar, POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // Every sub-page but the ones other pages of the program bring.
  void ShootEach(bxCTunepadStyleSelector& selector, const std::string& name) {
    Show(&selector);
    for (int slot = selector.GetSubPageCount() - 1; slot >= 0; --slot) {
      const bxStyleSubPageKind kind = selector.GetSubPageKind(slot);
      if (kind == bxSubPageNone || kind == bxSubPageOffset) continue;
      ClickButton(selector, slot);
      EXPECT_EQ(selector.GetActiveSubPage(), selector.GetSubPage(slot)) << name << " " << slot;
      EXPECT_TRUE(selector.m_toolBar.IsButtonChecked(BX_ID_TOOLPAGE_FIRST + slot)) << name << " " << slot;
      EXPECT_EQ(Golden(&selector, name + "_" + std::to_string(slot) + ".png"), "0") << name << " " << slot;
    }
  }
  qxObject* item = nullptr;
};

TEST_F(SelectorPictureTest, FillOnEachSubPage) {
  QND_REQUIRE_PROGRAMS("compare");
  bxCTunepadFillSelector selector(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  ShootEach(selector, "fill");
}

TEST_F(SelectorPictureTest, BorderOnEachSubPage) {
  QND_REQUIRE_PROGRAMS("compare");
  // A rectangle has no arrows: its Arrow button is disabled.
  bxCTunepadBorderSelector selector(&host, nullptr);
  Show(&selector);
  selector.GetActiveSubPage()->Refresh();
  EXPECT_FALSE(selector.m_toolBar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST + 3));
  EXPECT_EQ(Golden(&selector, "border_rectangle.png"), "0");
  selector.DestroyWindow();
  // With nothing selected every button is there for the default style.
  Select({});
  ShootEach(selector, "border");
}

TEST_F(SelectorPictureTest, ShadowOnEachSubPage) {
  QND_REQUIRE_PROGRAMS("compare");
  bxCTunepadShadowSelector selector(&host, nullptr);
  ShootEach(selector, "shadow");
}

TEST_F(SelectorPictureTest, EditedTextLeavesOnlySolidEnabled) {
  QND_REQUIRE_PROGRAMS("compare");
  host.textEdit = item;
  bxCTunepadFillSelector selector(&host, BX_IDD_TUNEPAD_SUBPAGES, TRUE);
  Show(&selector);
  selector.GetActiveSubPage()->Refresh();
  for (int slot = 0; slot < selector.GetSubPageCount(); ++slot) {
    EXPECT_EQ(selector.m_toolBar.IsButtonEnabled(BX_ID_TOOLPAGE_FIRST + slot) != FALSE, slot == 0) << slot;
    TBBUTTON button{};
    ASSERT_TRUE(selector.m_toolBar.GetButton(slot, &button));
    EXPECT_FALSE(button.fsState & TBSTATE_HIDDEN) << slot;
  }
  // A click on a disabled button changes nothing.
  ClickButton(selector, 1);
  EXPECT_EQ(selector.GetActiveSubPage(), selector.GetSubPage(0));
  EXPECT_EQ(Golden(&selector, "fill_editing.png"), "0");
}

TEST_F(SelectorPictureTest, AFillWithoutNoneHidesItsNoneButton) {
  bxCTunepadFillSelector selector(&host, BX_IDD_TUNEPAD_SUBPAGES, FALSE);
  Show(&selector);
  ASSERT_EQ(selector.GetSubPageCount(), 5);
  ASSERT_EQ(selector.m_toolBar.GetButtonCount(), 6);
  TBBUTTON none{};
  ASSERT_TRUE(selector.m_toolBar.GetButton(5, &none));
  EXPECT_EQ(none.idCommand, BX_ID_TOOLPAGE_FIRST + 5);
  EXPECT_TRUE(none.fsState & TBSTATE_HIDDEN);
  EXPECT_EQ(none.fsStyle & TBSTYLE_CHECKGROUP, 0);
}

TEST_F(SelectorPictureTest, KindButtonsTellTheirKindNames) {
  bxCTunepadBorderSelector selector(&host, nullptr);
  Show(&selector);
  const char* names[] = {"Solid", "Pattern", "Line Weight", "Arrow", "None"};
  for (int slot = 0; slot < 5; ++slot) {
    NMTTDISPINFOA info{};
    info.hdr.hwndFrom = selector.m_toolBar.m_hWnd;
    info.hdr.idFrom = static_cast<UINT_PTR>(BX_ID_TOOLPAGE_FIRST + slot);
    info.hdr.code = TTN_NEEDTEXTA;
    selector.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr) << slot;
    EXPECT_STREQ(info.lpszText, names[slot]);
  }
  EXPECT_EQ(selector.m_strTitle, CString("Border"));
}

}  // namespace
}  // namespace qndtest_tunepad
