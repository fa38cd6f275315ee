/*
 * Hosts the layers dialog in a pane and fits the two to each other. On creation the dialog is made
 * first, the view takes the dialog's client size, and the frame is then sized around the view.
 * Later sizes run the other way, from the view to the dialog. The view registers with the notifier
 * for its codes, and a change of page selection makes the dialog refresh from the active view's
 * page.
 */
#include "layers/layer_view.h"

#include "app/qndapp.h"
#include "notify/notification.h"
#include "shell/standin_views.h"

#include <platform/user.h>

IMPLEMENT_DYNCREATE(qndCLayerView, bxCQndView)

namespace {

constexpr int kSlideMode = 0;
constexpr int kSetsPane = 7;
constexpr LONG kCodes[] = {bxNotifyFloatingWindows, bxNotifySetNames, bxNotifyPageSelectionChanged, bxNotifyPageSet};

}  // namespace

qndCLayerView::qndCLayerView() : m_pSource(std::make_unique<qndCLayerSource>()) {}

// Unregisters here as well as on WM_DESTROY, so the notifier is also told when the object goes
// without that message.
qndCLayerView::~qndCLayerView() {
  if (bxCNotifier* notifier = qndGetNotifier()) notifier->Unregister(this, -1);
}

// The dialog keeps a plain pointer to the source, so a swap after OnCreateView would leave it
// pointing at a destroyed object.
void qndCLayerView::SetSource(std::unique_ptr<qndCLayerSource> source) { m_pSource = std::move(source); }

BOOL qndCLayerView::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  if (restoreSize) *restoreSize = 1;
  if (key) *key = "Layers";
  return TRUE;
}

// Only mode 0 can be free; there the base class decides.
BOOL qndCLayerView::IsFreeOfInPlaceItem(int viewMode, int layer) {
  return viewMode == kSlideMode && bxCQndView::IsFreeOfInPlaceItem(viewMode, layer);
}

void qndCLayerView::OnDraw(CDC*) {}

int qndCLayerView::OnCreateView(LPCREATESTRUCT cs) {
  m_pDialog = std::make_unique<qndCLayerDlg>(this, m_pSource.get());
  if (!m_pDialog->Create(MAKEINTRESOURCEA(qndCLayerDlg::kTemplate), this)) return -1;
  RECT client{};
  m_pDialog->GetClientRect(&client);
  m_pDialog->ShowWindow(SW_SHOW);
  SetWindowPos(nullptr, 0, 0, client.right, client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The frame's client area just holds the dialog.
  if (CWnd* frame = GetParent()) {
    // AdjustWindowRectEx turns the wanted client area into the outer size for the frame's own
    // styles.
    RECT outer{client};
    ::AdjustWindowRectEx(&outer, static_cast<DWORD>(frame->GetStyle()), FALSE, static_cast<DWORD>(frame->GetExStyle()));
    frame->SetWindowPos(nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (bxCNotifier* notifier = qndGetNotifier())
    for (LONG code : kCodes)
      if (notifier->Register(this, code) < 0) return -1;
  (void)cs;
  return 0;
}

void qndCLayerView::OnUpdate(CView*, LPARAM hint, CObject*) {
  if (hint == bxNotifyPageSelectionChanged && m_pDialog && m_pDialog->m_hWnd)
    m_pDialog->Refresh(m_pSource->GetViewPage());
}

// The first size is kept as the pane's smallest and does not touch the dialog. Later sizes pass on
// the difference: a view going from 200 to 220 wide makes the dialog 20 wider.
void qndCLayerView::OnSized(int width, int height) {
  if (!m_bSized) {
    m_bSized = TRUE;
    m_firstSize = SIZE{width, height};
  } else if (m_pDialog && m_pDialog->m_hWnd && (width != m_lastSize.cx || height != m_lastSize.cy)) {
    RECT r{};
    m_pDialog->GetWindowRect(&r);
    m_pDialog->SetWindowPos(nullptr, 0, 0, r.right - r.left + width - m_lastSize.cx,
                            r.bottom - r.top + height - m_lastSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_lastSize = SIZE{width, height};
}

// Until a first size arrives, the 10 by 10 of m_firstSize is used. The height also takes in the
// small caption.
void qndCLayerView::AnswerMinimumSize(LONG* size) const {
  const int borderX = ::GetSystemMetrics(SM_CXFRAME) + ::GetSystemMetrics(SM_CXBORDER);
  const int borderY = ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYBORDER);
  size[0] = m_firstSize.cx + 2 * borderX;
  size[1] = ::GetSystemMetrics(SM_CYSMCAPTION) + 2 * borderY + m_firstSize.cy;
}

LRESULT qndCLayerView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<LPCREATESTRUCT>(lParam);
      ModifyStyle(0, WS_CLIPCHILDREN);
      // The base class must create its part before the dialog is made as a child; -1 makes the
      // window's creation fail.
      if (bxCQndView::WindowProc(message, wParam, lParam) == -1) return -1;
      return OnCreateView(cs);
    }
    case WM_SIZE:
      bxCQndView::WindowProc(message, wParam, lParam);
      OnSized(LOWORD(lParam), HIWORD(lParam));
      return 0;
    case kMinimumSizeQuery:
      if (lParam) AnswerMinimumSize(reinterpret_cast<LONG*>(lParam));
      return 1;
    case WM_DESTROY:
      if (bxCNotifier* notifier = qndGetNotifier()) notifier->Unregister(this, -1);
      break;
    default:
      break;
  }
  return bxCQndView::WindowProc(message, wParam, lParam);
}

void qndUseLayerView() { bxSetPaneViewClass(kSetsPane, RUNTIME_CLASS(qndCLayerView)); }
