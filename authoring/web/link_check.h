// Checking the presentation's web addresses with progress: the engine's
// check runs on the calling (main) thread, which it keeps busy, while the
// progress window "Checking External Links" (template 356) lives on a
// user-interface thread of its own, so that it paints and its Cancel works.
#pragma once

#include <platform/afx/win_thread.h>
#include <qnden50/links.h>
#include <qndul50/uidialog.h>

#include <atomic>
#include <memory>

class bxCLinkCheckDlg : public bxCDialog {
 public:
  bxCLinkCheckDlg() = default;

  // Starts the dialog's thread with `view`'s window as the dialog's parent;
  // TRUE when it started. The thread holds the dialog until it ends.
  static BOOL StartThread(const std::shared_ptr<bxCLinkCheckDlg>& dialog, CWnd* view);

  // The flags the two threads share, each with one writer: cancel and alive
  // the dialog thread, done the checking thread.
  std::atomic<LONG> m_bCancel{0};
  std::atomic<LONG> m_bDone{0};
  std::atomic<LONG> m_bAlive{0};
  // The dialog's window while it is alive, as the checking thread reads it.
  std::atomic<HWND> m_hShown{0};

  BOOL OnInitDialog() override;

 protected:
  // Cancel (or Esc) asks the check to stop; the window stays until it has.
  void OnCancel() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The dialog's thread: it makes the modeless dialog under the parent window
// and runs until the dialog's window is gone.
class bxCPageLinkCheckThread : public CWinThread {
  DECLARE_DYNCREATE(bxCPageLinkCheckThread)
 public:
  BOOL InitInstance() override;
  int ExitInstance() override;

  std::shared_ptr<bxCLinkCheckDlg> m_pDialog;
  HWND m_hParent = 0;
};

// The engine's check as the view calls it (qxCheckPageLinks); tests hand
// in another.
using qndLinkChecker = LONG (*)(qxObject* presentation, LPCSTR address, LONG mode, qxLinkCheckCallback callback,
                                LONG_PTR data);

// The progress callback: range and position on the progress bar, the
// address in the window; 0 once Cancel was pressed.
LONG CALLBACK LinkCheckProgress(LONG_PTR dialog, LPCSTR url, LONG index, LONG total);

// Checks `url` (null: every address of the presentation) with the progress
// window over `view` when it comes up within 5 seconds, without progress
// otherwise; the checker's answer once the window has gone (its timer
// closes it within about 100 ms).
LONG bxRunLinkCheck(CWnd* view, qxObject* presentation, LPCSTR url, qndLinkChecker checker = &qxCheckPageLinks);
