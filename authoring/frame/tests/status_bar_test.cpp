// The status bar's progress display: control and pane modes, the text
// template, nesting, and the engine's sink with Escape.
#include "frame/status_bar.h"

#include <platform/afx/frame_wnd.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class StatusBarProgressTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame_.Create(nullptr, "status", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 500, 300}));
    ASSERT_TRUE(bar_.Create(&frame_));
    const UINT ids[] = {ID_SEPARATOR, ID_SEPARATOR};
    ASSERT_TRUE(bar_.SetIndicators(ids, 2));
    bar_.SetPaneInfo(1, ID_SEPARATOR, SBPS_NORMAL, 60);
    frame_.RecalcLayout();
    bar_.SetPaneText(0, "Ready");
  }
  void TearDown() override {
    bar_.DestroyWindow();
    frame_.DestroyWindow();
  }
  HWND Control() const { return ::GetDlgItem(bar_.m_hWnd, BX_PROGRESS_CTRL_ID); }
  LRESULT ControlPos() const { return ::SendMessageA(Control(), PBM_GETPOS, 0, 0); }
  std::string Pane0() const { return static_cast<LPCSTR>(bar_.GetPaneText(0)); }

  CFrameWnd frame_;
  bxCStatusBar bar_;
};

TEST_F(StatusBarProgressTest, ControlModeScalesTheRangeIntoSixteenBits) {
  struct Case {
    LONG maximum;
    LONG divisor;
    LONG pos;
    LRESULT sent;
  };
  const Case cases[] = {{0, 1, 40, 40}, {32767, 1, 32767, 32767}, {32768, 2, 32768, 16384}, {100000, 4, 50000, 12500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.maximum);
    ASSERT_TRUE(bar_.BeginProgress(0, c.maximum, 0, "Working", 0));
    ASSERT_NE(Control(), 0u);
    EXPECT_EQ(bar_.GetScaleDivisor(), c.divisor);
    EXPECT_EQ(bar_.GetProgressMax(), c.maximum == 0 ? 100 : c.maximum / c.divisor);
    bar_.SetProgressPos(c.pos);
    EXPECT_EQ(ControlPos(), c.sent);
    EXPECT_TRUE(bar_.EndProgress());
    EXPECT_EQ(Control(), 0u);
    EXPECT_FALSE(bar_.IsRunning());
  }
}

TEST_F(StatusBarProgressTest, TheControlSitsAfterTheTextInPaneZero) {
  RECT pane{};
  bar_.GetItemRect(0, &pane);
  ASSERT_TRUE(bar_.BeginProgress(0, 10, 0, "Saving", 50));
  RECT control{};
  ::GetWindowRect(Control(), &control);
  ::MapWindowPoints(0, bar_.m_hWnd, reinterpret_cast<POINT*>(&control), 2);
  EXPECT_GT(control.left, pane.left + 1);
  EXPECT_EQ(control.right - control.left, 50);
  bar_.EndProgress();
  // Without a text the control starts one pixel in and runs to the pane's end.
  ASSERT_TRUE(bar_.BeginProgress(0, 10, 0, nullptr, 0));
  ::GetWindowRect(Control(), &control);
  ::MapWindowPoints(0, bar_.m_hWnd, reinterpret_cast<POINT*>(&control), 2);
  EXPECT_EQ(control.left, pane.left + 1);
  EXPECT_EQ(control.right, pane.right);
  bar_.EndProgress();
}

TEST_F(StatusBarProgressTest, TheTemplateTakesTheNumberOnlyInPlaceOfPercentD) {
  struct Case {
    const char* text;
    DWORD style;
    LONG minimum, maximum, value;
    const char* shown;
  };
  const Case cases[] = {
      {"Loading %d", BX_PROGRESS_PERCENT, 0, 200, 50, "Loading 25"},
      {"Loading %d", 2, 0, 200, 50, "Loading 50"},
      {"%d%% done", BX_PROGRESS_PERCENT | BX_PROGRESS_PANE, 100, 300, 200, "50%% done"},
      {"50% of C:\\a%s.qsd", BX_PROGRESS_PERCENT, 0, 200, 50, "50% of C:\\a%s.qsd"},
      {"%s %n %d %x", 0, 0, 10, 7, "%s %n 7 %x"},
      {"Plain", BX_PROGRESS_PERCENT, 0, 0, 30, "Plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(bar_.BeginProgress(c.minimum, c.maximum, c.style, c.text, 0));
    EXPECT_EQ(Pane0(), c.text);
    bar_.SetProgressPos(c.value);
    EXPECT_EQ(Pane0(), c.shown);
    bar_.EndProgress();
    EXPECT_EQ(Pane0(), "Ready");
  }
}

TEST_F(StatusBarProgressTest, ASecondBeginOnlyChangesTheTextAndEndRestoresTheFirst) {
  ASSERT_TRUE(bar_.BeginProgress(0, 10, 0, "Outer %d", 0));
  EXPECT_FALSE(bar_.BeginProgress(0, 20, BX_PROGRESS_PANE, "Inner", 0));
  EXPECT_EQ(Pane0(), "Inner");
  EXPECT_EQ(bar_.GetProgressMax(), 10);
  EXPECT_NE(Control(), 0u);
  bar_.SetProgressPos(3);
  EXPECT_EQ(Pane0(), "Outer 3");
  bar_.EndProgress();
  EXPECT_EQ(Pane0(), "Ready");
}

TEST_F(StatusBarProgressTest, PositionOperationsAnswerTheOldValues) {
  ASSERT_TRUE(bar_.BeginProgress(0, 100, 0, "%d", 0));
  EXPECT_EQ(bar_.SetProgressStep(5), 10);  // the control's own default step
  EXPECT_EQ(bar_.SetProgressPos(20), 0);
  EXPECT_EQ(bar_.StepProgress(), 20);
  EXPECT_EQ(ControlPos(), 25);
  EXPECT_EQ(Pane0(), "25");
  EXPECT_EQ(bar_.OffsetProgressPos(10), 25);
  EXPECT_EQ(ControlPos(), 35);
  EXPECT_EQ(Pane0(), "35");
  bar_.EndProgress();
}

TEST_F(StatusBarProgressTest, PaneModeFillsTheFirstPane) {
  RECT pane{};
  bar_.GetItemRect(0, &pane);
  ASSERT_TRUE(bar_.BeginProgress(0, 0, BX_PROGRESS_PANE, "Export", 0));
  EXPECT_EQ(Control(), 0u);
  EXPECT_EQ(bar_.GetProgressMax(), 100);
  EXPECT_EQ(bar_.SetProgressPos(50), 0);
  EXPECT_EQ(bar_.GetFillEdge(), pane.left + (pane.right - pane.left) / 2 - 10);
  // Outside the range nothing moves.
  EXPECT_EQ(bar_.SetProgressPos(101), 50);
  EXPECT_EQ(bar_.SetProgressPos(100), 50);
  EXPECT_EQ(bar_.GetFillEdge(), pane.right - 10);

  bar_.SetProgressPos(50);
  bar_.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_UPDATENOW);
  const HDC dc = ::GetDC(bar_.m_hWnd);
  const int y = (pane.top + pane.bottom) / 2;
  EXPECT_EQ(::GetPixel(dc, pane.left + (pane.right - pane.left) / 4, y), RGB(0, 0, 128));
  EXPECT_NE(::GetPixel(dc, pane.left + 3 * (pane.right - pane.left) / 4, y), RGB(0, 0, 128));
  ::ReleaseDC(bar_.m_hWnd, dc);
  bar_.EndProgress();
  EXPECT_FALSE(bar_.IsRunning());
}

