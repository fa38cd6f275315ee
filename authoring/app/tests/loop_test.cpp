// The message loop: WM_QUIT counts only once the main window is closing,
// and a running show is stepped without the loop ever waiting.
#include <platform/user.h>

#include "app_fixture.h"

namespace {

using qndtest_app::AppTest;

TEST_F(AppTest, QuitIsDiscardedUntilTheMainWindowCloses) {
  ASSERT_TRUE(Start());
  // What start-up queued (the frame's idle prompt...) runs first.
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE)) ASSERT_TRUE(app->PumpMessage());
  PostQuitMessage(0);
  EXPECT_TRUE(app->PumpMessage());
  app->m_bClosing = TRUE;
  PostQuitMessage(0);
  EXPECT_FALSE(app->PumpMessage());
}

TEST_F(AppTest, TheLoopEndsAfterTheMainWindowClosed) {
  ASSERT_TRUE(Start());
  PostQuitMessage(0);
  PostMessageA(app->m_pMainWnd->m_hWnd, WM_CLOSE, 0, 0);
  started = false;
  EXPECT_EQ(app->Run(), 0);
  EXPECT_TRUE(app->m_bClosing);
  EXPECT_EQ(app->GetEngineContext(), nullptr);
}

TEST_F(AppTest, ARunningShowIsSteppedAndTheLoopNeverWaits) {
  ASSERT_TRUE(Start());
  qndShowState& show = qndRunningShow();
  show.presentation = Doc()->GetPresentation();
  show.controller = std::make_unique<qndShowController>();
  show.controller->m_bStopRequested = TRUE;
  // An empty queue: the pump returns at once instead of waiting.
  EXPECT_TRUE(app->PumpMessage());
  EXPECT_FALSE(show.controller->m_bStopRequested);
  // A quit while the show runs is discarded as well.
  PostQuitMessage(0);
  EXPECT_TRUE(app->PumpMessage());
  // The engine says nothing plays: the step ends the show.
  ASSERT_TRUE(app->IsShowRunning());
  app->StepShow();
  EXPECT_EQ(show.presentation, nullptr);
  EXPECT_EQ(show.controller, nullptr);
}

TEST_F(AppTest, IdleWorkAsksForNoFurtherPass) {
  ASSERT_TRUE(Start());
  for (LONG count : {-1, 0, 1, 7}) EXPECT_FALSE(app->OnIdle(count)) << count;
}

}  // namespace
