// The floating pane window: its view, its stored placement and its
// visibility as the product of the user's choice and the view's answer.
#include "panes/popup_view.h"

#include "controls/mixed_state.h"
#include "notify/notifier.h"

#include <platform/afx/document.h>
#include <platform/afx/exception.h>
#include <platform/afx/msg_map.h>
#include <platform/afx/user_exception.h>
#include <platform/user.h>
#include <qndul50/dlgutils.h>

IMPLEMENT_DYNAMIC(bxCQndPopupView, bxCRollupWnd)

BEGIN_MESSAGE_MAP(bxCQndPopupView, bxCRollupWnd)
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_SYSCOMMAND()
  ON_WM_CLOSE()
  ON_MESSAGE(BX_ROLLM_MINSIZE, OnMinSize)
END_MESSAGE_MAP()

namespace {

// A damaged record (an empty rectangle, or edges beyond any screen's
// coordinates) is no placement.
bool Plausible(const RECT& r) {
  constexpr LONG kLimit = 32767;
  for (const LONG edge : {r.left, r.top, r.right, r.bottom})
    if (edge < -kLimit - 1 || edge > kLimit) return false;
  return r.right > r.left && r.bottom > r.top;
}

}  // namespace

bxCQndPopupView::bxCQndPopupView(const CRuntimeClass* viewClass) {
  CObject* object = viewClass ? viewClass->CreateObject() : nullptr;
  auto* wnd = dynamic_cast<CWnd*>(object);
  auto* view = dynamic_cast<bxCFloatingView*>(object);
  if (!wnd || !view) {
    delete object;
    AfxThrowMemoryException();
  }
  m_pOwnedView.reset(wnd);
  m_pViewWnd = wnd;
  m_pView = view;
  int restoreSize = 1;
  LPCSTR key = nullptr;
  if (m_pView->GetFloatPosKey(&restoreSize, &key)) {
    m_bRestoreSize = restoreSize ? TRUE : FALSE;
    m_pszKey = key;
  }
}

bxCQndPopupView::~bxCQndPopupView() {
  if (m_hWnd) DestroyWindow();
}

BOOL bxCQndPopupView::Create(LPCSTR title, const RECT& rect, CWnd* parent, CCreateContext* context,
                             DWORD extraStyle) {
  try {
    if (!CMiniFrameWnd::Create(nullptr, title, WS_POPUP | WS_CAPTION | WS_SYSMENU | extraStyle, rect, parent))
      return FALSE;
    if (!m_pView->CreateInFrame(this, context)) {
      if (m_pViewWnd->m_hWnd) m_pViewWnd->DestroyWindow();
      return FALSE;
    }
  } catch (const CResourceException&) {
    return FALSE;
  }
  // From here the view goes with its window.
  m_hViewWnd = m_pViewWnd->m_hWnd;
  if (auto* view = dynamic_cast<CView*>(m_pViewWnd)) {
    view->m_bAutoDelete = TRUE;
    m_pOwnedView.release();
  }
  m_pViewWnd->ShowWindow(SW_HIDE);
  return TRUE;
}

CWnd* bxCQndPopupView::GetView() const {
  return m_hViewWnd != 0 && !::IsWindow(m_hViewWnd) ? nullptr : m_pViewWnd;
}

void bxCQndPopupView::SetToolBarOwner(CWnd* owner) { m_pView->SetToolBarOwner(owner); }

void bxCQndPopupView::RestorePlacement() {
  WINDOWPLACEMENT placement{};
  if (!m_pszKey || !bxLoadWindowSettings(m_pszKey, &placement) || !Plausible(placement.rcNormalPosition)) return;
  const BOOL rolled = (placement.flags & BX_PLACEMENT_ROLLED) != 0;
  placement.flags &= ~static_cast<UINT>(BX_PLACEMENT_ROLLED);
  RECT& normal = placement.rcNormalPosition;
  if (!m_bRestoreSize) {
    RECT now{};
    GetWindowRect(&now);
    normal.right = normal.left + (now.right - now.left);
    normal.bottom = normal.top + (now.bottom - now.top);
  }
  m_bShown = placement.showCmd == SW_SHOW;
  placement.showCmd = m_bShown && m_bAvailable ? SW_SHOW : SW_HIDE;
  ::SetWindowPlacement(m_hWnd, &placement);
  KeepWindowOnScreen(this);
  if (rolled) Rollup();
}

void bxCQndPopupView::SavePlacement() {
  if (!m_pszKey) return;
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!::GetWindowPlacement(m_hWnd, &placement)) return;
  if (IsRolled()) {
    SIZE full{};
    GetFullSize(&full);
    RECT& normal = placement.rcNormalPosition;
    normal.right = normal.left + full.cx;
    normal.bottom = normal.top + full.cy;
    placement.flags |= BX_PLACEMENT_ROLLED;
  }
  placement.showCmd = m_bShown ? SW_SHOW : SW_HIDE;
  bxSaveWindowSettings(m_pszKey, &placement);
}

void bxCQndPopupView::Show(BOOL show) {
  m_bShown = show ? TRUE : FALSE;
  if (m_bShown) KeepWindowOnScreen(this);
  ShowWindow(m_bShown && m_bAvailable ? SW_SHOW : SW_HIDE);
}

void bxCQndPopupView::UpdateAvailability(int viewMode, int layer) {
  if (!m_pView) return;
  const BOOL visible = m_bShown && m_bAvailable;
  m_bAvailable = m_pView->IsFreeOfInPlaceItem(viewMode, layer) ? TRUE : FALSE;
  const BOOL now = m_bShown && m_bAvailable;
  if (now != visible && m_hWnd) ShowWindow(now ? SW_SHOW : SW_HIDE);
}

void bxCQndPopupView::OnSize(UINT type, int cx, int cy) {
  bxCRollupWnd::OnSize(type, cx, cy);
  if (IsAnimating() || !m_pViewWnd->m_hWnd || cx <= 0 || cy <= 0) return;
  m_pViewWnd->MoveWindow(0, 0, cx, cy);
}

void bxCQndPopupView::OnShowWindow(BOOL show, UINT status) {
  if (m_pNotifier) m_pNotifier->Notify(this, BX_NOTIFY_PANE_SHOWN, 0, 0);
  bxCRollupWnd::OnShowWindow(show, status);
  if (m_pViewWnd->m_hWnd) m_pViewWnd->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void bxCQndPopupView::OnSysCommand(UINT id, LPARAM lParam) {
  // Alt+F4 in a pane closes the program, not the pane.
  if ((id & 0xFFF0) == SC_CLOSE && ::GetKeyState(VK_MENU) < 0 && ::GetKeyState(VK_F4) < 0) {
    const HWND top = ::GetAncestor(m_hWnd, GA_ROOTOWNER);
    if (top && top != m_hWnd) {
      ::SendMessageA(top, WM_SYSCOMMAND, id, lParam);
      return;
    }
  }
  bxCRollupWnd::OnSysCommand(id, lParam);
}

void bxCQndPopupView::OnClose() {
  m_bShown = FALSE;
  bxCRollupWnd::OnClose();
}

LRESULT bxCQndPopupView::OnMinSize(WPARAM wParam, LPARAM lParam) {
  if (!m_pViewWnd->m_hWnd) return 0;
  return m_pViewWnd->SendMessage(BX_ROLLM_MINSIZE, wParam, lParam);
}

BOOL bxCQndPopupView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CWnd::OnNotify(wParam, lParam, result);
}
