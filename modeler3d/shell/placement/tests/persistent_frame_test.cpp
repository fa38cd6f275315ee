#include "shell/placement/persistent_frame.h"

#include <gtest/gtest.h>
#include <platform/display.h>

#include <memory>

#include "placement_registry.h"

namespace {

class PersistentFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::display::SetHeadlessScreenSize(1024, 768));
    UseFreshSections({{CPersistentFrame::kSection, {"Rect", "Iconic", "Maximized", "ToolBar", "StatusBar"}}});
  }
  void TearDown() override {
    if (frame_ && frame_->m_hWnd) frame_->DestroyWindow();
  }
  CPersistentFrame& Make() {
    frame_ = std::make_unique<CPersistentFrame>();
    EXPECT_TRUE(frame_->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 300, 200}));
    return *frame_;
  }
  static RECT WindowRect(const CWnd& w) {
    RECT r{};
    w.GetWindowRect(&r);
    return r;
  }
  static void Store(const char* key, const char* text) { AfxWriteProfileString(CPersistentFrame::kSection, key, text); }
  static void Store(const char* key, int value) { AfxWriteProfileInt(CPersistentFrame::kSection, key, value); }
  static CString Value(const char* key) { return Stored(CPersistentFrame::kSection, key); }
  static int Number(const char* key) { return static_cast<int>(AfxGetProfileInt(CPersistentFrame::kSection, key, -1)); }

  std::unique_ptr<CPersistentFrame> frame_;
};

TEST_F(PersistentFrameTest, TheStoredRectangleComesBack) {
  Store("Rect", "0010 0020 0600 0400");
  CPersistentFrame& frame = Make();
  frame.ActivateFrame(SW_SHOWMAXIMIZED);
  const RECT r = WindowRect(frame);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right - r.left, 590);
  EXPECT_EQ(r.bottom - r.top, 380);
  EXPECT_TRUE(frame.IsWindowVisible());
  EXPECT_FALSE(::IsZoomed(frame.m_hWnd)) << "the stored state replaces the caller's show command";
  EXPECT_EQ(::GetActiveWindow(), frame.m_hWnd);
}

TEST_F(PersistentFrameTest, NothingStoredGivesTheDefaultRectangle) {
  CPersistentFrame& frame = Make();
  EXPECT_STREQ(frame.GetRuntimeClass()->m_lpszClassName, "CPersistentFrame");
  EXPECT_TRUE(frame.IsKindOf(RUNTIME_CLASS(CFrameWnd)));
  frame.ActivateFrame();
  const RECT r = WindowRect(frame);
  EXPECT_EQ(r.left, 7);
  EXPECT_EQ(r.top, 7);
  EXPECT_EQ(r.right, 633);
  EXPECT_EQ(r.bottom, 473);
}

TEST_F(PersistentFrameTest, AWindowOffTheScreenIsCentred) {
  Store("Rect", "1200 0100 2000 0500");
  CPersistentFrame& frame = Make();
  frame.ActivateFrame();
  const RECT r = WindowRect(frame);
  EXPECT_EQ(r.left, (1024 - 800) / 2);
  EXPECT_EQ(r.top, (768 - 400) / 2);
  EXPECT_EQ(r.right - r.left, 800);
}

TEST_F(PersistentFrameTest, MinimisedFromMaximisedReopensMinimisedAndRestoresMaximised) {
  {
    CPersistentFrame& frame = Make();
    frame.ActivateFrame();
    frame.SetWindowPos(nullptr, 40, 30, 500, 350, SWP_NOZORDER);
    frame.ShowWindow(SW_SHOWMAXIMIZED);
    frame.ShowWindow(SW_MINIMIZE);
    frame.DestroyWindow();
  }
  EXPECT_EQ(Value("Rect"), CString("0040 0030 0540 0380"));
  EXPECT_EQ(Number("Iconic"), 1);
  EXPECT_EQ(Number("Maximized"), 1);

  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, "Static", "Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, 0, 0));
  ::SetActiveWindow(other.m_hWnd);
  CPersistentFrame& frame = Make();
  frame.ActivateFrame(SW_SHOWNORMAL);
  EXPECT_TRUE(::IsIconic(frame.m_hWnd));
  EXPECT_EQ(::GetActiveWindow(), other.m_hWnd) << "shown minimised without activation";
  frame.ShowWindow(SW_RESTORE);
  EXPECT_TRUE(::IsZoomed(frame.m_hWnd));
  frame.ShowWindow(SW_RESTORE);
  const RECT r = WindowRect(frame);
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.bottom, 380);
  other.DestroyWindow();
}

