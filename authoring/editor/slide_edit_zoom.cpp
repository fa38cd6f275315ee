// The slide editor's canvas: the page's size in pixels at the zoom, the
// page origin, fitting, centring, the scroll offsets and their bars,
// scrolling by code and the automatic scrolling of captured drags.
#include <platform/afx/controls.h>
#include <qnden50/objects.h>

#include <algorithm>
#include <cstdlib>

#include "app/qndapp.h"
#include "app/qnddoc.h"
#include "editor/slide_edit_view.h"
#include "editor/tool_host.h"
#include "notify/notifier.h"
#include "objects/measures.h"
#include "shell/qnd_tab_view.h"
#include "objects/walk_helpers.h"

namespace {

// Items that may lie far off the page and still play: sounds and MCI scripts.
constexpr DWORD kSoundItem = qxItemType(qxKindSound);
constexpr DWORD kMciItem = qxItemType(qxKindMCI);

// The pixel count of a measure at the zoom.
LONG ToPixels(const qxMeasure& measure, WORD zoom) {
  // The engine returns a screen measure with the pixel count in the low word, so the low 16 bits
  // are taken as a signed number: 0xFFF6 gives -10. Positions left of or above the page thus stay
  // negative, and the result lies within -32768 to 32767.
  qxMeasure pixels{qxUnitScreen, 0};
  qxConvertMeasure(&measure, qxUnitScreen, zoom, &pixels);
  return static_cast<SHORT>(pixels.value & 0xFFFF);
}

// Pixels at the zoom as inches.
qxMeasure ToInches(LONG pixels, WORD zoom) {
  // A screen measure carries its zoom in the high word and its pixels in the low one. The mask
  // keeps the sign bits of a negative count out of the zoom: -10 pixels at zoom 1000 pack as
  // 0x03E8FFF6.
  const qxMeasure screen{qxUnitScreen, static_cast<LONG>((static_cast<DWORD>(zoom) << 16) | (pixels & 0xFFFF))};
  qxMeasure inches{qxUnitInches, 0};
  qxConvertMeasure(&screen, qxUnitInches, 0, &inches);
  return inches;
}

// Looks at the low word only; 50 becomes 100 and 20000 becomes 10000. A zero would become 100 too,
// so SetZoomEx tests for the "fit" value before it clamps.
WORD ClampZoom(DWORD zoom) {
  return static_cast<WORD>(std::clamp<DWORD>(zoom & 0xFFFF, BX_ZOOM_MIN, BX_ZOOM_MAX));
}

void NotifyZoom(bxCSlideEditView* view, UINT flags) {
  if (bxCQndApp* app = qndGetApp())
    app->m_notifier.Notify(view, bxNotifyViewActivated, reinterpret_cast<DWORD_PTR>(view), flags);
}

// The first page of a walk over the presentation, or null.
qxObject* FirstPage(qxObject* presentation, LONG walkKind) {
  qxIterator walk{};
  walk.kind = walkKind;
  qxObject* page = nullptr;
  if (presentation == nullptr || qxGetFirst(presentation, &walk, &page) != qxOK) return nullptr;
  return page;
}

// The largest distance from the page's left edge, either way, of its sound
// and MCI items, in pixels at 100 %.
LONG FarthestPlayingItem(qxObject* page) {
  // Stays 0 when the page has no such item, and items whose geometry cannot be read are passed
  // over, so a failure only makes the page less wide.
  LONG farthest = 0;
  qxIterator walk{};
  walk.kind = qxWalkAllItems;
  qxObject* item = nullptr;
  for (LONG status = qxGetFirst(page, &walk, &item); status == qxOK && item != nullptr;
       status = qxGetNext(&walk, &item)) {
    const DWORD type = TypeCodeOf(item);
    if (type != kSoundItem && type != kMciItem) continue;
    qxGeometryAttrs geometry{};
    geometry.all = 1;
    if (qxGetObjectGeometry(item, &geometry) != qxOK) continue;
    farthest = std::max(farthest, std::abs(ToPixels(geometry.frame[0], 1000)));
  }
  return farthest;
}

}  // namespace

