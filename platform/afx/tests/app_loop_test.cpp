// The application's message loop: idle passes and their count, temporary
// objects freed at idle, command-state updates, pre-translation through
// the window tree with injected keys, and the exit code of WM_QUIT.
#include <platform/afx/cmd_ui.h>
#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/win_app.h>
#include <platform/display.h>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

// A global, because a cleaner is a plain function pointer and can carry no state.
int g_cleanups = 0;
void CountCleanup() { ++g_cleanups; }

// Records each key twice, once before translation and once when dispatched, so that a test can
// tell which keys were taken in between.
class MainWindow : public CWnd {
 public:
  std::vector<UINT> keys_seen;
  std::vector<UINT> keys_translated;
  int idle_updates = 0;

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) {
      keys_translated.push_back(static_cast<UINT>(msg->wParam));
      return msg->wParam == VK_F2;  // F2 is an accelerator: taken here
    }
    return FALSE;
  }

 protected:
  afx_msg void OnKeyDown(UINT key, UINT, UINT) {
    keys_seen.push_back(key);
    // Only a dispatched F3 gets here, so exit code 3 also shows that the key passed
    // pre-translation.
    if (key == VK_F3) PostQuitMessage(3);
  }
  afx_msg LRESULT OnIdleUpdate(WPARAM, LPARAM) {
    ++idle_updates;
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainWindow, CWnd)
  ON_WM_KEYDOWN()
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

class LoopApp : public CWinApp {
 public:
  std::vector<LONG> idle_counts;
  int quit_after_idles = 2;
  int post_after_idles = 0;
  std::function<void()> at_first_idle;

  BOOL OnIdle(LONG count) override {
    idle_counts.push_back(count);
    // The framework's pass runs first and the test's hooks after it. They go by the total number
    // of passes, idle_counts.size(), and not by count, which starts again at 0 after a message.
    const BOOL more = CWinApp::OnIdle(count);
    // Window 0 posts to the thread itself: a message that no window handles but that still wakes
    // the loop.
    if (static_cast<int>(idle_counts.size()) == post_after_idles) PostMessageA(0, WM_USER, 0, 0);
    if (idle_counts.size() == 1 && at_first_idle) at_first_idle();
    if (static_cast<int>(idle_counts.size()) == quit_after_idles) PostQuitMessage(7);
    return more;
  }
};

void RegisterMainClass() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = &AfxWndProc;
  wc.lpszClassName = "AfxLoopMain";
  // The result is not checked, as several tests register this same name and the class stays
  // registered after the first.
  RegisterClassA(&wc);
}

TEST(AppLoop, IdlePassesThenQuitCode) {
  LoopApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  AfxAddTempMapCleaner(&CountCleanup);
  // The registry has no way to remove a cleaner, so CountCleanup stays in it for later tests; the
  // count has to start from 0 here.
  g_cleanups = 0;
  // Count 0 asks for another pass, count 1 ends idle; the quit then ends Run.
  EXPECT_EQ(app.Run(), 7);
  EXPECT_EQ(app.idle_counts, (std::vector<LONG>{0, 1}));
  // One cleanup for each of the two passes.
  EXPECT_EQ(g_cleanups, 2);
}

TEST(AppLoop, MessagesRestartTheIdleCount) {
  LoopApp app;
  // Passes 1 and 2 get counts 0 and 1. The message posted in pass 2 starts the count again, so
  // passes 3 and 4 get 0 and 1, and pass 4 quits.
  app.post_after_idles = 2;
  app.quit_after_idles = 4;
  RegisterMainClass();
  MainWindow main;
  ASSERT_TRUE(main.CreateEx(0, "AfxLoopMain", "main", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, 0, 0));
  app.m_pMainWnd = &main;
  EXPECT_EQ(app.Run(), 7);
  EXPECT_EQ(app.idle_counts, (std::vector<LONG>{0, 1, 0, 1}));
  // An invisible main window gets no command-state updates.
  EXPECT_EQ(main.idle_updates, 0);
  // Taken back before the window is destroyed, so the application does not point to a window that
  // is gone.
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

TEST(AppLoop, InjectedKeysArePreTranslatedThroughTheTree) {
  LoopApp app;
  // High enough that the idle passes do not end the loop; F3 does that.
  app.quit_after_idles = 1000;
  RegisterMainClass();
  MainWindow main;
  ASSERT_TRUE(main.CreateEx(0, "AfxLoopMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, 0, 0));
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{5, 5, 100, 25}, &main, 10));
  app.m_pMainWnd = &main;
  main.SetActiveWindow();
  main.SetFocus();
  // Injected from the first idle pass, when Run is already going and the queue was empty, so the
  // keys come through the loop in this order.
  app.at_first_idle = [] {
    platform::display::InjectKey(VK_F2, true);
    platform::display::InjectKey(VK_F2, false);
    platform::display::InjectKey(VK_F3, true);
    platform::display::InjectKey(VK_F3, false);
  };
  EXPECT_EQ(app.Run(), 3);
  EXPECT_EQ(main.keys_translated, (std::vector<UINT>{VK_F2, VK_F3}));
  EXPECT_EQ(main.keys_seen, (std::vector<UINT>{VK_F3}));  // F2 was taken before dispatch
  // This window is visible, so idle sends it updates. How many depends on the number of passes, so
  // only their presence is checked.
  EXPECT_GT(main.idle_updates, 0);
  app.m_pMainWnd = nullptr;
  main.DestroyWindow();
}

// A floating pane that takes every key it is given, as a dialog's keys do;
// Q ends the loop.
class Pane : public CWnd {
 public:
  std::vector<UINT> keys_taken;

  // Returning TRUE keeps the keys from being dispatched, so the quit has to be posted right here.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN) return FALSE;
    keys_taken.push_back(static_cast<UINT>(msg->wParam));
    if (msg->wParam == 'Q') PostQuitMessage(4);
    return TRUE;
  }
};

