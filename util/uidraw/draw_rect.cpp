// Drawing on a rectangle: XOR lines and outlines, 3-D edges, bitmap parts.
#include <qndul50/drawutils.h>
#include <qndul50/offscreen.h>

#include <platform/afx/exception.h>
#include <platform/user/draw_utils.h>

namespace {

// Selects a pen and a drawing mode for one drawing, and restores both.
class XorPen {
 public:
  XorPen(HDC dc, int style, COLORREF color)
      : dc_(dc), pen_(CreatePen(style, 1, color)), oldPen_(SelectObject(dc, pen_)), oldMode_(SetROP2(dc, R2_XORPEN)) {}
  ~XorPen() {
    SetROP2(dc_, oldMode_);
    SelectObject(dc_, oldPen_);
    DeleteObject(pen_);
  }
  XorPen(const XorPen&) = delete;
  XorPen& operator=(const XorPen&) = delete;

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ oldPen_;
  int oldMode_;
};

void DrawEdgeOf(CRect& rect, CDC* dc, UINT edge, BOOL adjust) {
  CRect drawn = rect;
  dc->DrawEdge(&drawn, edge, BF_RECT | (adjust ? BF_ADJUST : 0));
  if (adjust) rect = drawn;
}

}  // namespace

void bxCRect::DrawXorLine(CDC* dc) const {
  XorPen pen(dc->m_hDC, PS_DOT, RGB(0, 0, 0));
  MoveToEx(dc->m_hDC, left, top, nullptr);
  LineTo(dc->m_hDC, right, bottom);
}

void bxCRect::DrawEtchedEdge(CDC* dc, BOOL adjust) { DrawEdgeOf(*this, dc, EDGE_ETCHED, adjust); }

void bxCRect::DrawSunkenEdge(CDC* dc, BOOL adjust, BOOL thin) {
  DrawEdgeOf(*this, dc, thin ? BDR_SUNKENOUTER : EDGE_SUNKEN, adjust);
}

void bxCRect::DrawRaisedEdge(CDC* dc, BOOL adjust, BOOL thin) {
  DrawEdgeOf(*this, dc, thin ? BDR_RAISEDOUTER : EDGE_RAISED, adjust);
}

BOOL bxCBitmapRect::Blt(CDC* dc, int x, int y, DWORD rop) {
  if (!dc || !m_bitmap) return FALSE;
  try {
    bxCMemDC source(dc, m_bitmap);
    return dc->BitBlt(x, y, Width(), Height(), &source, left, top, rop);
  } catch (const CException&) {
    return FALSE;
  }
}

extern "C" void bxDrawXorRect(HDC dc, int left, int top, int right, int bottom) {
  XorPen pen(dc, PS_SOLID, RGB(255, 255, 255));
  MoveToEx(dc, left, top, nullptr);
  LineTo(dc, right, top);
  LineTo(dc, right, bottom);
  LineTo(dc, left, bottom);
  LineTo(dc, left, top);
}