// The outputs are written only on success; after FALSE they hold what the caller put there.
BOOL bxCSlideEditView::GetPageSize(qxMeasure* width, qxMeasure* height) {
  qxObject* page = GetCurrentPage();
  if (page == nullptr) return FALSE;
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(page, &geometry) != qxOK) return FALSE;
  *width = geometry.frame[2];
  *height = geometry.frame[3];
  return TRUE;
}

BOOL bxCSlideEditView::GetPageExtent(LONG* width, LONG* height, WORD zoom, BOOL widen) {
  qxObject* page = GetCurrentPage();
  if (page == nullptr) {
    bxCQndDoc* doc = GetQndDoc();
    page = FirstPage(doc != nullptr ? doc->GetPresentation() : nullptr, GetPageWalkMode());
  }
  if (page == nullptr) return FALSE;
  qxGeometryAttrs geometry{};
  geometry.all = 1;
  if (qxGetObjectGeometry(page, &geometry) != qxOK) return FALSE;
  *width = ToPixels(geometry.frame[2], zoom);
  *height = ToPixels(geometry.frame[3], zoom);
  // The distance is doubled because the page stays centred, so the room gained on one side is
  // needed on the other as well: a page 960 pixels wide with a sound at -200 counts as 1360. The
  // distance is measured at zoom 1000, hence the test for that zoom.
  if (widen && zoom == 1000) *width += 2 * FarthestPlayingItem(page);
  return TRUE;
}

WORD bxCSlideEditView::GetFitZoom() {
  CRect client;
  GetClientRect(&client);
  // Leaves a margin of 8 pixels on each side of the fitted page.
  client.DeflateRect(8, 8);
  LONG width = 0, height = 0;
  // Without a usable page size the present zoom is the answer, which makes an unforced SetZoomEx
  // leave the geometry alone.
  if (!GetPageExtent(&width, &height, 1000, TRUE) || width <= 0 || height <= 0) return m_nZoom;
  // The extent was taken at zoom 1000, so the ratio is directly the zoom per mille. With 800 by
  // 600 pixels of room and a page of 960 by 720 both axes give 833; otherwise the smaller one wins
  // so that the whole page shows.
  const LONG across = MulDiv(client.Width(), 1000, width);
  const LONG down = MulDiv(client.Height(), 1000, height);
  return static_cast<WORD>(std::clamp<LONG>(std::min(across, down), BX_ZOOM_MIN, BX_ZOOM_MAX));
}

LONG bxCSlideEditView::SetZoom(WORD perMille) { return SetZoomEx(perMille, 0, FALSE); }