TEST_F(StatusBarProgressTest, AnEmptyPaneRangeStaysIdle) {
  EXPECT_FALSE(bar_.BeginProgress(10, 5, BX_PROGRESS_PANE, "Never", 0));
  EXPECT_FALSE(bar_.IsRunning());
  EXPECT_EQ(Pane0(), "Ready");
  EXPECT_TRUE(bar_.BeginProgress(0, 5, BX_PROGRESS_PANE, "Now", 0));
  bar_.EndProgress();
}

TEST_F(StatusBarProgressTest, TheTemplateOfPaneZeroIsSetApart) {
  ASSERT_TRUE(bar_.BeginProgress(0, 10, 0, "First %d", 0));
  EXPECT_TRUE(bar_.SetPaneTextTemplate(0, "Second %d", TRUE));
  EXPECT_EQ(Pane0(), "First %d");
  EXPECT_FALSE(bar_.SetPaneTextTemplate(0, nullptr, TRUE));
  bar_.SetProgressPos(4);
  EXPECT_EQ(Pane0(), "Second 4");
  EXPECT_TRUE(bar_.SetPaneTextTemplate(1, "CAP", TRUE));
  EXPECT_EQ(std::string(bar_.GetPaneText(1)), "CAP");
  bar_.EndProgress();
}

TEST_F(StatusBarProgressTest, TheSinkRunsEnginePhasesOnTheBar) {
  qxProgressSink* sink = bar_.GetProgressSink();
  ASSERT_NE(sink, nullptr);
  sink->begin("Reading %d", 100000);
  EXPECT_TRUE(bar_.IsRunning());
  EXPECT_EQ(bar_.GetScaleDivisor(), 4);
  EXPECT_EQ(sink->update(nullptr, 50000), 0);
  EXPECT_EQ(Pane0(), "Reading 50000");
  EXPECT_EQ(ControlPos(), 12500);
  EXPECT_EQ(sink->update("100% of C:\\x%d%s.qsd", 60000), 0);
  EXPECT_EQ(Pane0(), "100% of C:\\x60000%s.qsd");
  sink->end();
  EXPECT_FALSE(bar_.IsRunning());
  EXPECT_EQ(Pane0(), "Ready");
}

TEST_F(StatusBarProgressTest, EscapeEndsACancellableSinkOnly) {
  bxCStatusProgressSink* sink = bar_.GetProgressSink();
  for (const BOOL cancellable : {FALSE, TRUE}) {
    SCOPED_TRACE(cancellable);
    sink->SetCancellable(cancellable);
    // A press before the phase does not count.
    platform::display::InjectKey(VK_ESCAPE, true);
    platform::display::InjectKey(VK_ESCAPE, false);
    sink->begin("Import %d", 10);
    EXPECT_EQ(sink->update(nullptr, 1), 0);
    platform::display::InjectKey(VK_ESCAPE, true);
    platform::display::InjectKey(VK_ESCAPE, false);
    EXPECT_EQ(sink->update(nullptr, 2), cancellable ? 1 : 0);
    EXPECT_EQ(bar_.IsRunning(), !cancellable);
    EXPECT_EQ(sink->IsCancelled(), cancellable);
    EXPECT_EQ(sink->update(nullptr, 3), cancellable ? 1 : 0);
    EXPECT_EQ(Pane0(), cancellable ? "Ready" : "Import 3");
    sink->end();
    EXPECT_EQ(Pane0(), "Ready");
  }
}

}  // namespace
