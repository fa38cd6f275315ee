// Control bars: the bar window class, idle updates from the frame's
// handlers, and the frame's layout with bars docked along its sides.
#include "framework_class.h"

#include <platform/afx/control_bars.h>

#include <platform/afx/win_app.h>
#include <platform/user.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

CControlBar::~CControlBar() { DestroyWindow(); }

LPCSTR CControlBar::BarClass() {
  return platform::afx::FrameworkClass("AfxControlBar", CS_DBLCLKS, IDC_ARROW, static_cast<HBRUSH>(COLOR_BTNFACE + 1));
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
  // Every idle update of every bar asks this.
  const HWND ownerWindow =
      m_hWndOwner && ::IsWindow(m_hWndOwner) ? m_hWndOwner : (m_hWnd ? ::GetParent(m_hWnd) : HWND{0});
  const UINT routes = AfxGetCommandRouteGeneration();
  if (ownerWindow && ownerWindow == m_hTargetOwner && routes == m_nTargetRoutes) return m_pTargetFrame;
  if (auto* owner = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(ownerWindow))) {
    m_hTargetOwner = ownerWindow;
    m_nTargetRoutes = routes;
    m_pTargetFrame = owner;
    return owner;
  }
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
  // A control placed on the bar (a toolbar's combo box) tells the bar, its
  // parent; what the bar does not take itself goes on to its owner, the
  // frame whose handlers act on it.
  if (message == WM_COMMAND && lParam != 0) {
    LRESULT result = 0;
    if (OnWndMsg(message, wParam, lParam, &result)) return result;
    if (CWnd* owner = GetOwner(); owner != nullptr && owner->m_hWnd != m_hWnd)
      return owner->SendMessage(message, wParam, lParam);
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

namespace {

DWORD SideOf(UINT dockBarId) {
  switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: return CBRS_ALIGN_TOP;
    case AFX_IDW_DOCKBAR_LEFT: return CBRS_ALIGN_LEFT;
    case AFX_IDW_DOCKBAR_RIGHT: return CBRS_ALIGN_RIGHT;
    case AFX_IDW_DOCKBAR_BOTTOM: return CBRS_ALIGN_BOTTOM;
    default: return 0;
  }
}

// The bar's own size on a side (across for top and bottom).
CSize NaturalSize(CControlBar* bar, bool horz) { return bar->CalcFixedLayout(FALSE, horz); }

}  // namespace