LONG bxCSlideEditView::SetZoomEx(DWORD zoom, int mode, BOOL force) {
  if (mode == 2) return 0;
  if (mode == 0) {
    // The setting is kept as asked, before clamping, so that 0 is remembered as "fit" and not as
    // the zoom the fit happened to give.
    m_nZoomSetting = static_cast<WORD>(zoom);
    m_bFitUntouched = FALSE;
  }
  // FitToWindow comes back here in mode 1 with a zoom that is not 0, so the two call each other
  // only once and the stored setting survives.
  if ((zoom & 0xFFFF) == 0) return FitToWindow();
  const WORD clamped = ClampZoom(zoom);
  if (force || clamped != m_nZoom) {
    CRect client;
    GetClientRect(&client);
    // Both comparisons need the canvas of the old zoom and must come before the page size is
    // replaced below.
    const BOOL narrowBefore = GetCanvasWidth() < client.Width();
    const BOOL lowBefore = GetCanvasHeight() < client.Height();
    qxMeasure width{}, height{};
    // Fails before the geometry is touched: the page size, the origin and the scroll offsets still
    // match the old zoom.
    if (!GetPageSize(&width, &height)) return 0;
    m_nPageWidth = ToPixels(width, clamped);
    m_nPageHeight = ToPixels(height, clamped);
    // Sets the origin for the new page size and may zero the offsets, so it has to run before the
    // offsets are read into the scroll array.
    CenterPage();

    // The point that stays in the middle of the window: the selection's
    // centre, else the canvas point under the client's centre.
    qxGeometryAttrs selection{};
    selection.all = 1;
    const BOOL selected = m_pItemSelection != nullptr && !HasNoMembers(m_pItemSelection) &&
                          qxGetObjectGeometry(m_pItemSelection, &selection) == qxOK;
    const LONG clientExtent[2] = {client.Width(), client.Height()};
    const BOOL smallerBefore[2] = {narrowBefore, lowBefore};
    const LONG canvas[2] = {GetCanvasWidth(), GetCanvasHeight()};
    const LONG scroll[2] = {m_nScrollX, m_nScrollY};
    for (int axis = 0; axis < 2; ++axis) {
      // An axis that had room to spare, or that stands at offset 0, has no position worth keeping
      // and is centred.
      if (smallerBefore[axis] || scroll[axis] == 0) {
        CenterScroll(axis == 0, axis == 1);
        continue;
      }
      qxMeasure anchor{};
      if (selected) {
        // Canvas positions start half a page before the page's edge, so half the page is added to
        // the item's position and half its size. On a page 10 inches wide, an item at 2 inches and
        // 1 inch wide has its centre at 5 + 2 + 0.5 = 7.5 inches.
        const qxMeasure pageExtent = axis == 0 ? width : height;
        qxMeasure half{}, sum{}, halfSize{};
        DivideMeasure(pageExtent, half, 2);
        qxAddMeasure(&half, &selection.frame[axis], &sum);
        DivideMeasure(selection.bounds[axis + 2], halfSize, 2);
        qxAddMeasure(&sum, &halfSize, &anchor);
      } else {
        // The offsets still belong to the old zoom, so the conversion uses m_nZoom, which must not
        // change before the loop ends. With a client width of 800 and an offset of -600 the middle
        // shows canvas pixel 1000; going from zoom 1000 to 2000 that point moves to pixel 2000 and
        // the new offset is -(2000 - 400) = -1600.
        anchor = ToInches(clientExtent[axis] / 2 - scroll[axis], m_nZoom);
      }
      if (canvas[axis] <= clientExtent[axis]) {
        CenterScroll(axis == 0, axis == 1);
        continue;
      }
      const LONG at = ToPixels(anchor, clamped);
      // An anchor nearer to the canvas's start than half the window gives 0, so no empty strip
      // opens before the canvas.
      const LONG offset = at >= clientExtent[axis] / 2 ? -(at - clientExtent[axis] / 2) : 0;
      if (axis == 0) SetScrollX(offset);
      else SetScrollY(offset);
    }
    m_nZoom = clamped;
    // The offset setters above passed the old zoom to the rulers, so they are updated again with
    // the new one.
    UpdateRulers();
    // A hidden view has its geometry ready by now; the bars, painting, in-place editor and tool
    // are left alone.
    if (!IsActiveTab()) return 1;
    UpdateScrollBars(FALSE);
    Invalidate(TRUE);
    FollowEditedObject();
    RestoreTool();
  }
  // Sent even when the zoom did not change.
  if (IsActiveTab()) NotifyZoom(this, 0);
  return 1;
}

LONG bxCSlideEditView::FitToWindow() {
  // Mode 1 leaves the stored zoom setting as it is.
  const LONG done = SetZoomEx(GetFitZoom(), 1, FALSE);
  if (done && IsActiveTab()) {
    // SetZoomEx does nothing to the offsets when the zoom is already the fitting one, so a page
    // scrolled away is brought back here.
    CenterScroll(TRUE, TRUE);
    Invalidate(TRUE);
    NotifyZoom(this, bxNotifyAtOnce);
  }
  return done;
}

BOOL bxCSlideEditView::CenterPage() {
  CRect client;
  GetClientRect(&client);
  BOOL fits = FALSE;
  const LONG acrossRoom = (client.Width() - m_nPageWidth) / 2;
  // True when the client is wider than the page with its half page of pasteboard on each side. A
  // 400-pixel page in a client of 1000 has 300 > 200, so the origin is 300 and nothing scrolls. A
  // 600-pixel page has 200, not above 300, so its origin is 300, half the page, and the offset
  // stays for the caller to set.
  if (acrossRoom > m_nPageWidth / 2) {
    m_nOriginX = acrossRoom;
    SetScrollX(0);
    fits = TRUE;
  } else {
    m_nOriginX = m_nPageWidth / 2;
  }
  const LONG downRoom = (client.Height() - m_nPageHeight) / 2;
  if (downRoom > m_nPageHeight / 2) {
    m_nOriginY = downRoom;
    SetScrollY(0);
  } else {
    m_nOriginY = m_nPageHeight / 2;
  }
  return fits;
}

