// Control bars: the bar window class, idle updates from the frame's
// handlers, and the frame's layout with bars docked along its sides.
#include <platform/afx/control_bars.h>

#include <platform/afx/win_app.h>
#include <platform/user.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::~CControlBar() { DestroyWindow(); }

LPCSTR CControlBar::BarClass() {
  static const char name[] = "AfxControlBar";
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

BOOL CControlBar::Create(CWnd* parent, DWORD style, UINT id) {
  m_dwStyle = style & CBRS_ALL;
  if (!CWnd::Create(BarClass(), nullptr, (style & ~CBRS_ALL) | WS_CHILD, RECT{0, 0, 0, 0}, parent, id)) return FALSE;
  m_pDockSite = parent ? dynamic_cast<CFrameWnd*>(parent) : nullptr;
  return TRUE;
}

void CControlBar::SetBarStyle(DWORD style) {
  if (m_dwStyle == style) return;
  m_dwStyle = style & CBRS_ALL;
  if (m_hWnd) Invalidate();
}

BOOL CControlBar::IsVisible() const { return m_hWnd && (GetStyle() & WS_VISIBLE) != 0; }

CWnd* CControlBar::GetOwner() const {
  if (m_hWndOwner && ::IsWindow(m_hWndOwner)) return CWnd::FromHandle(m_hWndOwner);
  return GetParent();
}

CFrameWnd* CControlBar::GetTargetFrame() const {
  if (auto* owner = dynamic_cast<CFrameWnd*>(GetOwner())) return owner;
  for (HWND up = m_hWnd ? ::GetParent(m_hWnd) : 0; up; up = ::GetParent(up))
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(up))) return frame;
  return nullptr;
}

CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horz) {
  if (!stretch) return CSize(0, 0);
  return horz ? CSize(32767, 0) : CSize(0, 32767);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode) {
  return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

LRESULT CControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_IDLEUPDATECMDUI) {
    if (IsVisible())
      if (CFrameWnd* target = GetTargetFrame()) OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId) {
  if (!bar || !bar->m_hWnd) return;
  DWORD side = 0;
  switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: side = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_LEFT: side = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: side = CBRS_ALIGN_RIGHT; break;
    case AFX_IDW_DOCKBAR_BOTTOM: side = CBRS_ALIGN_BOTTOM; break;
    default: {
      const DWORD allowed = bar->GetBarStyle() & m_dwDockStyle & CBRS_ALIGN_ANY;
      for (DWORD bit : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
        if (allowed & bit) {
          side = bit;
          break;
        }
    }
  }
  if (!side) return;
  bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_ALIGN_ANY) | side);
  bar->m_pDockSite = this;
  if (::GetParent(bar->m_hWnd) != m_hWnd) ::SetParent(bar->m_hWnd, m_hWnd);
  RecalcLayout();
}

void CFrameWnd::RecalcLayout() {
  if (!m_hWnd) return;
  RECT rest{};
  ::GetClientRect(m_hWnd, &rest);
  HWND view = 0, first_other = 0;
  std::vector<CControlBar*> bars;
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(child));
    if (!bar) {
      if (::GetDlgCtrlID(child) == AFX_IDW_PANE_FIRST) view = child;
      if (!first_other) first_other = child;
    } else if (bar->IsVisible() && (bar->GetBarStyle() & CBRS_ALIGN_ANY)) {
      bars.push_back(bar);
    }
  }
  // Top and bottom bars span the whole width; left and right ones sit
  // between them.
  std::stable_partition(bars.begin(), bars.end(), [](CControlBar* bar) { return bar->IsHorizontal(); });
  for (CControlBar* bar : bars) {
    const DWORD side = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    const CSize size = bar->CalcFixedLayout(TRUE, bar->IsHorizontal());
    RECT place = rest;
    if (side & CBRS_ALIGN_TOP) {
      place.bottom = std::min(rest.bottom, rest.top + size.cy);
      rest.top = place.bottom;
    } else if (side & CBRS_ALIGN_BOTTOM) {
      place.top = std::max(rest.top, rest.bottom - size.cy);
      rest.bottom = place.top;
    } else if (side & CBRS_ALIGN_LEFT) {
      place.right = std::min(rest.right, rest.left + size.cx);
      rest.left = place.right;
    } else {
      place.left = std::max(rest.left, rest.right - size.cx);
      rest.right = place.left;
    }
    ::SetWindowPos(bar->m_hWnd, 0, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (!view) view = first_other;
  if (view)
    ::SetWindowPos(view, 0, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}
