// The text ribbon's size box: a confirmed size held to the Text tool's
// range and handed to it; a list choice shown, applied when the box is
// left; the closed list hands the keyboard back to the view.
#include "shell/bars/font_size_combo_box.h"

#include <platform/user.h>

#include "bars_fixture.h"

namespace {

using namespace barstest;

constexpr UINT kSizeBoxId = 1002;

class SizeBoxTest : public BarsTest {
 protected:
  void SetUp() override {
    BarsTest::SetUp();
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_HASSTRINGS,
                           RECT{10, 10, 60, 160}, &frame, kSizeBoxId));
    ASSERT_TRUE(box.SubclassEdit());
    for (const char* size : {"8", "12", "20", "260"}) box.AddString(size);
    box.SetRange(8, 260);
    box.SetText("12");
    edit = box.edit().GetSafeHwnd();
  }
  // Replaces the field's text by injected characters, which go to the focused window, hence the
  // SetFocus first. A trailing tab or return confirms the text; without one it is only typed.
  void Confirm(const std::string& typed) {
    ::SetFocus(edit);
    SetWindowTextA(edit, "");
    Type(typed);
  }

  FontSizeComboBox box;
  HWND edit = 0;
};

// 300 lies above the range of 8 to 260 and becomes 260, 5 becomes 8, and 30 is accepted though the
// list has no such entry. Each confirmation must focus the view and update the font exactly once.
TEST_F(SizeBoxTest, AConfirmedSizeIsHeldToTheRangeAndUsed) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {{"300\t", "260"}, {"5\t", "8"}, {"30\r", "30"}, {"260\r", "260"}, {"8\t", "8"}};
  for (const auto& c : cases) {
    links.calls.clear();
    Confirm(c.typed);
    EXPECT_EQ(Text(edit), c.shown) << c.typed;
    EXPECT_EQ(box.last_text(), CString(c.shown)) << c.typed;
    EXPECT_EQ(links.calls, (std::vector<std::string>{"FocusModelView", "UpdateFont 0"})) << c.typed;
  }
}

TEST_F(SizeBoxTest, LeavingTheBoxAppliesTheTypedSize) {
  // No Enter or Tab follows, so the loss of focus alone has to apply the 400, held to 260.
  Confirm("400");
  ::SetFocus(frame.m_hWnd);
  Pump();
  EXPECT_EQ(Text(edit), "260");
  EXPECT_EQ(links.calls, (std::vector<std::string>{"FocusModelView", "UpdateFont 0"}));
}

TEST_F(SizeBoxTest, AListChoiceIsShownNotYetApplied) {
  // SetCurSel sends no CBN_SELCHANGE itself, so the test sends the notification to the parent. The
  // list is not sorted, which keeps "20" at index 2.
  box.SetCurSel(2);
  frame.SendMessage(WM_COMMAND, MAKELONG(kSizeBoxId, CBN_SELCHANGE), static_cast<LPARAM>(box.m_hWnd));
  Pump();
  EXPECT_EQ(Text(edit), "20");
  EXPECT_EQ(box.last_text(), CString("20"));
  EXPECT_TRUE(links.calls.empty());

  // With the Text tool current, closing the list also recreates the caret, after the view has
  // taken the focus.
  links.textTool = true;
  frame.SendMessage(WM_COMMAND, MAKELONG(kSizeBoxId, CBN_CLOSEUP), static_cast<LPARAM>(box.m_hWnd));
  Pump();
  EXPECT_EQ(links.calls, (std::vector<std::string>{"FocusModelView", "RecreateCaret"}));
}

}  // namespace