// Relies on the origin and page size being up to date, so CenterPage comes first after a size
// change. For a 600-pixel page with origin 300 in a client of 1000 the offset is 500 - 300 - 300 =
// -100.
void bxCSlideEditView::CenterScroll(BOOL horizontal, BOOL vertical) {
  CRect client;
  GetClientRect(&client);
  if (horizontal) SetScrollX(client.Width() / 2 - m_nOriginX - m_nPageWidth / 2);
  if (vertical) SetScrollY(client.Height() / 2 - m_nOriginY - m_nPageHeight / 2);
  if (IsActiveTab()) UpdateScrollBars(FALSE);
}

// Takes the offset as given: keeping it in range, moving the bar and repainting are the caller's
// work.
void bxCSlideEditView::SetScrollX(LONG offset) {
  m_nScrollX = offset;
  UpdateRulers();
}

void bxCSlideEditView::SetScrollY(LONG offset) {
  m_nScrollY = offset;
  UpdateRulers();
}

void bxCSlideEditView::UpdateRulers() {
  auto* tabs = m_hWnd ? dynamic_cast<bxCQndTabView*>(GetParent()) : nullptr;
  // The rulers belong to the tabbed view, so a view that is not shown must not change them.
  if (!tabs || !IsActiveTab()) return;
  for (int orientation = 0; orientation < 2; ++orientation) {
    bxCTabRuler* ruler = tabs->GetRuler(orientation);
    if (!ruler || !ruler->GetWnd()->m_hWnd) continue;
    // The page's corner in the ruler's own client pixels.
    POINT corner{m_nOriginX + m_nScrollX, m_nOriginY + m_nScrollY};
    ::MapWindowPoints(m_hWnd, ruler->GetWnd()->m_hWnd, &corner, 1);
    ruler->SetZoom(m_nZoom);
    ruler->SetScrollPos(static_cast<int>(orientation == 0 ? corner.x : corner.y));
  }
}

// The scroll offset is already in the page rectangle, so the result is valid only until the next
// scroll or zoom.
void bxCSlideEditView::PageToClient(int axis, LONG* pixel, const qxMeasure* measure) {
  RECT page{};
  GetPageRect(&page);
  *pixel = ToPixels(*measure, m_nZoom) + (axis == 0 ? page.left : page.top);
}

// The inverse of PageToClient, at the same zoom. As pixels are whole numbers, a measure sent
// through both may come back slightly changed.
void bxCSlideEditView::ClientToPage(int axis, LONG pixel, qxMeasure* measure) {
  RECT page{};
  GetPageRect(&page);
  *measure = ToInches(pixel - (axis == 0 ? page.left : page.top), m_nZoom);
}

BOOL bxCSlideEditView::GetPageRect(RECT* rect) {
  // Computed from the stored geometry without asking the engine, so it shows a page of another
  // size only after that size has been stored.
  const LONG left = m_nOriginX + m_nScrollX, top = m_nOriginY + m_nScrollY;
  *rect = RECT{left, top, left + m_nPageWidth, top + m_nPageHeight};
  return TRUE;
}

// Scroll bars.

void bxCSlideEditView::UpdateScrollBars(BOOL keep) {
  UpdateScrollBar(0, keep);
  UpdateScrollBar(1, keep);
}

