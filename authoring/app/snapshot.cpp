// The unattended run of QND_SNAPSHOT=OUT.png: after start-up the queue runs
// empty, the main window is saved as a PNG and the program ends, 1 when the
// file named on the command line could not be opened or an error box was
// shown.
#include <platform/display.h>
#include <platform/user.h>
#include <platform/user/message_box.h>

#include <cstdio>

#include "qndapp.h"

namespace {

// Dispatches what waits, with the idle work in between, until nothing does.
void RunQueueEmpty(bxCQndApp& app) {
  for (int pass = 0; pass < 1000; ++pass) {
    MSG msg;
    if (!PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      app.OnIdle(0);
      if (!PeekMessageA(&msg, 0, 0, 0, PM_NOREMOVE)) return;
      continue;
    }
    if (msg.message == WM_QUIT) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

}  // namespace

int bxCQndApp::RunSnapshot(LPCSTR out) {
  RunQueueEmpty(*this);
  bool saved = false;
  if (m_pMainWnd != nullptr && m_pMainWnd->m_hWnd != 0) {
    m_pMainWnd->UpdateWindow();
    saved = platform::display::SaveWindowPng(m_pMainWnd->m_hWnd, out);
    if (!saved) std::fprintf(stderr, "quendar: the main window could not be saved as %s\n", out);
    m_bClosing = TRUE;
    m_pMainWnd->DestroyWindow();
    RunQueueEmpty(*this);
  }
  const int code = ExitInstance();
  return saved && !m_bCommandLineFailed && !platform::user::RecordedErrorBox() && code == 0 ? 0 : 1;
}
