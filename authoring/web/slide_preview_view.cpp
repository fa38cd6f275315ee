/*
 * Paints the current slide from a bitmap that is kept between paints. OnDraw has MakePicture build
 * the bitmap when there is none and otherwise only copies it to the window. Change notices and
 * WM_SIZE go to MakeStale, which deletes the bitmap and invalidates the window, so the next paint
 * builds a new one. The view owns m_hPicture, and zero in it means that nothing is kept.
 */
#include "web/slide_preview_view.h"

#include <platform/gdi.h>
#include <platform/user.h>
#include <qnden50/views.h>

#include "controls/preview_ctrl.h"
#include "objects/walk_helpers.h"
#include "shell/main_wnd.h"
#include "shell/standin_views.h"

namespace {

constexpr int kOutlineMode = 1;

}  // namespace

IMPLEMENT_DYNCREATE(bxCPreviewView, bxCQndView)

bxCPreviewView::bxCPreviewView() = default;

bxCPreviewView::~bxCPreviewView() {
  if (m_hPicture != 0) ::DeleteObject(m_hPicture);
}

void bxUsePreviewView() { bxSetPaneViewClass(QND_PANE_PREVIEW, RUNTIME_CLASS(bxCPreviewView)); }

BOOL bxCPreviewView::GetFloatPosKey(int* restoreSize, LPCSTR* key) {
  if (restoreSize != nullptr) *restoreSize = TRUE;
  if (key != nullptr) *key = "PreviewPos";
  return TRUE;
}

BOOL bxCPreviewView::IsFreeOfInPlaceItem(int viewMode, int) {
  // The base class is asked about layer 0, whatever layer the caller passed.
  return viewMode == kOutlineMode && bxCQndView::IsFreeOfInPlaceItem(kOutlineMode, 0);
}

LRESULT bxCPreviewView::OnObjectChanged(qxChangeNotice* notice) {
  // Changes sent through this view's own port are ignored; a notice without a source port counts
  // as one from elsewhere.
  if (notice == nullptr || (notice->sourcePort != nullptr && notice->sourcePort == GetPort())) return 0;
  const DWORD type = TypeCodeOf(notice->target);
  if (ClassOfType(type) == qxClassItem || ClassOfType(type) == qxTypeSlide || type == qxTypeObjectList) MakeStale();
  return 0;
}

LRESULT bxCPreviewView::OnPageChanged(qxSelectionNotice* notice) {
  if (notice != nullptr && ClassOfType(TypeCodeOf(notice->container)) == qxTypePresentation) MakeStale();
  return 0;
}

void bxCPreviewView::MakeStale() {
  if (m_hPicture != 0) ::DeleteObject(m_hPicture);
  m_hPicture = 0;
  // The window may not exist yet; the bitmap is dropped all the same.
  if (m_hWnd != 0) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void bxCPreviewView::MakePicture(HDC paintDC, const RECT& client) {
  qxObject* page = GetCurrentPage();
  // Leaving early keeps m_hPicture at zero, and OnDraw then fills the pane with the button face.
  if (page == nullptr || client.right <= 0 || client.bottom <= 0) return;
  RECT fitted = client;
  FitRectToObjectAspect(page, &fitted, 0);
  // Made from the paint DC because a new memory DC holds a monochrome bitmap, and one compatible
  // with that would lose the colours.
  HBITMAP picture = ::CreateCompatibleBitmap(paintDC, client.right, client.bottom);
  if (picture == 0) return;
  HDC memDC = ::CreateCompatibleDC(paintDC);
  if (memDC == 0) {
    ::DeleteObject(picture);
    return;
  }
  const HGDIOBJ previous = ::SelectObject(memDC, picture);
  // The page's items, not the preview picture the engine keeps of it.
  DrawObjectInRect(memDC, page, fitted, 0, 1);
  // Only the surroundings get the button face.
  ::ExcludeClipRect(memDC, fitted.left, fitted.top, fitted.right, fitted.bottom);
  ::FillRect(memDC, &client, ::GetSysColorBrush(COLOR_BTNFACE));
  ::SelectObject(memDC, previous);
  ::DeleteDC(memDC);
  // Stored only after it was selected out of the memory DC: a bitmap can be in one DC at a time,
  // and OnDraw selects it into its own.
  m_hPicture = picture;
  m_rcPicture = fitted;
}

void bxCPreviewView::OnDraw(CDC* dc) {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  const HDC paintDC = dc->GetSafeHdc();
  if (m_hPicture == 0) MakePicture(paintDC, client);
  if (m_hPicture == 0) {
    ::FillRect(paintDC, &client, ::GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  HDC memDC = ::CreateCompatibleDC(paintDC);
  if (memDC == 0) return;
  const HGDIOBJ previous = ::SelectObject(memDC, m_hPicture);
  ::BitBlt(paintDC, 0, 0, client.right, client.bottom, memDC, 0, 0, SRCCOPY);
  ::SelectObject(memDC, previous);
  ::DeleteDC(memDC);
}

LRESULT bxCPreviewView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) MakeStale();
  // Painting covers the whole client area.
  if (message == WM_ERASEBKGND) return 1;
  return bxCQndView::WindowProc(message, wParam, lParam);
}
