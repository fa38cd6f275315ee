// The framework's drop source: when a press becomes a drag, and how a drag
// goes on and ends.
#include <platform/afx/ole_data.h>

#include <platform/afx/wnd.h>
#include <platform/clock.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(COleDropSource, CCmdTarget)

UINT COleDropSource::nDragDelay = 200;
UINT COleDropSource::nDragMinDist = 2;

namespace {

// The next waiting mouse or key message, taken off the queue.
bool TakeInput(MSG* msg) {
  return PeekMessageA(msg, 0, WM_MOUSEFIRST, WM_MBUTTONDBLCLK, PM_REMOVE) ||
         PeekMessageA(msg, 0, WM_KEYDOWN, WM_KEYLAST, PM_REMOVE);
}

}  // namespace

BOOL COleDropSource::OnBeginDrag(CWnd* window) {
  if (window == nullptr || window->m_hWnd == 0) return FALSE;
  const DWORD pressed = GetTickCount();
  window->SetCapture();
  BOOL drag = FALSE;
  while (GetCapture() == window->m_hWnd) {
    MSG msg{};
    if (TakeInput(&msg)) {
      // Both buttons down is no drag of either.
      if (GetKeyState(VK_LBUTTON) < 0 && GetKeyState(VK_RBUTTON) < 0) break;
      if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_LBUTTONUP ||
          msg.message == WM_RBUTTONUP)
        break;
      drag = !m_rectStartDrag.PtInRect(msg.pt);
    } else {
      Sleep(1);
    }
    if (GetTickCount() - pressed > nDragDelay) drag = TRUE;
    if (drag) break;
  }
  if (GetCapture() == window->m_hWnd) ReleaseCapture();
  return drag;
}

SCODE COleDropSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
  if (escapePressed) {
    m_bDragStarted = FALSE;
    return DRAGDROP_S_CANCEL;
  }
  if ((keyState & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0)
    return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
  return S_OK;
}

SCODE COleDropSource::GiveFeedback(DROPEFFECT effect) {
  if (m_bDragStarted) SetCursor(LoadCursorA(0, effect == DROPEFFECT_NONE ? IDC_NO : IDC_ARROW));
  return S_OK;
}
