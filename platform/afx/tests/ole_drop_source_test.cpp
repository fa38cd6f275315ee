// The framework's drop source: a press held, moved out of its rectangle,
// released or joined by a second button before it becomes a drag; what it
// answers a running drag; a drag that asks a source of its own.
#include <platform/afx.h>
#include <platform/afx/frame_wnd.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/memory.h>
#include <platform/user.h>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using platform::display::Button;
using platform::display::InjectKey;
using platform::display::InjectMouse;

class DropSourceTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window_.CreateEx(0, CFrameWnd::FrameClass(), "Source", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200),
                                 nullptr, 0));
    Settle();
  }
  void TearDown() override {
    platform::SetClockSource(nullptr);
    window_.DestroyWindow();
    Settle();
  }
  static void Settle() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  }
  // The press at (50, 50) that a drag would start from, taken as a view would.
  void Press(Button button = Button::Left) {
    InjectMouse(50, 50);
    InjectMouse(50, 50, button, true);
    Settle();
    source_.m_rectStartDrag = CRect(48, 48, 53, 53);
  }

  CWnd window_;
  COleDropSource source_;
};

TEST_F(DropSourceTest, APressBecomesADragOnlyByLeavingItsRectangleOrBeingHeld) {
  struct Case {
    const char* name;
    void (*input)();
    BOOL drag;
  } cases[] = {
      {"moved within", [] { InjectMouse(51, 52); InjectMouse(90, 50); }, TRUE},
      {"released", [] { InjectMouse(51, 51); InjectMouse(51, 51, Button::Left, false); }, FALSE},
      {"escape", [] { InjectKey(VK_ESCAPE, true); InjectKey(VK_ESCAPE, false); }, FALSE},
      {"second button", [] { InjectMouse(50, 50, Button::Right, true); }, FALSE},
  };
  for (const Case& c : cases) {
    Press();
    c.input();
    EXPECT_EQ(source_.OnBeginDrag(&window_), c.drag) << c.name;
    EXPECT_EQ(GetCapture(), 0u) << c.name;
    InjectMouse(50, 50, Button::Right, false);
    InjectMouse(50, 50, Button::Left, false);
    Settle();
  }
}

TEST_F(DropSourceTest, AHeldPressBecomesADragAfterTheDelay) {
  auto clock = std::make_shared<platform::VirtualClock>(1000);
  platform::SetClockSource(clock);
  Press();
  const DWORD before = GetTickCount();
  EXPECT_TRUE(source_.OnBeginDrag(&window_));
  EXPECT_GT(GetTickCount() - before, COleDropSource::nDragDelay);
  EXPECT_LE(GetTickCount() - before, COleDropSource::nDragDelay + 5);
  InjectMouse(50, 50, Button::Left, false);
}

TEST_F(DropSourceTest, ARunningDragGoesOnWhileAButtonIsDown) {
  struct Case {
    BOOL escape;
    DWORD keys;
    BOOL started;
    SCODE answer;
  } cases[] = {
      {FALSE, MK_LBUTTON, TRUE, S_OK},
      {FALSE, MK_RBUTTON | MK_CONTROL, TRUE, S_OK},
      {TRUE, MK_LBUTTON, TRUE, DRAGDROP_S_CANCEL},
      {FALSE, 0, TRUE, DRAGDROP_S_DROP},
      {FALSE, MK_SHIFT, FALSE, DRAGDROP_S_CANCEL},
  };
  for (const Case& c : cases) {
    source_.m_bDragStarted = c.started;
    EXPECT_EQ(source_.QueryContinueDrag(c.escape, c.keys), c.answer) << c.keys;
  }
  // A cancel is the drag's end.
  source_.m_bDragStarted = TRUE;
  source_.QueryContinueDrag(TRUE, MK_LBUTTON);
  EXPECT_FALSE(source_.m_bDragStarted);
}

// Notes each question and ends the drag with its own answer.
class ScriptedSource : public COleDropSource {
 public:
  BOOL OnBeginDrag(CWnd*) override {
    began = true;
    return TRUE;
  }
  SCODE QueryContinueDrag(BOOL escape, DWORD keys) override {
    asked.push_back(keys | (escape ? 0x10000 : 0));
    return asked.size() == 3 ? DRAGDROP_S_DROP : S_OK;
  }
  bool began = false;
  std::vector<DWORD> asked;
};

TEST_F(DropSourceTest, ADragAsksTheGivenSourceAtEachButtonChange) {
  CWnd target;
  ASSERT_TRUE(target.CreateEx(0, CFrameWnd::FrameClass(), "Target", WS_POPUP | WS_VISIBLE, CRect(300, 0, 500, 200),
                              nullptr, 0));
  COleDropTarget drop;
  ASSERT_TRUE(drop.Register(&target));
  HGLOBAL text = GlobalAlloc(GMEM_MOVEABLE, 5);
  std::strcpy(static_cast<char*>(GlobalLock(text)), "drag");
  GlobalUnlock(text);
  COleDataSource data;
  data.CacheGlobalData(CF_TEXT, text);

  Press();
  window_.SetCapture();
  InjectMouse(350, 60);
  // The source, not the framework, ends this drag: at its third question,
  // the second change.
  InjectMouse(350, 60, Button::Right, true);
  InjectMouse(350, 60, Button::Right, false);
  InjectMouse(350, 60, Button::Left, false);
  ScriptedSource source;
  EXPECT_EQ(data.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, nullptr, &source),
            static_cast<DROPEFFECT>(DROPEFFECT_MOVE));
  EXPECT_TRUE(source.began);
  EXPECT_EQ(source.asked, (std::vector<DWORD>{MK_LBUTTON, MK_LBUTTON | MK_RBUTTON, MK_LBUTTON}));
  EXPECT_FALSE(source.m_bDragStarted);
  EXPECT_EQ(GetCapture(), 0u);
  InjectMouse(350, 60, Button::Left, false);
  Settle();
  drop.Revoke();
  target.DestroyWindow();
}

}  // namespace