// The side a dock bar id names, else the first side both the bar and the
// frame allow.
DWORD CFrameWnd::DockSideFor(CControlBar* bar, UINT dockBarId) const {
  if (const DWORD side = SideOf(dockBarId)) return side;
  const DWORD allowed = (bar->m_dwDockStyle ? bar->m_dwDockStyle : bar->GetBarStyle()) & m_dwDockStyle & CBRS_ALIGN_ANY;
  for (DWORD bit : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
    if (allowed & bit) return bit;
  return 0;
}

// Makes the bar the frame's on `side`, out of a float it was in; the
// layout is the caller's.
void CFrameWnd::AttachBar(CControlBar* bar, DWORD side) {
  bar->SetBarStyle((bar->GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | side);
  bar->m_pDockSite = this;
  const HWND floating = ::GetParent(bar->m_hWnd);
  if (floating != m_hWnd) ::SetParent(bar->m_hWnd, m_hWnd);
  if (floating && floating != m_hWnd && dynamic_cast<CMiniDockFrameWnd*>(CWnd::FromHandlePermanent(floating)))
    ::DestroyWindow(floating);
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId) {
  if (!bar || !bar->m_hWnd) return;
  const DWORD side = DockSideFor(bar, dockBarId);
  if (!side) return;
  bar->m_bDockedAt = FALSE;
  AttachBar(bar, side);
  RecalcLayout();
}

void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT rect) {
  if (!rect) {
    DockControlBar(bar, dockBarId);
    return;
  }
  if (!bar || !bar->m_hWnd || !SideOf(dockBarId)) return;
  AttachBar(bar, SideOf(dockBarId));
  POINT place{rect->left, rect->top};
  ::ScreenToClient(m_hWnd, &place);
  bar->m_bDockedAt = TRUE;
  bar->m_ptDockedAt = CPoint(place);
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
    } else if (bar->IsVisible() && (bar->GetBarStyle() & CBRS_ALIGN_ANY) && !bar->IsFloating()) {
      bars.push_back(bar);
    }
  }
  // Top and bottom first, across the whole width; left and right between
  // them. On each side the bars of a row of their own come nearest the
  // edge, then the rows of bars docked beside a place.
  for (const DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
    const bool horz = side == CBRS_ALIGN_TOP || side == CBRS_ALIGN_BOTTOM;
    // Distance from the side's edge, and position along it.
    const auto depth = [&](const CPoint& p) {
      return side == CBRS_ALIGN_TOP ? p.y - rest.top : side == CBRS_ALIGN_BOTTOM ? rest.bottom - p.y
             : side == CBRS_ALIGN_LEFT ? p.x - rest.left : rest.right - p.x;
    };
    const auto along = [&](const CPoint& p) { return horz ? p.x - rest.left : p.y - rest.top; };
    const int length = horz ? rest.right - rest.left : rest.bottom - rest.top;
    // Takes a strip of `thickness` off the side; returns its rectangle.
    const auto take = [&](int thickness) {
      RECT strip = rest;
      switch (side) {
        case CBRS_ALIGN_TOP: strip.bottom = std::min(rest.bottom, rest.top + thickness); rest.top = strip.bottom; break;
        case CBRS_ALIGN_BOTTOM: strip.top = std::max(rest.top, rest.bottom - thickness); rest.bottom = strip.top; break;
        case CBRS_ALIGN_LEFT: strip.right = std::min(rest.right, rest.left + thickness); rest.left = strip.right; break;
        default: strip.left = std::max(rest.left, rest.right - thickness); rest.right = strip.left; break;
      }
      return strip;
    };
    std::vector<CControlBar*> placed;
    for (CControlBar* bar : bars) {
      if ((bar->GetBarStyle() & CBRS_ALIGN_ANY) != side) continue;
      if (bar->m_bDockedAt) {
        placed.push_back(bar);
        continue;
      }
      const CSize size = bar->CalcFixedLayout(TRUE, horz);
      const RECT strip = take(horz ? size.cy : size.cx);
      ::SetWindowPos(bar->m_hWnd, 0, strip.left, strip.top, strip.right - strip.left, strip.bottom - strip.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    std::stable_sort(placed.begin(), placed.end(), [&](CControlBar* a, CControlBar* b) {
      return depth(a->m_ptDockedAt) < depth(b->m_ptDockedAt);
    });
    // Rows: a bar joins the row its place falls in (within the thickness
    // of the row's first bar), else starts the next.
    std::vector<std::vector<CControlBar*>> rows;
    size_t first = 0;
    while (first < placed.size()) {
      int thickness = 0;
      size_t last = first;
      const int row_depth = depth(placed[first]->m_ptDockedAt);
      while (last < placed.size() && (last == first || depth(placed[last]->m_ptDockedAt) < row_depth + thickness)) {
        const CSize size = NaturalSize(placed[last], horz);
        thickness = std::max(thickness, static_cast<int>(horz ? size.cy : size.cx));
        ++last;
      }
      rows.emplace_back(placed.begin() + static_cast<long>(first), placed.begin() + static_cast<long>(last));
      first = last;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
      std::vector<CControlBar*>& row = rows[r];
      std::stable_sort(row.begin(), row.end(),
                       [&](CControlBar* a, CControlBar* b) { return along(a->m_ptDockedAt) < along(b->m_ptDockedAt); });
      // A bar that no longer fits after the ones before it starts the row
      // below, with those after it.
      int next = 0;
      for (size_t k = 0; k < row.size(); ++k) {
        const CSize size = NaturalSize(row[k], horz);
        const int extent = horz ? size.cx : size.cy;
        const int at = std::max(next, std::min(std::max(0, along(row[k]->m_ptDockedAt)), length - extent));
        if (k > 0 && at + extent > length) {
          rows.insert(rows.begin() + static_cast<long>(r) + 1,
                      std::vector<CControlBar*>(row.begin() + static_cast<long>(k), row.end()));
          rows[r].resize(k);
          break;
        }
        next = at + extent;
      }
      std::vector<CControlBar*>& fitted = rows[r];
      int thickness = 0;
      for (CControlBar* bar : fitted) {
        const CSize size = NaturalSize(bar, horz);
        thickness = std::max(thickness, static_cast<int>(horz ? size.cy : size.cx));
      }
      const RECT strip = take(thickness);
      next = 0;
      for (CControlBar* bar : fitted) {
        const CSize size = NaturalSize(bar, horz);
        const int extent = horz ? size.cx : size.cy;
        // At its place when it fits there, pushed back to fit the side,
        // never over the bar before it.
        int at = std::max(next, std::min(std::max(0, along(bar->m_ptDockedAt)), length - extent));
        next = at + extent;
        const CPoint corner = horz ? CPoint(strip.left + at, strip.top) : CPoint(strip.left, strip.top + at);
        ::SetWindowPos(bar->m_hWnd, 0, corner.x, corner.y, horz ? extent : strip.right - strip.left,
                       horz ? strip.bottom - strip.top : extent, SWP_NOZORDER | SWP_NOACTIVATE);
        // Where it went is its place from now on, as other bars see it.
        bar->m_ptDockedAt = corner;
      }
    }
  }
  if (!view) view = first_other;
  if (view)
    ::SetWindowPos(view, 0, rest.left, rest.top, rest.right - rest.left, rest.bottom - rest.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}
