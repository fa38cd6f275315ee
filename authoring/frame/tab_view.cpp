// The tab container: its scroll bars and strip, child views, layout and
// switching between the views.
#include "frame/tab_view.h"

#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <platform/user.h>

IMPLEMENT_DYNAMIC(bxCTabView, CView)

BEGIN_MESSAGE_MAP(bxCTabView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_LBUTTONDOWN()
  ON_WM_SETFOCUS()
  ON_MESSAGE(BX_TABM_SELECT, OnTabSelect)
END_MESSAGE_MAP()

namespace {

// Moves a window to one pixel outside the box, unless it is there already.
void Place(CWnd& wnd, int x, int y, int w, int h) {
  CRect now;
  wnd.GetWindowRect(&now);
  if (CWnd* parent = wnd.GetParent()) parent->ScreenToClient(&now);
  const CRect wanted(x - 1, y - 1, x + w + 1, y + h + 1);
  if (::EqualRect(&now, &wanted)) return;
  wnd.SetWindowPos(nullptr, wanted.left, wanted.top, wanted.Width(), wanted.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

// A bar too small to show its arrows drops its border.
void PlaceBar(CWnd& bar, int x, int y, int w, int h) {
  if (w > 1 && h > 1) bar.ModifyStyle(WS_BORDER, 0);
  else bar.ModifyStyle(0, WS_BORDER);
  Place(bar, x, y, w, h);
}

}  // namespace

bxCTabView::~bxCTabView() = default;

BOOL bxCTabView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return CView::PreCreateWindow(cs);
}

void bxCTabView::OnDraw(CDC*) {}

BOOL bxCTabView::CreateBars(DWORD style) {
  auto makeBar = [this](std::unique_ptr<CScrollBar>& bar, DWORD kind, UINT id) {
    bar = std::make_unique<CScrollBar>();
    return bar->Create(WS_CHILD | WS_VISIBLE | kind, RECT{0, 0, 1, 1}, this, id);
  };
  if (style & WS_HSCROLL) {
    if (!makeBar(m_pHorz, SBS_HORZ, BX_TABVIEW_HSCROLL_ID)) return FALSE;
    m_bHorzShown = TRUE;
  }
  if (style & WS_VSCROLL) {
    if (!makeBar(m_pVert, SBS_VERT, BX_TABVIEW_VSCROLL_ID)) return FALSE;
    m_bVertShown = TRUE;
  }
  m_pStrip = std::make_unique<bxCTabBeam>();
  if (!m_pStrip->Create(WS_VISIBLE | WS_CLIPSIBLINGS, this, BX_TABVIEW_STRIP_ID)) {
    m_pStrip.reset();
    return FALSE;
  }
  m_nBarThickness = ::GetSystemMetrics(SM_CYHSCROLL);
  return TRUE;
}

BOOL bxCTabView::SetViewIds(DWORD style, UINT firstId) {
  if (!CreateBars(style)) return FALSE;
  m_nFirstId = m_nNextId = firstId;
  m_bLayoutReady = TRUE;
  return TRUE;
}

CRect bxCTabView::GetInsideRect() const {
  CRect inside;
  GetClientRect(&inside);
  inside.bottom -= m_nBarThickness - 1;
  if (m_bVertShown) inside.right -= m_nBarThickness - 1;
  return inside;
}

CView* bxCTabView::AddView(const CRuntimeClass* viewClass, CCreateContext* context, UINT id) {
  if (!viewClass) return nullptr;
  CObject* object = viewClass->CreateObject();
  auto* view = dynamic_cast<CView*>(object);
  if (!view) {
    delete object;
    return nullptr;
  }
  const DWORD style = WS_CHILD | WS_CLIPCHILDREN | (m_views.empty() ? WS_VISIBLE : 0);
  if (!view->Create(nullptr, nullptr, style, GetInsideRect(), this, id ? id : m_nNextId++, context)) {
    if (view->m_hWnd) view->DestroyWindow();
    delete view;
    return nullptr;
  }
  view->m_bAutoDelete = TRUE;
  ::ShowScrollBar(view->m_hWnd, SB_BOTH, FALSE);
  m_views.push_back(view);
  if (!m_pCurrent) {
    m_pCurrent = view;
    AfxCommandRoutesChanged();
  }
  return view;
}

void bxCTabView::ShowScrollBars(int which, BOOL show, BOOL relayout) {
  BOOL changed = FALSE;
  auto apply = [&](CScrollBar* bar, BOOL& shown) {
    if (!bar || !bar->m_hWnd || (shown != FALSE) == (show != FALSE)) return;
    bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    shown = show ? TRUE : FALSE;
    changed = TRUE;
  };
  if (which == BX_TABVIEW_HORZ || which == BX_TABVIEW_BOTH) apply(m_pHorz.get(), m_bHorzShown);
  if (which == BX_TABVIEW_VERT || which == BX_TABVIEW_BOTH) apply(m_pVert.get(), m_bVertShown);
  if (changed && relayout) RecalcLayout();
}

CWnd* bxCTabView::GetScrollBar(BOOL vertical) const {
  if (!m_bHorzShown && !m_bVertShown) return nullptr;
  return vertical ? m_pVert.get() : m_pHorz.get();
}

void bxCTabView::RecalcLayout() {
  if (!m_bLayoutReady || !m_hWnd) return;
  const CRect inside = GetInsideRect();
  CRect client;
  GetClientRect(&client);
  const int right = inside.right;
  const int bottom = inside.bottom;
  const int t = m_nBarThickness;
  if (m_bHorzShown && m_pHorz) PlaceBar(*m_pHorz, m_nStripWidth + 2, bottom + 1, right - m_nStripWidth - 2, t - 2);
  if (m_bVertShown && m_pVert) PlaceBar(*m_pVert, right + 1, 0, t - 2, bottom - 1);
  if (m_pStrip) Place(*m_pStrip, 0, bottom + 1, m_bHorzShown ? m_nStripWidth : client.Width(), t - 2);
  if (m_pCurrent) Place(*m_pCurrent, 1, 1, inside.Width() - 2, inside.Height() - 2);
}

BOOL bxCTabView::ActivateView(CView* view) {
  if (!view) return FALSE;
  if (view == m_pCurrent) {
    view->SetFocus();
    return TRUE;
  }
  if (m_pCurrent && m_pCurrent->SendMessage(BX_TABM_QUERYLEAVE) == 0) return FALSE;
  if (m_pCurrent) m_pCurrent->ShowWindow(SW_HIDE);
  m_pCurrent = view;
  // Commands go to the shown view: the routes changed.
  AfxCommandRoutesChanged();
  view->ShowWindow(SW_SHOW);
  view->SetFocus();
  RecalcLayout();
  view->SendMessage(BX_TABM_SELECT, 0, 0);
  return TRUE;
}

LRESULT bxCTabView::OnTabSelect(WPARAM index, LPARAM) {
  if (index >= m_views.size()) return 0;
  if (ActivateView(m_views[index]) && m_pStrip) m_pStrip->SetCurrentTab(static_cast<int>(index));
  return 0;
}

void bxCTabView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  if (type != SIZE_MINIMIZED && cx > 0 && cy > 0) RecalcLayout();
}

// The bars belong to the container; their news goes to the shown view.
void bxCTabView::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (m_pCurrent)
    m_pCurrent->SendMessage(WM_HSCROLL, MAKELONG(code, pos), bar ? static_cast<LPARAM>(bar->m_hWnd) : 0);
}

void bxCTabView::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (m_pCurrent)
    m_pCurrent->SendMessage(WM_VSCROLL, MAKELONG(code, pos), bar ? static_cast<LPARAM>(bar->m_hWnd) : 0);
}

void bxCTabView::OnLButtonDown(UINT, POINT) {
  if (m_pCurrent) m_pCurrent->SetFocus();
}

void bxCTabView::OnSetFocus(CWnd*) {
  if (m_pCurrent) m_pCurrent->SetFocus();
}
