// The program's own code on a copy of the sample with the slide editors,
// headless on the virtual clock, driven by injected keys only: F9 plays the
// show to its end through the application's loop and the slide editor has
// the window again.
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/user.h>

#include <filesystem>

#include "app_fixture.h"
#include "doc_views.h"
#include "editor/slide_edit_view.h"
#include "shell/qnd_tab_view.h"
#include "shell/standin_views.h"

namespace {

using qndtest_app::AppTest;

// What the watcher saw while the loop ran.
struct Watch {
  bxCQndApp* app = nullptr;
  platform::VirtualClock* clock = nullptr;
  int ticks = 0;
  bool started = false;
  bool ended = false;
  HWND showWindow = 0;
  HWND editor = 0;
  bool editorBack = false;
};
Watch* g_watch = nullptr;

// Ticks of the watcher's timer: time goes on, and once the show has come
// and gone (or the run takes far too long) the main window closes, which
// ends the loop.
void CALLBACK OnWatchTick(HWND, UINT, UINT_PTR, DWORD) {
  Watch& w = *g_watch;
  ++w.ticks;
  w.clock->advance(20);
  const bool running = qndRunningShow().presentation != nullptr;
  if (running && !w.started) {
    w.started = true;
    w.showWindow = ::FindWindowA("spScreenSlideWnd", nullptr);
  }
  if (w.started && !running && !w.ended) {
    w.ended = true;
    // The main window is active again with the slide editor shown in it.
    const HWND main = w.app->m_pMainWnd->m_hWnd;
    w.editorBack = ::GetActiveWindow() == main && ::IsWindowVisible(w.editor) &&
                   qndGetDocViews().ActiveChild().view != nullptr &&
                   qndGetDocViews().ActiveChild().view->m_hWnd == w.editor;
    ::PostMessageA(w.app->m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
  }
  if (w.ticks == 200000) ::PostMessageA(w.app->m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
}

class ShowEndToEndTest : public AppTest {
 protected:
  void SetUp() override {
    platform::SetClockSource(clock);
    bxUseSlideEditViews();
    AppTest::SetUp();
  }
  void TearDown() override {
    AppTest::TearDown();
    for (int index : {BX_VIEW_SLIDE, BX_VIEW_MASTER, BX_VIEW_PRINT_MASTER}) bxSetFixedViewClass(index, nullptr);
    qndSetDocViews(nullptr);
    platform::SetClockSource(nullptr);
  }
  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(100000);
};

TEST_F(ShowEndToEndTest, F9PlaysTheSampleToItsEndAndTheEditorComesBack) {
  ASSERT_TRUE(Start());
  const std::string copy = PathOf("Sample.qsd");
  std::filesystem::copy_file(QND_SAMPLE, copy);
  ASSERT_NE(app->OpenDocumentFile(copy.c_str()), nullptr);
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE) && app->PumpMessage()) {
  }
  LONG totalDuration = 0;
  qxIterator walk{};
  walk.kind = qxWalkSlides;
  qxObject* slide = nullptr;
  for (LONG s = qxGetFirst(Doc()->GetPresentation(), &walk, &slide); s == qxOK && slide != nullptr;
       s = qxGetNext(&walk, &slide)) {
    qxTimingAttrs timing{};
    timing.durationState = qxStateValid;
    ASSERT_EQ(qxGetObjectTiming(slide, &timing), qxOK);
    totalDuration += timing.duration;
  }
  ASSERT_GT(totalDuration, 0);
  const qndCommandView before = qndGetDocViews().ActiveChild();
  ASSERT_TRUE(before.slideEditor);
  ASSERT_NE(before.view, nullptr);
  const HWND editor = before.view->m_hWnd;
  ::SetFocus(editor);

  Watch watch;
  watch.app = app.get();
  watch.clock = clock.get();
  watch.editor = editor;
  g_watch = &watch;
  const UINT_PTR timer = ::SetTimer(0, 0, 10, &OnWatchTick);
  ASSERT_NE(timer, 0u);
  platform::display::InjectKey(VK_F9, true);
  platform::display::InjectKey(VK_F9, false);
  started = false;  // the loop ends the application itself
  EXPECT_EQ(app->Run(), 0);
  ::KillTimer(0, timer);
  g_watch = nullptr;

  EXPECT_TRUE(watch.started);
  EXPECT_TRUE(watch.ended);
  EXPECT_TRUE(watch.editorBack);
  EXPECT_LT(watch.ticks, 200000);
  // The show took at least its slides' time on the clock.
  EXPECT_GE(static_cast<LONG>(watch.ticks) * 20, totalDuration);
  EXPECT_NE(watch.showWindow, 0u);
  EXPECT_FALSE(::IsWindow(watch.showWindow));
  EXPECT_EQ(qndRunningShow().presentation, nullptr);
}

}  // namespace
