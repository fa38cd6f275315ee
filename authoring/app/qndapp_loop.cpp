// The message loop: a running show is stepped before every look at the
// queue and the loop never waits while it runs; WM_QUIT ends the loop only
// once the main window's close handler set the closing flag.
#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>
#include <platform/sync.h>
#include <platform/user.h>
#include <platform/user/help.h>
#include <qnden50/objects.h>
#include <qndul50/uidialog.h>

#include <cstdlib>

#include "idle_view.h"
#include "qndapp.h"
#include "qnddoc.h"
#include "resources/quendar_ids.h"

// Also carries out a pending stop request. The flag is cleared so that qxStop is called once for
// each request; the presentation stays set, so the answer is still TRUE until StepShow clears it.
BOOL bxCQndApp::IsShowRunning() {
  qndShowState& show = qndRunningShow();
  if (show.controller != nullptr && show.controller->m_bStopRequested) {
    if (show.presentation != nullptr) qxStop(show.presentation);
    show.controller->m_bStopRequested = FALSE;
  }
  return show.presentation != nullptr;
}

void bxCQndApp::StepShow() {
  qndShowState& show = qndRunningShow();
  if (show.presentation == nullptr) return;
  ++show.steps;
  if (qxIsPlaying(show.presentation) == 0) return;
  // With the presentation gone IsShowRunning answers FALSE, which returns PumpMessage to its
  // blocking branch and lets OnIdle do its document work again.
  show.presentation = nullptr;
  show.controller.reset();
}

int bxCQndApp::Run() {
  m_nThreadID = GetCurrentThreadId();
  // Snapshot mode needs a non-empty value; its result is then returned without entering the loop
  // or calling ExitInstance.
  if (const char* out = std::getenv("QND_SNAPSHOT"); out != nullptr && *out != '\0') return RunSnapshot(out);
  for (;;) {
    LONG count = 0;
    for (;;) {
      if (IsShowRunning()) StepShow();
      MSG peeked;
      // PM_NOREMOVE leaves the message in the queue for PumpMessage to take.
      if (PeekMessageA(&peeked, 0, 0, 0, PM_NOREMOVE)) break;
      const BOOL more = OnIdle(count);
      ++count;
      if (!more) break;
    }
    if (!PumpMessage()) break;
  }
  return ExitInstance();
}

BOOL bxCQndApp::PumpMessage() {
  if (IsShowRunning()) {
    // An empty queue answers TRUE without waiting, so Run comes straight round to the next step of
    // the show.
    if (!PeekMessageA(&m_msgCur, 0, 0, 0, PM_REMOVE)) return TRUE;
    // PeekMessage hands over WM_QUIT like any other message, so it is tested by hand here;
    // GetMessage below reports it by returning zero.
    if (m_msgCur.message == WM_QUIT) return m_bClosing ? FALSE : TRUE;
    TranslateMessage(&m_msgCur);
    DispatchMessageA(&m_msgCur);
    return TRUE;
  }
  if (!GetMessageA(&m_msgCur, 0, 0, 0)) return m_bClosing ? FALSE : TRUE;
  if (g_qndPreTranslate && PreTranslateMessage(&m_msgCur)) return TRUE;
  TranslateMessage(&m_msgCur);
  DispatchMessageA(&m_msgCur);
  return TRUE;
}

// The answer is FALSE on every path, so Run makes at most one idle pass before each PumpMessage.
// While a show runs, the document and frame work is skipped and only the base class call remains.
BOOL bxCQndApp::OnIdle(LONG count) {
  if (qndRunningShow().presentation == nullptr) {
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    bxCQndDoc* doc = GetActiveQndDoc();
    if (doc != nullptr) {
      if (doc->GetPresentation() != nullptr) qxFlushResourceCache(doc->GetPresentation());
      doc->AutoSaveCheck();
    }
    if (frame != nullptr) RefreshFrameCommandUI(frame);
    if (doc != nullptr && frame != nullptr && m_neighbours.views != nullptr) {
      if (auto* idle = dynamic_cast<qndIdleView*>(m_neighbours.views->GetCommandView(frame->GetActiveView())))
        idle->OnIdleUpdate();
    }
    if (count <= 0) ShowDelayedFrames();
    if (auto* idle = dynamic_cast<qndIdleFrame*>(m_pMainWnd)) idle->OnIdleFrame(count);
    if (!m_notifier.IsQueueEmpty()) m_notifier.SendQueued();
  }
  CWinApp::OnIdle(1);
  return FALSE;
}

// The floating frames of the thread (not the main window) take the show
// state their bars left pending; while no frame has one, there is nothing
// to look for.
void bxCQndApp::ShowDelayedFrames() {
  if (CFrameWnd::DelayedShowCount() == 0) return;
  struct Walk {
    static BOOL CALLBACK Visit(HWND window, LPARAM main) {
      // FromHandlePermanent creates no temporary wrapper: a window without an existing CWnd object
      // gives null and is passed over.
      auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(window));
      if (frame != nullptr && window != static_cast<HWND>(main)) frame->ShowDelayed();
      return TRUE;
    }
  };
  const HWND main = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : 0;
  ::EnumThreadWindows(::GetCurrentThreadId(), &Walk::Visit, static_cast<LPARAM>(main));
}

BOOL bxCQndApp::ProcessMessageFilter(int code, LPMSG msg) {
  // Stops a second entry if PreTranslateMessage itself leads back to this filter, for example
  // through a nested modal loop. Each thread has its own flag.
  static thread_local BOOL handling = FALSE;
  if (code == 0 && msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_TAB &&
      (GetKeyState(VK_CONTROL) & 0x8000) != 0 && !handling) {
    handling = TRUE;
    // Translation works on a copy, so the base class still gets the message unchanged when it was
    // not handled.
    MSG copy = *msg;
    const BOOL handled = PreTranslateMessage(&copy);
    handling = FALSE;
    if (handled) return TRUE;
  }
  return CWinApp::ProcessMessageFilter(code, msg);
}

void bxCQndApp::WinHelp(DWORD_PTR data, UINT command) {
  CString registered;
  bxCDialog::GetHelpFile(registered);
  const CString own = m_pszHelpFilePath != nullptr ? m_pszHelpFilePath : "";
  // When the dialogs' help file is also the application's own, help opens as a context popup and
  // `command` is ignored; otherwise the base class decides.
  if (!own.IsEmpty() && registered.CompareNoCase(own) == 0) {
    if (data == 0) data = 0x10000;
    if (m_pMainWnd != nullptr) ::WinHelpA(m_pMainWnd->m_hWnd, own, HELP_CONTEXTPOPUP, data);
    return;
  }
  CWinApp::WinHelp(data, command);
}
