// ScrollWindow and ScrollWindowEx: move the pixels, carry the update region
// along, and invalidate what was uncovered; ScrollDC moves a DC's pixels.
#include "gdi/region_handle.h"
#include "user/window.h"
#include "user/window_dc.h"

#include <platform/core.h>
#include <platform/gdi.h>
#include <platform/user/paint.h>
#include <platform/user/window_pos.h>

using namespace platform::user;
using platform::gdi::Region;

extern "C" {

int ScrollWindowEx(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect,
                   UINT flags) {
  Window* w = WindowOf(hwnd);
  if (!w) return ERROR;
  const RECT client{0, 0, Width(w->client), Height(w->client)};
  RECT area = scroll ? *scroll : client;
  IntersectRect(&area, &area, &client);
  RECT limit = clip ? *clip : client;
  IntersectRect(&limit, &limit, &client);
  RECT source = area;
  IntersectRect(&source, &source, &limit);
  RECT moved = source;
  OffsetRect(&moved, dx, dy);
  IntersectRect(&moved, &moved, &limit);
  IntersectRect(&moved, &moved, &area);

  if (!IsRectEmpty(&moved)) {
    HDC hdc = MakeWindowDC(hwnd, 0, nullptr);
    BitBlt(hdc, moved.left, moved.top, Width(moved), Height(moved), hdc, moved.left - dx, moved.top - dy, SRCCOPY);
    ReleaseDC(hwnd, hdc);
  }
  // Pending updates inside the scrolled area move with the pixels.
  std::unique_lock paint_state(PaintStateLock());
  Region inside = Region::Combine(w->update, Region(area), RGN_AND);
  if (!inside.empty()) {
    Region shifted = inside;
    shifted.offset(dx, dy);
    shifted = Region::Combine(shifted, Region(limit), RGN_AND);
    w->update = Region::Combine(Region::Combine(w->update, inside, RGN_DIFF), shifted, RGN_OR);
  }
  paint_state.unlock();
  Region uncovered = Region::Combine(Region::Combine(Region(area), Region(limit), RGN_AND), Region(moved), RGN_DIFF);
  if (flags & SW_SCROLLCHILDREN) {
    const std::vector<HWND> children = w->children;
    for (HWND child : children) {
      Window* c = Windows().get(child);
      RECT overlap;
      if (c && IntersectRect(&overlap, &c->rect, &area))
        SetWindowPos(child, 0, c->rect.left + dx, c->rect.top + dy, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }
  if (Region* out = update ? platform::gdi::RegionOfHandle(update) : nullptr) *out = uncovered;
  if (updateRect) *updateRect = uncovered.empty() ? RECT{0, 0, 0, 0} : uncovered.bounds();
  if ((flags & SW_INVALIDATE) && !uncovered.empty()) {
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    if (Region* r = platform::gdi::RegionOfHandle(region)) *r = uncovered;
    RedrawWindow(hwnd, nullptr, region,
                 RDW_INVALIDATE | ((flags & SW_ERASE) ? RDW_ERASE : 0) | ((flags & SW_SCROLLCHILDREN) ? RDW_ALLCHILDREN : 0));
    DeleteObject(region);
  }
  return uncovered.complexity();
}

BOOL ScrollWindow(HWND hwnd, int dx, int dy, const RECT* scroll, const RECT* clip) {
  const UINT flags = SW_INVALIDATE | SW_ERASE | (scroll ? 0 : SW_SCROLLCHILDREN);
  return ScrollWindowEx(hwnd, dx, dy, scroll, clip, 0, nullptr, flags) != ERROR;
}

BOOL ScrollDC(HDC hdc, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, LPRECT updateRect) {
  RECT box{};
  if (GetClipBox(hdc, &box) == ERROR) return FALSE;
  const RECT area = scroll ? *scroll : box;
  const RECT limit = clip ? *clip : box;
  RECT moved = area;
  OffsetRect(&moved, dx, dy);
  IntersectRect(&moved, &moved, &limit);
  if (!IsRectEmpty(&moved) &&
      !BitBlt(hdc, moved.left, moved.top, Width(moved), Height(moved), hdc, moved.left - dx, moved.top - dy, SRCCOPY))
    return FALSE;
  Region uncovered = Region::Combine(Region::Combine(Region(area), Region(limit), RGN_AND), Region(moved), RGN_DIFF);
  if (Region* out = update ? platform::gdi::RegionOfHandle(update) : nullptr) *out = uncovered;
  if (updateRect) *updateRect = uncovered.empty() ? RECT{0, 0, 0, 0} : uncovered.bounds();
  return TRUE;
}

}  // extern "C"
