// Views: painting through OnDraw, the initial update, activation within
// the frame, command routing to the document, self-deletion.
#include "framework_class.h"

#include <platform/afx/cmd_ui.h>
#include <platform/afx/controls.h>
#include <platform/afx/dc.h>
#include <platform/afx/document.h>
#include <platform/afx/frame_wnd.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/splitter_wnd.h>
#include <platform/user.h>

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_MOUSEACTIVATE()
  ON_WM_SETFOCUS()
  ON_MESSAGE(WM_INITIALUPDATE, OnInitialUpdateMessage)
  ON_COMMAND_EX(ID_WINDOW_SPLIT, OnSplitCmd)
  ON_UPDATE_COMMAND_UI(ID_WINDOW_SPLIT, OnUpdateSplitCmd)
END_MESSAGE_MAP()

CFrameWnd* CView::GetParentFrame() const {
  // The search starts at the parent and climbs to the nearest frame, so panes and other windows in
  // between do not matter. Only permanent objects are looked up, so no temporary wrappers are made
  // on the way.
  for (HWND up = m_hWnd ? ::GetParent(m_hWnd) : 0; up; up = ::GetParent(up))
    if (auto* frame = dynamic_cast<CFrameWnd*>(CWnd::FromHandlePermanent(up))) return frame;
  return nullptr;
}

CSplitterWnd* CView::GetParentSplitter() const {
  // Only the direct parent counts, and it must also hold this view as a pane, since a splitter can
  // have other children.
  auto* splitter = m_hWnd ? dynamic_cast<CSplitterWnd*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
  return splitter && splitter->IsChildPane(this, nullptr, nullptr) ? splitter : nullptr;
}

CScrollBar* CView::GetScrollBarCtrl(int bar) const {
  CSplitterWnd* splitter = GetParentSplitter();
  int row = 0, col = 0;
  if (!splitter || !splitter->IsChildPane(this, &row, &col)) return nullptr;
  // Panes in one column share a horizontal bar and panes in one row a vertical one: the pane at
  // row 1, column 0 uses horizontal bar 0 and vertical bar 1.
  return splitter->GetScrollBar(bar, bar == SB_HORZ ? col : row);
}

int CView::SetScrollPos(int bar, int pos, BOOL redraw) {
  // A bar shared through the splitter comes first; without one the window's own bar is used. The
  // getter and the range setter choose the same way, so all three work on one bar.
  if (CScrollBar* shared = GetScrollBarCtrl(bar)) return shared->SetScrollPos(pos, redraw);
  return ::SetScrollPos(m_hWnd, bar, pos, redraw);
}

int CView::GetScrollPos(int bar) const {
  if (CScrollBar* shared = GetScrollBarCtrl(bar)) return shared->GetScrollPos();
  return ::GetScrollPos(m_hWnd, bar);
}

void CView::SetScrollRange(int bar, int minPos, int maxPos, BOOL redraw) {
  if (CScrollBar* shared = GetScrollBarCtrl(bar)) shared->SetScrollRange(minPos, maxPos, redraw);
  else ::SetScrollRange(m_hWnd, bar, minPos, maxPos, redraw);
}

BOOL CView::OnSplitCmd(UINT) {
  CSplitterWnd* splitter = GetParentSplitter();
  // FALSE leaves the command unhandled, so it goes on along its route.
  return splitter && splitter->DoKeyboardSplit();
}

void CView::OnUpdateSplitCmd(CCmdUI* ui) {
  CSplitterWnd* splitter = GetParentSplitter();
  ui->Enable(splitter && (splitter->GetRowCount() < splitter->GetMaxRowCount() ||
                          splitter->GetColumnCount() < splitter->GetMaxColumnCount()));
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

BOOL CView::IsSelected(const CObject*) const { return FALSE; }

void CView::OnDraw(CDC*) {}

void CView::OnActivateView(BOOL activate, CView* activated, CView*) {
  // The focus test avoids a needless focus change when the view already has it, as after a click
  // or from OnSetFocus.
  if (activate && activated == this && m_hWnd && ::GetFocus() != m_hWnd) SetFocus();
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The view's own handlers come before the document's, so a view can take over a command that
  // both handle.
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass)
    cs.lpszClass = platform::afx::FrameworkClass("AfxView", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr,
                                                 static_cast<HBRUSH>(COLOR_WINDOW + 1));
  return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT cs) {
  // The default handling runs first, and its -1 stops the creation before the document learns of
  // the view.
  if (Default() == -1) return -1;
  if (auto* context = static_cast<CCreateContext*>(cs->lpCreateParams); context && context->m_pCurrentDoc)
    context->m_pCurrentDoc->AddView(this);
  return 0;
}

void CView::OnPaint() {
  CPaintDC dc(this);
  // The device context is set up before drawing, so an override can change the mapping for OnDraw.
  // No print information is passed here, which OnPrepareDC must allow for.
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

// A click into a view makes it the frame's active view.
int CView::OnMouseActivate(CWnd*, UINT, UINT) {
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(this);
  return MA_ACTIVATE;
}

void CView::OnSetFocus(CWnd* oldWnd) {
  CWnd::OnSetFocus(oldWnd);
  // Activation can set the focus and the focus can activate; the test for the active view ends
  // that circle.
  if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() != this) frame->SetActiveView(this, FALSE);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM) {
  OnInitialUpdate();
  return 0;
}

void CView::PostNcDestroy() {
  // Must stay the last act on the object, as no member may be touched afterwards. Without the flag
  // the owner deletes the view.
  if (m_bAutoDelete) delete this;
}
