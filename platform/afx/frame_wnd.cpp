// Small frame windows: creation, close, the tool-window mini frame (the
// layout with its docked bars is with the control bars).
#include <platform/afx/frame_wnd.h>

#include <platform/afx/module_state.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)
IMPLEMENT_DYNAMIC(CMiniFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

CFrameWnd::~CFrameWnd() { DestroyWindow(); }

LPCSTR CFrameWnd::FrameClass() {
  static const char name[] = "AfxFrameOrView";
  WNDCLASSA wc{};
  if (!::GetClassInfoA(0, name, &wc)) {
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = ::LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
  }
  return name;
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, LPCSTR menuName,
                       DWORD exStyle) {
  HMENU menu = menuName ? ::LoadMenuA(AfxGetResourceHandle(), menuName) : 0;
  if (!CreateEx(exStyle, className ? className : FrameClass(), title, style, rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top, parent ? parent->m_hWnd : 0, menu)) {
    if (menu) ::DestroyMenu(menu);
    return FALSE;
  }
  return TRUE;
}

void CFrameWnd::OnSize(UINT, int, int) {
  Default();
  RecalcLayout();
}

void CFrameWnd::OnClose() { DestroyWindow(); }

BOOL CMiniFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent, UINT) {
  return CFrameWnd::Create(className, title, style | WS_POPUP, rect, parent, nullptr, WS_EX_TOOLWINDOW);
}
