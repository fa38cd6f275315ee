// A frame's activation: a show command that leaves the activation alone
// does not raise the frame either.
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

}  // namespace
