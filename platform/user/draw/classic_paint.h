// Small painting steps the classic controls are drawn with: solid fills,
// single pixels and the checker dither, in logical coordinates of a DC.
#pragma once

#include <platform/gdi/records.h>

namespace platform::user::classic {

// A system colour (COLOR_* index).
COLORREF Sys(int index);
void Fill(HDC hdc, const RECT& rect, COLORREF color);
void Dot(HDC hdc, int x, int y, COLORREF color);
// Pixels whose x + y is even take `even`, the others `odd`.
void FillChecker(HDC hdc, const RECT& rect, COLORREF even, COLORREF odd);

}  // namespace platform::user::classic
