// The slide editor's painting: the pasteboard, the page frame and its
// checkered shadow, the page through the engine, the dotted grid, and the
// repaint of one object through the view port.
#include <platform/afx/dc.h>
#include <qnden50/properties.h>
#include <qnden50/views.h>
#include <qndul50/drawutils.h>

#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "objects/measures.h"

namespace {

constexpr COLORREF kShadowGround = RGB(128, 128, 128);
// Destination AND pattern.
constexpr DWORD kPatternAnd = 0x00A000C9;
constexpr DWORD kEngineWhite = 0x00FFFFFF;

}  // namespace

// The frame and the shadow's dots share this colour: black when slides are edited, dark blue for
// the other page kinds.
COLORREF bxCSlideEditView::GetFrameColor() const {
  return m_nPageKind == BX_EDIT_SLIDES ? RGB(0, 0, 0) : RGB(0, 0, 128);
}

void bxCSlideEditView::OnPaint() {
  // The paint DC is made even when there is nothing to draw, because it is what validates the
  // window; without it WM_PAINT would keep coming.
  CPaintDC dc(this);
  CRect clip;
  if (dc.GetClipBox(&clip) == NULLREGION || clip.IsRectEmpty()) return;
  OnPrepareDC(&dc);
  OnDraw(&dc);
}

// Claims the background as erased, since OnDraw fills the surroundings itself and an erase before
// it would flicker.
BOOL bxCSlideEditView::OnEraseBkgnd(CDC*) { return TRUE; }

// Paints from the page outwards by shrinking the clip region: page, shadow and frame are excluded
// in turn, and the gray fill gets what is left. Then the clip is restored and the engine paints
// the page, with the grid on top.
void bxCSlideEditView::OnDraw(CDC* dc) {
  qxObject* page = GetCurrentPage();
  CRect r(m_nOriginX, m_nOriginY, m_nOriginX + m_nPageWidth, m_nOriginY + m_nPageHeight);
  const int saved = dc->SaveDC();
  CRect shown = r;
  shown.OffsetRect(m_nScrollX, m_nScrollY);
  // Excluded in scrolled coordinates because the viewport origin is moved only afterwards. It
  // keeps the frame, shadow and gray from flashing over the page.
  dc->ExcludeClipRect(&shown);
  dc->SetViewportOrg(m_nScrollX, m_nScrollY);
  if (page != nullptr) {
    const COLORREF frameColor = GetFrameColor();
    r.InflateRect(1, 1);
    // The outline of r with a 2-pixel pen, which covers each edge's pixels
    // and those after them (right and down), drawn as four strips so that
    // no device's placement of a wide pen leaves a pixel unpainted.
    const CRect outer(r.left, r.top, r.right + 1, r.bottom + 1);
    // For a page from 100 to 700, r is 99 to 701, outer 99 to 702 and inner 100 to 700: the frame
    // takes pixel 99 on the left and 700 and 701 on the right.
    const CRect inner(r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
    dc->FillSolidRect(CRect(outer.left, outer.top, outer.right, inner.top), frameColor);
    dc->FillSolidRect(CRect(outer.left, inner.bottom, outer.right, outer.bottom), frameColor);
    dc->FillSolidRect(CRect(outer.left, inner.top, inner.left, inner.bottom), frameColor);
    dc->FillSolidRect(CRect(inner.right, inner.top, outer.right, inner.bottom), frameColor);
    // The shadow grows with the zoom: 10 pixels at zoom 1000, 5 at 500.
    const int b = MulDiv(10, m_nZoom, 1000);
    r.left += 1;
    r.top += 1;
    CBrush checker;
    if (bxCreateCheckerBrush(&checker)) {
      const COLORREF oldText = dc->SetTextColor(frameColor);
      const COLORREF oldBack = dc->SetBkColor(kShadowGround);
      // The shadow begins a twentieth of the way along. With r now 100 to 701 its width is 601, so
      // the lower strip starts at 130 and, with b at 10, ends at 711.
      const CRect below(r.left + r.Width() / 20, r.bottom, r.right + b, r.bottom + b);
      const CRect right(r.right, r.top + r.Height() / 20, r.right + b, r.bottom + b);
      for (const CRect& strip : {below, right}) {
        dc->FillRect(&strip, &checker);
        // The strips overlap in the corner. Excluding each one once painted keeps the second from
        // going over it and the gray fill from covering both.
        dc->ExcludeClipRect(&strip);
      }
      dc->SetBkColor(oldBack);
      dc->SetTextColor(oldText);
    }
    // This brings r back to the outer rectangle of the frame, 99 to 702 in the example, so that
    // the gray leaves the frame alone.
    r.InflateRect(1, 1);
    dc->ExcludeClipRect(&r);
  }
  dc->SetViewportOrg(0, 0);
  CRect client;
  GetClientRect(&client);
  dc->FillRect(&client, CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH))));
  // Brings back the clip region, and with it the page area, which the engine could not paint
  // otherwise.
  dc->RestoreDC(saved);

  if (page != nullptr) {
    qxDCObject dcObject{nullptr, dc->GetSafeHdc()};
    qxPaintRequest request{};
    request.dcObject = &dcObject;
    GetPageRect(&request.pageRect);
    dc->GetClipBox(&request.updateRect);
    request.clip = dc->IsPrinting() ? 0 : 1;
    request.backgroundColor = kEngineWhite;
    request.marks = 1;
    request.hostFlag = 1;
    qxPaintView(m_pViewPort, page, &request);
  }
  DrawGrid(dc);
}