void bxCSlideEditView::UpdateScrollBar(int bar, BOOL keep) {
  CScrollBar* control = GetScrollBarCtrl(bar == 0 ? SB_HORZ : SB_VERT);
  if (control == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const LONG clientExtent = bar == 0 ? client.Width() : client.Height();
  const LONG excess = (bar == 0 ? GetCanvasWidth() : GetCanvasHeight()) - clientExtent;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  if (excess > 0) {
    // The bar counts up from 0 while the offset goes down from 0, hence the change of sign here
    // and in ScrollAxes.
    LONG position = -(bar == 0 ? m_nScrollX : m_nScrollY);
    // After the canvas shrinks or the window grows, the old position may lie past the end: with an
    // excess of 300 and the bar at 500, the offset becomes -300.
    if (keep && excess < control->GetScrollPos()) {
      position = excess;
      if (bar == 0) SetScrollX(-excess);
      else SetScrollY(-excess);
    }
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    // Windows limits the position to nMax - nPage + 1. A canvas of 2000 in a client of 800 has an
    // excess of 1200, a maximum of 2000 and so a last position of 1201, the excess + 1 that
    // ScrollAxes also allows.
    info.nMax = excess + clientExtent;
    info.nPage = static_cast<UINT>(clientExtent);
    info.nPos = position;
  } else {
    // The range stays 0 to 0, which disables the bar without hiding it and makes Scrolls refuse
    // the axis, so a centred canvas cannot be pushed aside.
    info.fMask = SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
  }
  control->SetScrollInfo(&info, TRUE);
  control->EnableScrollBar(excess > 0 ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

namespace {

// A bar that can scroll: enabled, with a range.
BOOL Scrolls(CScrollBar* bar) {
  if (bar == nullptr || !bar->IsWindowEnabled()) return FALSE;
  int low = 0, high = 0;
  bar->GetScrollRange(&low, &high);
  return high > low;
}

}  // namespace

void bxCSlideEditView::ScrollAxes(const int codes[2], const int positions[2], CScrollBar* const bars[2]) {
  CRect client;
  GetClientRect(&client);
  LONG moved[2] = {0, 0};
  for (int axis = 0; axis < 2; ++axis) {
    if (codes[axis] == -1 || !Scrolls(bars[axis])) continue;
    const LONG clientExtent = axis == 0 ? client.Width() : client.Height();
    const LONG excess = (axis == 0 ? GetCanvasWidth() : GetCanvasHeight()) - clientExtent;
    // A line step is an eighth of the window, 100 pixels in a client of 800; a page step is the
    // whole window.
    const LONG step = clientExtent / 8;
    LONG p = bars[axis]->GetScrollPos();
    switch (codes[axis]) {
      case SB_THUMBPOSITION:
      case SB_THUMBTRACK: p = positions[axis]; break;
      case SB_LINEUP: p = std::max<LONG>(p - step, 0); break;
      case SB_TOP: p = 0; break;
      case SB_LINEDOWN: p = std::min(p + step, excess + 1); break;
      case SB_PAGEUP: p = std::max<LONG>(p - clientExtent, 0); break;
      case SB_PAGEDOWN: p = std::min(p + clientExtent, excess + 1); break;
      case SB_BOTTOM: p = excess; break;
      default: break;
    }
    bars[axis]->SetScrollPos(p, TRUE);
    const LONG before = axis == 0 ? m_nScrollX : m_nScrollY;
    if (axis == 0) SetScrollX(-p);
    else SetScrollY(-p);
    // The distance the picture moves, negative to the left or up: from position 200 to 300 the
    // offset goes from -200 to -300, and the picture moves by -100.
    moved[axis] = -p - before;
  }
  if (moved[0] == 0 && moved[1] == 0) return;
  m_bFitUntouched = FALSE;
  // The tool host is called before the pixels move and again afterwards. UpdateWindow paints the
  // uncovered strip in between, so the second call finds the window fully drawn.
  if (m_pToolHost) m_pToolHost->OnScroll(moved[0], moved[1], TRUE);
  ::ScrollWindow(m_hWnd, moved[0], moved[1], nullptr, nullptr);
  UpdateWindow();
  if (m_pToolHost) m_pToolHost->OnScroll(moved[0], moved[1], FALSE);
}

void bxCSlideEditView::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // The code -1 leaves the other axis still.
  const int codes[2] = {static_cast<int>(code), -1};
  const int positions[2] = {static_cast<int>(position), 0};
  CScrollBar* const bars[2] = {bar != nullptr ? bar : GetScrollBarCtrl(SB_HORZ), GetScrollBarCtrl(SB_VERT)};
  ScrollAxes(codes, positions, bars);
}

void bxCSlideEditView::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  const int codes[2] = {-1, static_cast<int>(code)};
  const int positions[2] = {0, static_cast<int>(position)};
  CScrollBar* const bars[2] = {GetScrollBarCtrl(SB_HORZ), bar != nullptr ? bar : GetScrollBarCtrl(SB_VERT)};
  ScrollAxes(codes, positions, bars);
}

// Automatic scrolling.

void bxCSlideEditView::CheckAutoScroll(POINT* point) {
  DWORD state = 0;
  if (::GetCapture() == m_hWnd) {
    // A capture taken without the captured bit in the state is not a drag to scroll for, and the
    // point is left alone.
    if ((m_dwAutoScroll & BX_AUTOSCROLL_CAPTURED) == 0) return;
    state = BX_AUTOSCROLL_CAPTURED;
    // A drag the hub takes out of the window goes where the pointer goes.
    if (m_pToolHost->GetHubClient()->IsDragging()) {
      // With only the captured bit set the timer keeps running, but its ticks scroll nothing.
      SetAutoScroll(state);
      return;
    }
    CRect client;
    GetClientRect(&client);
    if (point->x < client.left) {
      point->x = client.left;
      state |= BX_AUTOSCROLL_LEFT;
    } else if (point->x >= client.right) {
      // The right and bottom edges lie outside the client, so the point goes one pixel inside: in
      // a client 800 wide, x = 820 becomes 799. Past a corner both axes get a bit and scroll
      // together.
      point->x = client.right - 1;
      state |= BX_AUTOSCROLL_RIGHT;
    }
    if (point->y < client.top) {
      point->y = client.top;
      state |= BX_AUTOSCROLL_ABOVE;
    } else if (point->y >= client.bottom) {
      point->y = client.bottom - 1;
      state |= BX_AUTOSCROLL_BELOW;
    }
  }
  SetAutoScroll(state);
}

void bxCSlideEditView::SetAutoScroll(DWORD state) {
  if (state == 0) {
    if (m_bTimerRunning) KillTimer(BX_AUTOSCROLL_TIMER);
    m_bTimerRunning = FALSE;
    m_dwAutoScroll = 0;
    return;
  }
  // A running timer is not set again, since that would restart its period and steady mouse moves
  // could hold off every tick. If SetTimer fails the flag stays FALSE and the next call tries
  // again.
  if (!m_bTimerRunning) m_bTimerRunning = SetTimer(BX_AUTOSCROLL_TIMER, BX_AUTOSCROLL_PERIOD, nullptr) != 0;
  m_dwAutoScroll = state;
}

void bxCSlideEditView::OnTimer(UINT_PTR id) {
  if (id != BX_AUTOSCROLL_TIMER) {
    Default();
    return;
  }
  // A tick that was already under way when the scrolling ended; the state is only tidied up.
  if (m_dwAutoScroll == 0) {
    SetAutoScroll(0);
    return;
  }
  if (m_dwAutoScroll == BX_AUTOSCROLL_CAPTURED) return;
  // Each tick scrolls one line step on every axis that has a direction bit, through the same path
  // as the scroll bars, so the limits and the calls to the tool host apply here too.
  const int codes[2] = {
      (m_dwAutoScroll & BX_AUTOSCROLL_LEFT) ? SB_LINEUP : (m_dwAutoScroll & BX_AUTOSCROLL_RIGHT) ? SB_LINEDOWN : -1,
      (m_dwAutoScroll & BX_AUTOSCROLL_ABOVE) ? SB_LINEUP : (m_dwAutoScroll & BX_AUTOSCROLL_BELOW) ? SB_LINEDOWN : -1};
  const int positions[2] = {0, 0};
  CScrollBar* const bars[2] = {GetScrollBarCtrl(SB_HORZ), GetScrollBarCtrl(SB_VERT)};
  ScrollAxes(codes, positions, bars);
}
