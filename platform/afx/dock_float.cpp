// Floating control bars: the mini dock frame they float in, and dragging a
// bar by its empty part between the sides of its frame and off into a
// float.
#include <platform/afx/control_bars.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CMiniDockFrameWnd, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CMiniFrameWnd)
  ON_WM_CLOSE()
  ON_MESSAGE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kMiniStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
// How near a side's edge a bar must be let go to dock there.
constexpr int kDockZone = 16;

UINT DockBarIdOf(DWORD side) {
  switch (side) {
    case CBRS_ALIGN_TOP: return AFX_IDW_DOCKBAR_TOP;
    case CBRS_ALIGN_LEFT: return AFX_IDW_DOCKBAR_LEFT;
    case CBRS_ALIGN_RIGHT: return AFX_IDW_DOCKBAR_RIGHT;
    default: return AFX_IDW_DOCKBAR_BOTTOM;
  }
}

// The side of the site's client area a bar let go at the screen point
// docks on: within the dock zone of an edge that `allowed` names (top,
// then bottom, left, right); 0 for none.
DWORD DockSideAt(const CFrameWnd& site, POINT screen, DWORD allowed) {
  RECT client{};
  ::GetClientRect(site.m_hWnd, &client);
  POINT inside = screen;
  ::ScreenToClient(site.m_hWnd, &inside);
  const bool across = inside.x >= client.left - kDockZone && inside.x < client.right + kDockZone;
  const bool down = inside.y >= client.top - kDockZone && inside.y < client.bottom + kDockZone;
  if ((allowed & CBRS_ALIGN_TOP) && across && std::abs(inside.y - client.top) <= kDockZone) return CBRS_ALIGN_TOP;
  if ((allowed & CBRS_ALIGN_BOTTOM) && across && std::abs(inside.y - client.bottom) <= kDockZone)
    return CBRS_ALIGN_BOTTOM;
  if ((allowed & CBRS_ALIGN_LEFT) && down && std::abs(inside.x - client.left) <= kDockZone) return CBRS_ALIGN_LEFT;
  if ((allowed & CBRS_ALIGN_RIGHT) && down && std::abs(inside.x - client.right) <= kDockZone)
    return CBRS_ALIGN_RIGHT;
  return 0;
}

// Docks the bar on the site's side with its corner at the screen point,
// held inside the client area.
void DockAt(CFrameWnd& site, CControlBar& bar, DWORD side, POINT corner) {
  POINT place = corner;
  ::ScreenToClient(site.m_hWnd, &place);
  POINT edge{std::max<LONG>(place.x, 0), std::max<LONG>(place.y, 0)};
  ::ClientToScreen(site.m_hWnd, &edge);
  const RECT beside{edge.x, edge.y, edge.x, edge.y};
  site.DockControlBar(&bar, DockBarIdOf(side), &beside);
}

}  // namespace

BOOL CMiniDockFrameWnd::Create(CWnd* parent, CControlBar* bar) {
  bar_ = bar;
  CString title;
  if (bar && bar->m_hWnd) bar->GetWindowText(title);
  if (!CMiniFrameWnd::Create(nullptr, title, kMiniStyle, CRect(0, 0, 10, 10), parent, AFX_IDW_DOCKBAR_FLOAT))
    return FALSE;
  m_bAutoDelete = TRUE;
  return TRUE;
}

