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
#include "show_watch.h"

namespace {

using qndtest_app::AppTest;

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

  qndtest_app::ShowWatch watch;
  watch.clock = clock.get();
  // The main window is active again with the slide editor shown in it.
  bool editorBack = false;
  watch.atEnd = [&](qndtest_app::ShowWatch&) {
    editorBack = ::GetActiveWindow() == app->m_pMainWnd->m_hWnd && ::IsWindowVisible(editor) &&
                 qndGetDocViews().ActiveChild().view != nullptr &&
                 qndGetDocViews().ActiveChild().view->m_hWnd == editor;
  };
  started = false;  // the loop ends the application itself
  EXPECT_EQ(qndtest_app::RunShowWatched(*app, watch), 0);

  EXPECT_TRUE(watch.started);
  EXPECT_TRUE(watch.ended);
  EXPECT_TRUE(editorBack);
  EXPECT_LT(watch.ticks, 200000);
  // The show took at least its slides' time on the clock.
  EXPECT_GE(static_cast<LONG>(watch.ticks) * 20, totalDuration);
  EXPECT_NE(watch.showWindow, 0u);
  EXPECT_FALSE(::IsWindow(watch.showWindow));
  EXPECT_EQ(qndRunningShow().presentation, nullptr);
}

}  // namespace
