// A frame's activation: a show command that leaves the activation alone
// does not raise the frame either; new system colours reach its windows.
#include <platform/afx/frame_wnd.h>
#include <platform/user.h>

#include <gtest/gtest.h>

namespace {

TEST(FrameActivation, OnlyActivatingShowCommandsRaiseTheFrame) {
  for (const int command : {SW_SHOWMINNOACTIVE, SW_SHOWNOACTIVATE, SW_SHOWNA, SW_MINIMIZE, SW_SHOWNORMAL}) {
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, "Static", "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0));
    ::SetActiveWindow(other.m_hWnd);
    CFrameWnd frame;
    ASSERT_TRUE(frame.Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, RECT{10, 10, 300, 200}));
    frame.ActivateFrame(command);
    EXPECT_TRUE(frame.IsWindowVisible()) << command;
    EXPECT_EQ(::GetActiveWindow(), command == SW_SHOWNORMAL ? frame.m_hWnd : other.m_hWnd) << command;
    frame.DestroyWindow();
    other.DestroyWindow();
  }
}

// A child of the framework's own that counts the colour changes it hears.
class ColourListener : public CWnd {
 public:
  int changes = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SYSCOLORCHANGE) ++changes;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(FrameActivation, NewSystemColoursReachTheFramesWindows) {
  CFrameWnd frame;
  ASSERT_TRUE(frame.Create(nullptr, "Frame", WS_OVERLAPPEDWINDOW, RECT{10, 10, 300, 200}));
  ColourListener child, grandchild;
  ASSERT_TRUE(child.Create("Static", "child", WS_CHILD | WS_VISIBLE, RECT{0, 0, 100, 100}, &frame, 1));
  ASSERT_TRUE(grandchild.Create("Static", "grandchild", WS_CHILD | WS_VISIBLE, RECT{0, 0, 50, 50}, &child, 2));
  const INT index = COLOR_BTNFACE;
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  ASSERT_TRUE(::SetSysColors(1, &index, &face));
  EXPECT_EQ(child.changes, 1);
  EXPECT_EQ(grandchild.changes, 1);
  grandchild.DestroyWindow();
  child.DestroyWindow();
  frame.DestroyWindow();
}

}  // namespace
