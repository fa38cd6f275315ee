// Rectangle utilities. A rectangle holds the pixels from left/top up to,
// not including, right/bottom; it is empty when it holds none.
#pragma once

#include <platform/types.h>

extern "C" {

PLATFORM_API BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom);
PLATFORM_API BOOL SetRectEmpty(LPRECT rect);
PLATFORM_API BOOL CopyRect(LPRECT dest, const RECT* src);
PLATFORM_API BOOL OffsetRect(LPRECT rect, int dx, int dy);
PLATFORM_API BOOL InflateRect(LPRECT rect, int dx, int dy);
// Empty results are stored as all zeros and return FALSE.
PLATFORM_API BOOL IntersectRect(LPRECT dest, const RECT* a, const RECT* b);
PLATFORM_API BOOL UnionRect(LPRECT dest, const RECT* a, const RECT* b);
// a less b when b takes a whole side off a; otherwise a unchanged.
PLATFORM_API BOOL SubtractRect(LPRECT dest, const RECT* a, const RECT* b);
PLATFORM_API BOOL PtInRect(const RECT* rect, POINT point);
PLATFORM_API BOOL IsRectEmpty(const RECT* rect);
PLATFORM_API BOOL EqualRect(const RECT* a, const RECT* b);

}  // extern "C"