// Draws the grid over the whole client area, on top of the page's objects, with a checkered brush
// that gives the dots.
void bxCSlideEditView::DrawGrid(CDC* dc) {
  bxCQndDoc* doc = GetQndDoc();
  qxObject* presentation = doc != nullptr ? doc->GetPresentation() : nullptr;
  if (presentation == nullptr) return;
  qxPresentationProps props{};
  props.all = 1;
  props.gridX = props.gridY = qxMeasure{qxUnitInches, 0};
  if (qxGetObjectProperties(presentation, &props) != qxOK || props.showGrid == 0) return;
  CBrush checker;
  if (!bxCreateCheckerBrush(&checker)) return;
  CRect client;
  GetClientRect(&client);
  // Under the AND operation white bits leave the picture as it is and black bits turn it black, so
  // only the dots show.
  const COLORREF oldText = dc->SetTextColor(RGB(255, 255, 255));
  const COLORREF oldBack = dc->SetBkColor(RGB(0, 0, 0));
  CBrush* oldBrush = dc->SelectObject(&checker);
  // One pixel at the current zoom, with the zoom in the high word: 0x03E80001 at zoom 1000.
  const qxMeasure onePixel{qxUnitScreen, static_cast<LONG>((static_cast<DWORD>(m_nZoom) << 16) | 1)};
  for (int axis = 0; axis < 2; ++axis) {
    // The record is packed: its measure is copied out before the engine reads it.
    const qxMeasure grid = axis == 0 ? qxMeasure{props.gridX.unit, props.gridX.value}
                                     : qxMeasure{props.gridY.unit, props.gridY.value};
    qxMeasure spacing{qxUnitInches, 0};
    qxConvertMeasure(&grid, qxUnitInches, 0, &spacing);
    // A spacing of nothing (or less) is one pixel, so that every step moves on.
    if (spacing.value <= 0) qxConvertMeasure(&onePixel, qxUnitInches, 0, &spacing);
    if (spacing.value <= 0) spacing.value = 1;
    qxMeasure backwards{};
    NegateOffset(spacing, backwards);
    const LONG low = axis == 0 ? client.left : client.top;
    const LONG high = axis == 0 ? client.right : client.bottom;
    // The lines are counted from the page's origin, so they move with the page. Each pixel is
    // computed from the exact measure, which keeps rounding from adding up.
    qxMeasure at{qxUnitInches, 0};
    LONG pixel = 0;
    PageToClient(axis, &pixel, &at);
    // Steps back past the edge, then forward to the first line inside. With the origin at pixel
    // 50, 20 pixels between lines and low at 0 it goes 50, 30, 10, -10 and returns to 10.
    while (pixel >= low) {
      qxAddMeasure(&at, &backwards, &at);
      PageToClient(axis, &pixel, &at);
    }
    while (pixel < low) {
      qxAddMeasure(&at, &spacing, &at);
      PageToClient(axis, &pixel, &at);
    }
    // A pixel the loop cannot meet, so that the first line is drawn.
    LONG drawn = low - 1;
    while (pixel < high) {
      // A line drawn twice looks as drawn once.
      if (pixel != drawn) {
        if (axis == 0) dc->PatBlt(pixel, client.top, 1, client.Height(), kPatternAnd);
        else dc->PatBlt(client.left, pixel, client.Width(), 1, kPatternAnd);
        drawn = pixel;
      }
      qxAddMeasure(&at, &spacing, &at);
      PageToClient(axis, &pixel, &at);
    }
  }
  // The brush must leave the DC before checker is destroyed at the end of the function.
  dc->SelectObject(oldBrush);
  dc->SetBkColor(oldBack);
  dc->SetTextColor(oldText);
}

// hostWindow must be a CWnd pointer turned into void*, as RedrawObject passes it. A window already
// destroyed has no handle and is skipped.
void CALLBACK bxCSlideEditView::InvalidateCallback(void* hostWindow, const RECT* rect, LONG erase) {
  if (auto* wnd = static_cast<CWnd*>(hostWindow); wnd != nullptr && wnd->m_hWnd != 0) wnd->InvalidateRect(rect, erase);
}

namespace {

void CALLBACK InvalidateErasing(void* hostWindow, const RECT* rect, LONG) {
  bxCSlideEditView::InvalidateCallback(hostWindow, rect, TRUE);
}

}  // namespace

// Has the engine report the object's areas through the callback, which invalidates them; the
// pixels follow with the next OnPaint.
LONG bxCSlideEditView::RedrawObject(qxObject* object, BOOL erase) {
  qxPaintRequest request{};
  request.mode = 1;
  // The cast to CWnd* comes before the one to void*, because the callback casts back to CWnd* and
  // not to this class.
  request.hostWindow = static_cast<CWnd*>(this);
  request.invalidate = erase ? &InvalidateErasing : &InvalidateCallback;
  GetPageRect(&request.pageRect);
  return qxPaintView(m_pViewPort, object, &request);
}
