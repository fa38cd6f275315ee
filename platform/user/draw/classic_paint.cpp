// Fills through FillRect in the DC's own brush colour (a temporary solid
// brush for recordings), so that the DC's mapping, clipping and metafile
// recording apply as to any caller.
#include "user/draw/classic_paint.h"

#include <platform/gdi/draw.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/blits.h>
#include <platform/gdi/device_context.h>
#include <platform/user/metrics.h>

namespace platform::user::classic {

COLORREF Sys(int index) { return GetSysColor(index); }

void Fill(HDC hdc, const RECT& rect, COLORREF color) {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return;
  const DWORD kind = GetObjectType(hdc);
  if (kind == OBJ_METADC || kind == OBJ_ENHMETADC) {
    // A recording keeps a brush of the colour itself.
    const HBRUSH brush = CreateSolidBrush(color);
    FillRect(hdc, &rect, brush);
    DeleteObject(brush);
    return;
  }
  // The DC's own brush colour: the many short lines of edges and frames make
  // no brush each.
  const COLORREF previous = SetDCBrushColor(hdc, color);
  FillRect(hdc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  SetDCBrushColor(hdc, previous);
}

void Dot(HDC hdc, int x, int y, COLORREF color) { SetPixelV(hdc, x, y, color); }

void FillChecker(HDC hdc, const RECT& rect, COLORREF even, COLORREF odd) {
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) Dot(hdc, x, y, ((x + y) & 1) == 0 ? even : odd);
}

}  // namespace platform::user::classic
