// bxCCaptureLoop: a modal mouse loop over one window.
#include <qndul50/captureloop.h>

BOOL bxCCaptureLoop::Begin(CWnd* wnd) {
  if (!wnd || !::IsWindow(wnd->m_hWnd) || ::GetCapture()) return FALSE;
  MSG paint;
  while (::PeekMessageA(&paint, 0, WM_PAINT, WM_PAINT, PM_REMOVE)) ::DispatchMessageA(&paint);
  m_wnd = wnd;
  m_dc = ::GetDCEx(wnd->m_hWnd, 0, DCX_WINDOW | DCX_CACHE);
  ::SetCapture(wnd->m_hWnd);
  ::GetCursorPos(&m_point);
  ::ScreenToClient(wnd->m_hWnd, &m_point);
  m_moved = FALSE;
  return TRUE;
}

BOOL bxCCaptureLoop::Next() {
  if (!m_wnd || ::GetCapture() != m_wnd->m_hWnd) return FALSE;
  if (!::GetMessageA(&m_msg, 0, 0, 0)) {
    ::PostQuitMessage(static_cast<int>(m_msg.wParam));
    return FALSE;
  }
  if (m_msg.message >= WM_MOUSEFIRST && m_msg.message <= WM_MOUSELAST && m_msg.message != WM_MOUSEWHEEL) {
    m_point = CPoint(GET_X_LPARAM(m_msg.lParam), GET_Y_LPARAM(m_msg.lParam));
    if (m_msg.message == WM_MOUSEMOVE) m_moved = TRUE;
  }
  return TRUE;
}

void bxCCaptureLoop::Dispatch(BOOL handled) {
  if (handled) return;
  const UINT message = m_msg.message;
  if ((message == WM_KEYDOWN && m_msg.wParam == VK_ESCAPE) || message == WM_LBUTTONUP ||
      message == WM_RBUTTONDOWN) {
    ::ReleaseCapture();
    return;
  }
  ::DispatchMessageA(&m_msg);
}

void bxCCaptureLoop::End() {
  if (!m_wnd) return;
  if (::IsWindow(m_wnd->m_hWnd) && ::GetCapture() == m_wnd->m_hWnd) ::ReleaseCapture();
  if (m_dc) ::ReleaseDC(m_wnd->m_hWnd, m_dc);
  m_dc = 0;
  m_wnd = nullptr;
}