void CMiniDockFrameWnd::RecalcLayout() {
  if (!m_hWnd || !bar_ || !bar_->m_hWnd) return;
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::SetWindowPos(bar_->m_hWnd, 0, 0, 0, client.right, client.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Closing the float hides its bar; showing the bar again brings it back.
void CMiniDockFrameWnd::OnClose() {
  if (bar_ && bar_->m_pDockSite) bar_->m_pDockSite->ShowControlBar(bar_, FALSE, FALSE);
  else ShowWindow(SW_HIDE);
}

// The caption's press runs the move; once it ends, the mouse is where the
// press was, carried by the move (a move that ended where it began, or was
// cancelled, docks nothing).
LRESULT CMiniDockFrameWnd::OnNcLButtonDown(WPARAM hit, LPARAM where) {
  RECT before{};
  ::GetWindowRect(m_hWnd, &before);
  const HWND self = m_hWnd;
  const LRESULT result = DefWindowProc(WM_NCLBUTTONDOWN, hit, where);
  if (hit != HTCAPTION || !::IsWindow(self)) return result;
  const POINT point{GET_X_LPARAM(where), GET_Y_LPARAM(where)};
  RECT after{};
  ::GetWindowRect(m_hWnd, &after);
  CFrameWnd* site = bar_ != nullptr ? bar_->m_pDockSite : nullptr;
  if (::EqualRect(&after, &before) || site == nullptr || site->m_hWnd == 0 || bar_->m_dwDockStyle == 0)
    return result;
  const POINT at{point.x + after.left - before.left, point.y + after.top - before.top};
  const DWORD side = DockSideAt(*site, at, bar_->m_dwDockStyle & site->m_dwDockStyle);
  if (side == 0) return result;
  RECT corner{};
  ::GetWindowRect(bar_->m_hWnd, &corner);
  // The frame goes with its bar: nothing of it may be touched after this.
  DockAt(*site, *bar_, side, POINT{corner.left, corner.top});
  return result;
}

void CMiniDockFrameWnd::PostNcDestroy() {
  if (bar_ && bar_->m_hWnd && ::GetParent(bar_->m_hWnd) == m_hWnd) bar_->m_dwStyle &= ~CBRS_FLOATING;
  CMiniFrameWnd::PostNcDestroy();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style) {
  if (!bar || !bar->m_hWnd) return;
  auto* mini = dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(::GetParent(bar->m_hWnd)));
  if (!mini) {
    mini = new CMiniDockFrameWnd;
    if (!mini->Create(this, bar)) {
      delete mini;
      return;
    }
  }
  const bool horz = (style & CBRS_ORIENT_VERT) == 0;
  bar->m_pDockSite = this;
  bar->m_bDockedAt = FALSE;
  bar->SetBarStyle((bar->GetBarStyle() & ~CBRS_ALIGN_ANY) | (horz ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT) | CBRS_FLOATING);
  if (::GetParent(bar->m_hWnd) != mini->m_hWnd) ::SetParent(bar->m_hWnd, mini->m_hWnd);
  const CSize size = bar->CalcFixedLayout(FALSE, horz);
  RECT frame{0, 0, size.cx, size.cy};
  ::AdjustWindowRectEx(&frame, kMiniStyle, FALSE, WS_EX_TOOLWINDOW);
  ::SetWindowPos(mini->m_hWnd, 0, point.x + frame.left, point.y + frame.top, frame.right - frame.left,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  bar->ShowWindow(SW_SHOWNOACTIVATE);
  mini->RecalcLayout();
  RecalcLayout();
}

void CControlBar::TrackDrag(POINT start) {
  CFrameWnd* site = m_pDockSite;
  if (!site || !site->m_hWnd || !m_dwDockStyle) return;
  POINT origin = start;
  ::ClientToScreen(m_hWnd, &origin);
  POINT at = origin;
  bool moved = false;
  bool cancelled = false;
  SetCapture();
  MSG msg{};
  while (::GetMessageA(&msg, 0, 0, 0)) {
    if (::GetCapture() != m_hWnd) {
      cancelled = true;
      break;
    }
    if (msg.message == WM_MOUSEMOVE) {
      at = msg.pt;
      moved = moved || std::abs(at.x - origin.x) > 3 || std::abs(at.y - origin.y) > 3;
      continue;
    }
    if (msg.message == WM_LBUTTONUP) {
      at = msg.pt;
      moved = moved || std::abs(at.x - origin.x) > 3 || std::abs(at.y - origin.y) > 3;
      break;
    }
    if ((msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) || msg.message == WM_RBUTTONDOWN) {
      cancelled = true;
      break;
    }
    ::DispatchMessageA(&msg);
  }
  if (msg.message == WM_QUIT) ::PostQuitMessage(static_cast<int>(msg.wParam));
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (cancelled || !moved) return;

  // The bar's corner keeps its place under the mouse.
  const POINT corner{at.x - start.x, at.y - start.y};
  const DWORD side = DockSideAt(*site, at, m_dwDockStyle & site->m_dwDockStyle);
  if (!side) {
    site->FloatControlBar(this, corner, CBRS_ALIGN_TOP);
    return;
  }
  // A corner dragged past the client's edge docks at the edge.
  DockAt(*site, *this, side, corner);
}
