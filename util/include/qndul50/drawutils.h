// Small drawing helpers of the controls: edges and XOR lines on a
// rectangle, bitmap parts, the checkerboard brush, bitmap resources as
// packed DIBs and the arrow glyph of drop-down buttons.
#pragma once

#include <platform/afx/dc.h>
#include <platform/memory.h>
#include <qndul50/export.h>

class QNDUL_API bxCRect : public CRect {
 public:
  using CRect::CRect;
  bxCRect() = default;
  bxCRect(const RECT& rect) : CRect(rect) {}

  // A dotted black line from the top-left to the bottom-right corner,
  // XORed; a second call takes it away.
  void DrawXorLine(CDC* dc) const;
  // Edges on all four sides; `adjust` shrinks the rectangle to their inside.
  void DrawEtchedEdge(CDC* dc, BOOL adjust);
  // `thin` draws only the outer line.
  void DrawSunkenEdge(CDC* dc, BOOL adjust, BOOL thin);
  void DrawRaisedEdge(CDC* dc, BOOL adjust, BOOL thin);
};

// A part of a bitmap the rectangle does not own.
class QNDUL_API bxCBitmapRect : public CRect {
 public:
  bxCBitmapRect() = default;
  bxCBitmapRect(CBitmap* bitmap, const RECT& part) : CRect(part), m_bitmap(bitmap) {}

  // Copies the part to (x, y) of `dc`; FALSE when that fails.
  BOOL Blt(CDC* dc, int x, int y, DWORD rop);

  CBitmap* m_bitmap = nullptr;
};

// Makes `brush` an 8-by-8 checkerboard pattern; FALSE when it cannot.
QNDUL_API BOOL bxCreateCheckerBrush(CBrush* brush);

// bxDrawArrow directions.
#define BXARROW_UP 1
#define BXARROW_DOWN 2
#define BXARROW_LEFT 3
#define BXARROW_RIGHT 4

extern "C" {

// The outline, one white pixel wide, XORed.
QNDUL_API void bxDrawXorRect(HDC dc, int left, int top, int right, int bottom);
// A copy of a bitmap resource's packed DIB (found through the resource
// chain) in a new movable global block; 0 when missing, empty or out of
// memory.
QNDUL_API HGLOBAL bxLoadDibResource(LPCSTR resourceName);
// A solid triangle pointing in `direction`, fitted to the rectangle; colour
// 0xFFFFFFFF is the button text colour. FALSE for a null DC or an unknown
// direction.
QNDUL_API BOOL bxDrawArrow(HDC dc, const RECT* rect, int direction, COLORREF color);

}  // extern "C"
