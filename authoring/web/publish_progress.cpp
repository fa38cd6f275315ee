/*
 * Shows the progress of a publishing run in a modeless window and keeps it responsive from inside
 * the progress reports. These set the text and the bar and, from time to time, empty the message
 * queue, which is how a click on Cancel gets through; it sets a flag that the next report returns
 * to the engine. Opening disables the owner and closing enables it again.
 */
#include "web/publish_progress.h"

#include <platform/clock.h>
#include <platform/user.h>

#include "web/distribution_ids.h"

namespace {

// The engine reports often; the queue is looked at this often at most.
constexpr DWORD kHearEveryMs = 50;

}  // namespace

qndCPublishProgressDlg::qndCPublishProgressDlg() : CDialog(IDD_DIST_PROGRESS) {}

qndCPublishProgressDlg::~qndCPublishProgressDlg() { Close(); }

BOOL qndCPublishProgressDlg::Open(CWnd* owner) {
  if (m_hWnd != 0) return TRUE;
  m_bCancelled = FALSE;
  if (!Create(IDD_DIST_PROGRESS, owner)) return FALSE;
  const HWND disabled = ::GetWindow(m_hWnd, GW_OWNER);
  // An owner already disabled is not recorded, so Close does not enable a window that something
  // else had disabled.
  if (disabled != 0 && ::IsWindowEnabled(disabled)) {
    ::EnableWindow(disabled, FALSE);
    m_hDisabledOwner = disabled;
  }
  ShowWindow(SW_SHOWNORMAL);
  UpdateWindow();
  return TRUE;
}

void qndCPublishProgressDlg::Close() {
  // Enabled before the window is destroyed; otherwise Windows could activate some other window in
  // place of the owner.
  if (m_hDisabledOwner != 0 && ::IsWindow(m_hDisabledOwner)) ::EnableWindow(m_hDisabledOwner, TRUE);
  m_hDisabledOwner = 0;
  if (m_hWnd != 0) DestroyWindow();
}

void qndCPublishProgressDlg::SetStage(LPCSTR text) { begin(text, 1); }

void qndCPublishProgressDlg::HearWaitingMessages() {
  m_dwLastHeard = GetTickCount();
  MSG msg;
  // m_hWnd is tested each round because a dispatched message may close the window.
  while (m_hWnd != 0 && ::PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // The program is closing: the quit goes on to the loops outside.
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      m_bCancelled = TRUE;
      break;
    }
    if (!::IsDialogMessageA(m_hWnd, &msg)) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
    }
  }
}

void qndCPublishProgressDlg::begin(const CHAR* text, LONG total) {
  if (m_hWnd == 0) return;
  SetDlgItemText(IDC_DIST_PROGRESS_TEXT, text != nullptr ? text : "");
  SendDlgItemMessage(IDC_DIST_PROGRESS_BAR, PBM_SETRANGE32, 0, total > 0 ? total : 1);
  SendDlgItemMessage(IDC_DIST_PROGRESS_BAR, PBM_SETPOS, 0);
  HearWaitingMessages();
}

LONG qndCPublishProgressDlg::update(const CHAR* text, LONG value) {
  if (m_hWnd != 0) {
    if (text != nullptr) SetDlgItemText(IDC_DIST_PROGRESS_TEXT, text);
    SendDlgItemMessage(IDC_DIST_PROGRESS_BAR, PBM_SETPOS, static_cast<WPARAM>(value));
    // Unsigned subtraction stays right when the tick count wraps to 0.
    if (GetTickCount() - m_dwLastHeard >= kHearEveryMs) HearWaitingMessages();
  }
  return m_bCancelled ? 1 : 0;
}

void qndCPublishProgressDlg::end() {}

void qndCPublishProgressDlg::OnCancel() {
  m_bCancelled = TRUE;
  if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->EnableWindow(FALSE);
}
