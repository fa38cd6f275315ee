#include "web/link_check.h"

#include <platform/clock.h>
#include <platform/user.h>
#include <platform/user/common_controls.h>

#include <new>

#include "web/web_ids.h"

namespace {

constexpr UINT kCloseTimer = 100;
constexpr UINT kCloseTimerPeriod = 100;
constexpr DWORD kDialogWait = 5000;
constexpr DWORD kCloseWait = 2000;
constexpr DWORD kPoll = 20;

// Waits up to `limit` ms for `done`. Messages the progress window's thread
// sends to this thread's windows (its owner, the view, while it is made and
// while it goes) are handled meanwhile, so that it never waits for a thread
// that waits for it; nothing posted here is taken.
template <class Done>
void WaitHandlingSends(Done done, DWORD limit) {
  const DWORD start = timeGetTime();
  MSG pending;
  while (!done() && timeGetTime() - start < limit) {
    ::PeekMessageA(&pending, 0, 0, 0, PM_NOREMOVE);
    Sleep(kPoll);
  }
}

}  // namespace

IMPLEMENT_DYNCREATE(bxCPageLinkCheckThread, CWinThread)

BOOL bxCLinkCheckDlg::StartThread(const std::shared_ptr<bxCLinkCheckDlg>& dialog, CWnd* view) {
  CWinThread* started = AfxBeginThread(RUNTIME_CLASS(bxCPageLinkCheckThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
  auto* thread = static_cast<bxCPageLinkCheckThread*>(started);
  if (thread == nullptr) return FALSE;
  thread->m_pDialog = dialog;
  thread->m_hParent = view != nullptr ? view->GetSafeHwnd() : 0;
  AfxResumeThread(thread);
  return TRUE;
}

BOOL bxCLinkCheckDlg::OnInitDialog() {
  SetDlgItemText(IDC_LC_URL, "");
  const BOOL result = bxCDialog::OnInitDialog();
  SetTimer(kCloseTimer, kCloseTimerPeriod, nullptr);
  m_hShown = m_hWnd;
  m_bAlive = 1;
  return result;
}

void bxCLinkCheckDlg::OnCancel() { m_bCancel = 1; }

LRESULT bxCLinkCheckDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && m_bDone.load() != 0) {
    DestroyWindow();
    return 0;
  }
  if (message == WM_DESTROY) {
    m_bAlive = 0;
    m_hShown = 0;
    PostQuitMessage(0);
  }
  return bxCDialog::WindowProc(message, wParam, lParam);
}

BOOL bxCPageLinkCheckThread::InitInstance() {
  if (m_pDialog == nullptr || !m_pDialog->Create(IDD_LINK_CHECK, m_hParent != 0 ? CWnd::FromHandle(m_hParent) : nullptr))
    return FALSE;
  m_pMainWnd = m_pDialog.get();
  return TRUE;
}

int bxCPageLinkCheckThread::ExitInstance() {
  m_pMainWnd = nullptr;
  m_pDialog.reset();
  return CWinThread::ExitInstance();
}

LONG CALLBACK LinkCheckProgress(LONG_PTR data, LPCSTR url, LONG index, LONG total) {
  auto* dialog = reinterpret_cast<bxCLinkCheckDlg*>(data);
  if (dialog == nullptr) return 1;
  // The window system's input reaches the window's thread through the
  // display that this thread reads: read it between addresses, so that a
  // Cancel pressed meanwhile is seen.
  MSG pending;
  ::PeekMessageA(&pending, 0, 0, 0, PM_NOREMOVE);
  const HWND window = dialog->m_hShown.load();
  if (window != 0 && dialog->m_bAlive.load() != 0) {
    if (const HWND progress = ::GetDlgItem(window, IDC_LC_PROGRESS)) {
      // The whole count: the 16-bit range message would keep only its low bits.
      if (index == 0) ::SendMessageA(progress, PBM_SETRANGE32, 0, total);
      ::SendMessageA(progress, PBM_SETPOS, static_cast<WPARAM>(index), 0);
    }
    ::SetDlgItemTextA(window, IDC_LC_URL, url != nullptr ? url : "");
  }
  return dialog->m_bCancel.load() != 0 ? 0 : 1;
}

LONG bxRunLinkCheck(CWnd* view, qxObject* presentation, LPCSTR url, qndLinkChecker checker) {
  std::shared_ptr<bxCLinkCheckDlg> dialog;
  try {
    dialog = std::make_shared<bxCLinkCheckDlg>();
  } catch (const std::bad_alloc&) {
  }
  qxLinkCheckCallback callback = nullptr;
  if (dialog != nullptr && bxCLinkCheckDlg::StartThread(dialog, view)) {
    WaitHandlingSends([&] { return dialog->m_bAlive.load() != 0; }, kDialogWait);
    if (const HWND window = dialog->m_hShown.load(); window != 0 && dialog->m_bAlive.load() != 0) {
      ::ShowWindow(window, SW_SHOWNORMAL);
      ::UpdateWindow(window);
      callback = &LinkCheckProgress;
    }
  }
  const LONG result = checker(presentation, url, 1, callback, reinterpret_cast<LONG_PTR>(dialog.get()));
  if (dialog != nullptr) {
    dialog->m_bDone = 1;
    // The window goes at its next tick; its parent is not to go first, under it.
    WaitHandlingSends([&] { return dialog->m_bAlive.load() == 0; }, kCloseWait);
  }
  return result;
}
