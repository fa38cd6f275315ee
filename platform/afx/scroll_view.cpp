// The scrolling view: bars sized to the client, scroll requests, origin.
#include <platform/afx/dc.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/scroll_view.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

int Limit(int total, int client) { return std::max(total - client, 0); }

}  // namespace

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) {
  m_nMapMode = mapMode == MM_TEXT ? mapMode : MM_TEXT;
  m_totalDev = CSize(std::max<LONG>(total.cx, 0), std::max<LONG>(total.cy, 0));
  m_pageDev = CSize(page.cx > 0 ? page.cx : m_totalDev.cx / 10, page.cy > 0 ? page.cy : m_totalDev.cy / 10);
  m_lineDev = CSize(line.cx > 0 ? line.cx : m_pageDev.cx / 10, line.cy > 0 ? line.cy : m_pageDev.cy / 10);
  if (m_hWnd) {
    UpdateBars();
    Invalidate(TRUE);
  }
}

CPoint CScrollView::GetDeviceScrollPosition() const {
  return CPoint(GetScrollPos(SB_HORZ), GetScrollPos(SB_VERT));
}

void CScrollView::UpdateBars() {
  if (!m_hWnd) return;
  const CPoint before = GetDeviceScrollPosition();
  // A total that fits the client the shown bars take room from needs no
  // bars: they go, and the client grows back.
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const LONG style = ::GetWindowLongA(m_hWnd, GWL_STYLE);
  const int width = client.right - client.left + ((style & WS_VSCROLL) ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
  const int height = client.bottom - client.top + ((style & WS_HSCROLL) ? ::GetSystemMetrics(SM_CYHSCROLL) : 0);
  if (m_totalDev.cx <= width && m_totalDev.cy <= height) {
    for (int bar : {SB_HORZ, SB_VERT}) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
      ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
      ::ShowScrollBar(m_hWnd, bar, FALSE);
    }
  }
  // Showing one bar narrows the client for the other: the second pass sees
  // the client that the bars leave.
  for (int pass = 0; pass < 2; ++pass) SetBarsForClient(before);
  const CPoint after = GetDeviceScrollPosition();
  if (after.x != before.x || after.y != before.y)
    ::ScrollWindow(m_hWnd, before.x - after.x, before.y - after.y, nullptr, nullptr);
}

void CScrollView::SetBarsForClient(POINT before) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const int extents[2] = {client.right - client.left, client.bottom - client.top};
  const int totals[2] = {static_cast<int>(m_totalDev.cx), static_cast<int>(m_totalDev.cy)};
  for (int bar : {SB_HORZ, SB_VERT}) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    const bool needed = totals[bar] > extents[bar];
    info.nMax = needed ? totals[bar] - 1 : 0;
    info.nPage = needed ? static_cast<UINT>(extents[bar]) : 0;
    info.nPos = needed ? std::min(bar == SB_HORZ ? before.x : before.y, Limit(totals[bar], extents[bar])) : 0;
    ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    ::ShowScrollBar(m_hWnd, bar, needed);
  }
}

void CScrollView::ScrollToPosition(POINT position) {
  const CPoint now = GetDeviceScrollPosition();
  OnScrollBy(CSize(position.x - now.x, position.y - now.y), TRUE);
}

void CScrollView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  dc->SetMapMode(MM_TEXT);
  const CPoint position = GetDeviceScrollPosition();
  dc->SetViewportOrg(-position.x, -position.y);
  CView::OnPrepareDC(dc, info);
}

BOOL CScrollView::OnScroll(UINT scrollCode, UINT pos, BOOL doScroll) {
  const CPoint now = GetDeviceScrollPosition();
  const auto target = [&](UINT code, int current, int page, int line, int total) {
    switch (code) {
      case SB_TOP: return 0;
      case SB_BOTTOM: return total;
      case SB_LINEUP: return current - line;
      case SB_LINEDOWN: return current + line;
      case SB_PAGEUP: return current - page;
      case SB_PAGEDOWN: return current + page;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: return static_cast<int>(pos);
      default: return current;
    }
  };
  const int x = target(scrollCode & 0xFF, now.x, m_pageDev.cx, m_lineDev.cx, m_totalDev.cx);
  const int y = target((scrollCode >> 8) & 0xFF, now.y, m_pageDev.cy, m_lineDev.cy, m_totalDev.cy);
  return OnScrollBy(CSize(x - now.x, y - now.y), doScroll);
}

BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL doScroll) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const CPoint now = GetDeviceScrollPosition();
  const int x = std::clamp<int>(now.x + sizeScroll.cx, 0, Limit(m_totalDev.cx, client.right - client.left));
  const int y = std::clamp<int>(now.y + sizeScroll.cy, 0, Limit(m_totalDev.cy, client.bottom - client.top));
  if (x == now.x && y == now.y) return FALSE;
  if (doScroll) {
    SetScrollPos(SB_HORZ, x, TRUE);
    SetScrollPos(SB_VERT, y, TRUE);
    ::ScrollWindow(m_hWnd, now.x - x, now.y - y, nullptr, nullptr);
  }
  return TRUE;
}

void CScrollView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  UpdateBars();
}

void CScrollView::OnHScroll(UINT code, UINT pos, CScrollBar*) { OnScroll(MAKEWORD(code, 0xFF), pos); }

void CScrollView::OnVScroll(UINT code, UINT pos, CScrollBar*) { OnScroll(MAKEWORD(0xFF, code), pos); }