TEST_F(PersistentFrameTest, LaterActivationsKeepTheCallersShowCommand) {
  CPersistentFrame& frame = Make();
  frame.ActivateFrame();
  Store("Iconic", 1);
  frame.ActivateFrame(SW_SHOWMAXIMIZED);
  EXPECT_TRUE(::IsZoomed(frame.m_hWnd));
  frame.DestroyWindow();
  EXPECT_EQ(Number("Iconic"), 0);
  EXPECT_EQ(Number("Maximized"), 1);
}

TEST_F(PersistentFrameTest, TheBarsKeepTheirVisibility) {
  Store("ToolBar", 0);
  CPersistentFrame& frame = Make();
  CWnd dock, tool, status;
  ASSERT_TRUE(dock.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 30, frame.m_hWnd, 0));
  ASSERT_TRUE(tool.CreateEx(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 30, dock.m_hWnd,
                            static_cast<HMENU>(kStandardToolBarId)));
  ASSERT_TRUE(status.CreateEx(0, "Static", "", WS_CHILD, 0, 170, 300, 20, frame.m_hWnd,
                              static_cast<HMENU>(kStatusBarId)));
  frame.ActivateFrame();
  EXPECT_FALSE(tool.GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(status.GetStyle() & WS_VISIBLE);

  tool.ShowWindow(SW_SHOWNORMAL);
  status.ShowWindow(SW_HIDE);
  frame.DestroyWindow();
  EXPECT_EQ(Number("ToolBar"), 1);
  EXPECT_EQ(Number("StatusBar"), 0);
}

TEST_F(PersistentFrameTest, FarCoordinatesAreStoredClampedToTheirFields) {
  CPersistentFrame& frame = Make();
  frame.ActivateFrame();
  frame.SetWindowPos(nullptr, -3000, 20, 13000, 400, SWP_NOZORDER);
  frame.DestroyWindow();
  EXPECT_EQ(Value("Rect"), CString("-999 0020 9999 0420"));
  EXPECT_EQ(Number("ToolBar"), -1) << "no bar, nothing written";
}

TEST_F(PersistentFrameTest, AFrameOfItsOwnSectionKeepsItsCreatedPlaceUntilOneIsStored) {
  UseFreshSections({{"Render Output", {"Rect", "Iconic", "Maximized", "ToolBar", "StatusBar"}}});
  {
    CPersistentFrame frame("Render Output");
    ASSERT_TRUE(frame.Create(nullptr, "Output", WS_POPUP | WS_CAPTION, RECT{40, 30, 240, 180}));
    frame.ActivateFrame(SW_SHOW);
    const RECT r = WindowRect(frame);
    EXPECT_EQ(r.left, 40) << "nothing stored: the place it was created at";
    EXPECT_EQ(r.right, 240);
    frame.SetWindowPos(nullptr, 100, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    frame.DestroyWindow();
  }
  EXPECT_STREQ(Stored("Render Output", "Rect"), "0100 0050 0300 0200");
  EXPECT_STREQ(Value("Rect"), "(none)") << "the main window's section is untouched";
  CPersistentFrame again("Render Output");
  ASSERT_TRUE(again.Create(nullptr, "Output", WS_POPUP | WS_CAPTION, RECT{40, 30, 240, 180}));
  again.ActivateFrame(SW_SHOW);
  EXPECT_EQ(WindowRect(again).left, 100);
  EXPECT_EQ(WindowRect(again).top, 50);
  again.DestroyWindow();
}

}  // namespace