// Keys typed in another window of the program reach the main window's
// accelerators first when Ctrl is held or they are function keys; the
// others stay with that window.
TEST(AppLoop, KeysInAFloatingPaneReachTheMainWindowsAcceleratorsFirst) {
  LoopApp app;
  app.quit_after_idles = 1000;
  RegisterMainClass();
  MainWindow main;
  ASSERT_TRUE(main.CreateEx(0, "AfxLoopMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100, 0, 0));
  Pane pane;
  ASSERT_TRUE(pane.CreateEx(0, "AfxLoopMain", "pane", WS_POPUP | WS_VISIBLE, 220, 0, 100, 100, main.m_hWnd, 0));
  app.m_pMainWnd = &main;
  pane.SetActiveWindow();
  pane.SetFocus();
  app.at_first_idle = [] {
    // S goes down and up while Ctrl is held; Escape, A and Q come after its release.
    const std::pair<UINT, bool> keys[] = {{VK_CONTROL, true}, {'S', true},      {'S', false},      {VK_CONTROL, false},
                                          {VK_F2, true},      {VK_F2, false},    {VK_ESCAPE, true}, {VK_ESCAPE, false},
                                          {'A', true},        {'A', false},      {'Q', true},       {'Q', false}};
    for (const auto& [vk, down] : keys) platform::display::InjectKey(vk, down);
  };
  EXPECT_EQ(app.Run(), 4);
  // The main window is asked about Ctrl, S and F2. It takes only F2, which is therefore missing
  // from the pane's list below, while Ctrl and S go on to the pane. Escape, A and Q reach the pane
  // alone.
  EXPECT_EQ(main.keys_translated, (std::vector<UINT>{VK_CONTROL, 'S', VK_F2}));
  EXPECT_EQ(pane.keys_taken, (std::vector<UINT>{VK_CONTROL, 'S', VK_ESCAPE, 'A', 'Q'}));
  app.m_pMainWnd = nullptr;
  // The popup goes before the main window that owns it, since destroying an owner destroys its
  // popups too.
  pane.DestroyWindow();
  main.DestroyWindow();
}

// Covers the three kinds of command: 100 has a handler but no update handler, 101 has both, and
// 102, used by the orphan button, has neither.
class Commands : public CWnd {
 public:
  BOOL enable_save = TRUE;

 protected:
  afx_msg void OnOpen() {}
  afx_msg void OnSave() {}
  afx_msg void OnUpdateSave(CCmdUI* ui) { ui->Enable(enable_save); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Commands, CWnd)
  ON_COMMAND(100, OnOpen)
  ON_COMMAND(101, OnSave)
  ON_UPDATE_COMMAND_UI(101, OnUpdateSave)
END_MESSAGE_MAP()

TEST(AppLoop, UpdateDialogControlsAsksTheHandlers) {
  RegisterMainClass();
  Commands target;
  ASSERT_TRUE(target.CreateEx(0, "AfxLoopMain", "bar", WS_OVERLAPPED, 0, 0, 200, 100, 0, 0));
  CButton open, save, orphan;
  ASSERT_TRUE(open.Create("Open", WS_CHILD | BS_PUSHBUTTON, RECT{0, 0, 40, 20}, &target, 100));
  ASSERT_TRUE(save.Create("Save", WS_CHILD | BS_PUSHBUTTON, RECT{0, 20, 40, 40}, &target, 101));
  ASSERT_TRUE(orphan.Create("None", WS_CHILD | BS_PUSHBUTTON, RECT{0, 40, 40, 60}, &target, 102));

  // The first two fields are the input, the last three the expected enabled state of each button.
  struct Case {
    BOOL enable_save;
    BOOL disable_if_no_handler;
    BOOL open, save, orphan;
  };
  // Open stays enabled throughout because a handler for it exists. Save follows enable_save. The
  // orphan is disabled only when disable_if_no_handler asks for it.
  const Case cases[] = {
      {TRUE, TRUE, TRUE, TRUE, FALSE},
      {FALSE, TRUE, TRUE, FALSE, FALSE},
      {TRUE, FALSE, TRUE, TRUE, TRUE},
  };
  for (const Case& c : cases) {
    // An earlier row leaves the orphan disabled, and in the last row nothing would enable it
    // again, so every row starts from an enabled button.
    orphan.EnableWindow(TRUE);
    target.enable_save = c.enable_save;
    target.UpdateDialogControls(&target, c.disable_if_no_handler);
    EXPECT_EQ(open.IsWindowEnabled(), c.open);
    EXPECT_EQ(save.IsWindowEnabled(), c.save);
    EXPECT_EQ(orphan.IsWindowEnabled(), c.orphan);
  }
  target.DestroyWindow();
}

}  // namespace
