// The Fade page: the block's fade colour in the program's colour button, no
// single colour without a block, and the colour read back only when given.
#include "objdlg/fade_color_page.h"

#include <platform/afx/wnd.h>
#include <platform/user.h>

#include <gtest/gtest.h>
#include <qndtest/framework_windows.h>

namespace {

LPCSTR OwnerClass() { return qndtest::FrameworkWindowClass("QuendarFadePageOwner"); }

class Owner : public CWnd {
 public:
  Owner() { CreateEx(0, OwnerClass(), "Owner", WS_POPUP | WS_VISIBLE, 10, 10, 300, 200, 0, 0); }
  ~Owner() override { DestroyWindow(); }
};

TEST(FadeColorPage, ShowsAndSavesTheFadeColour) {
  Owner owner;
  qxTransitionFields block{};
  SetField(block, bxTransition::kFadeColor, 0x00336699);
  auto page = CreateTransitionPage(647, &owner);
  ASSERT_NE(page, nullptr);
  auto* fade = dynamic_cast<bxCEffectFadeColorPage*>(page.get());
  ASSERT_NE(fade, nullptr);
  fade->SetId(3);
  fade->SetData(&block);
  ASSERT_TRUE(fade->Create());
  bxColor color = 0;
  ASSERT_TRUE(fade->GetButton().GetColor(&color));
  EXPECT_EQ(color, 0x00336699u);

  fade->GetButton().SetColor(0x00112233, FALSE);
  ASSERT_TRUE(fade->UpdateData(TRUE));
  EXPECT_EQ(ValueOf(block, bxTransition::kFadeColor), 0x00112233);
  EXPECT_EQ(ValueOf(block, bxTransition::kKind), 3);

  StateOf(block, bxTransition::kFadeColor) = qxStateMixed;
  fade->GetButton().SetColor(0x00445566, FALSE);
  ASSERT_TRUE(fade->UpdateData(TRUE));
  EXPECT_EQ(ValueOf(block, bxTransition::kFadeColor), 0x00112233);
}

TEST(FadeColorPage, WithoutABlockTheButtonShowsNoSingleColour) {
  Owner owner;
  bxCEffectFadeColorPage page(&owner);
  ASSERT_TRUE(page.Create());
  bxColor color = 0;
  EXPECT_FALSE(page.GetButton().GetColor(&color));
  EXPECT_NE(CreateTransitionPage(648, &owner), nullptr);
  EXPECT_EQ(CreateTransitionPage(999, &owner), nullptr);
}

}  // namespace
