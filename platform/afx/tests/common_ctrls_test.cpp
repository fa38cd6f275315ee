// The status bar and tooltip wrappers over live controls: the bar along its
// parent's bottom with its part texts, tools added, retexted and removed.
#include <platform/afx/statusbar_ctrl.h>
#include <platform/afx/tooltip_ctrl.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// Creates a status bar and a tooltip control under a plain popup parent and checks them through
// the wrappers, with a raw message where the test needs the stored text. The fixture makes a fresh
// 300 by 200 parent for each test, and the tests destroy their own controls before TearDown
// destroys it.
class CommonCtrlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.lpszClassName = "AfxCommonCtrlsParent";
    RegisterClassA(&wc);
    ASSERT_TRUE(parent_.CreateEx(0, "AfxCommonCtrlsParent", "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0));
  }
  void TearDown() override { parent_.DestroyWindow(); }

  CWnd parent_;
};

TEST_F(CommonCtrlsTest, StatusBarSitsAtTheBottomAndKeepsPartTexts) {
  CStatusBarCtrl bar;
  // The empty rectangle is enough, because a status bar places itself along its parent's bottom
  // and picks its own height.
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 0, 0}, &parent_, 0x8000));
  EXPECT_EQ(bar.GetDlgCtrlID(), 0x8000);
  RECT client{}, placed{};
  parent_.GetClientRect(&client);
  bar.GetWindowRect(&placed);
  parent_.ScreenToClient(&placed);
  EXPECT_EQ(placed.bottom, client.bottom);
  EXPECT_GT(placed.bottom - placed.top, 0);

  // Right edges of the parts: the first ends at 100, and -1 runs the last one to the bar's end.
  const int edges[] = {100, -1};
  ASSERT_TRUE(bar.SetParts(2, edges));
  ASSERT_TRUE(bar.SetText("    R = 010  G = 020  B = 030", 0, 0));
  ASSERT_TRUE(bar.SetText("second", 1, 0));
  char text[64]{};
  // The reply is the text's length, leading spaces included: 4 + 7 + 2 + 7 + 2 + 7 = 29.
  EXPECT_EQ(bar.GetText(text, 0), 29);
  EXPECT_EQ(std::string(text), "    R = 010  G = 020  B = 030");
  // A null buffer asks for the length alone.
  EXPECT_EQ(bar.GetText(nullptr, 1), 6);
  bar.DestroyWindow();
}

TEST_F(CommonCtrlsTest, ToolsByWindowAndByRectangle) {
  CToolTipCtrl tips;
  ASSERT_TRUE(tips.Create(&parent_, TTS_ALWAYSTIP));
  CWnd child;
  ASSERT_TRUE(child.CreateEx(0, "AfxCommonCtrlsParent", "child", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20,
                             parent_.GetSafeHwnd(), static_cast<HMENU>(7)));
  const RECT area{50, 50, 80, 70};
  ASSERT_TRUE(tips.AddTool(&child, "Eyedropper"));
  // A rectangle tool is known by its window together with its id, so the same pair must be given
  // to retext or remove it.
  ASSERT_TRUE(tips.AddTool(&parent_, "Mixer", &area, 258));
  EXPECT_EQ(tips.GetToolCount(), 2);

  tips.UpdateTipText("Spectrum", &parent_, 258);
  TOOLINFOA info{};
  char text[80]{};
  // The size, window and id must be set before the message, as they select the tool whose text is
  // copied into the buffer.
  info.cbSize = sizeof(info);
  info.hwnd = parent_.GetSafeHwnd();
  info.uId = 258;
  info.lpszText = text;
  tips.SendMessage(TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::string(text), "Spectrum");

  tips.DelTool(&parent_, 258);
  tips.DelTool(&child);
  EXPECT_EQ(tips.GetToolCount(), 0);
  EXPECT_FALSE(tips.AddTool(nullptr, "none"));
  child.DestroyWindow();
  tips.DestroyWindow();
}

}  // namespace
