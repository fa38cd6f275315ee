// CDC's attribute, coordinate, clipping, drawing and text members: each is
// the flat call on the DC it holds.
#include <platform/afx/dc.h>

#include <cstdlib>

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }
COLORREF CDC::GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }
COLORREF CDC::GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
int CDC::GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
int CDC::SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
int CDC::GetROP2() const { return ::GetROP2(m_hAttribDC); }
int CDC::SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
int CDC::SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
UINT CDC::SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
CPoint CDC::SetBrushOrg(int x, int y) {
  CPoint previous;
  ::SetBrushOrgEx(m_hDC, x, y, &previous);
  return previous;
}
COLORREF CDC::GetNearestColor(COLORREF color) const { return ::GetNearestColor(m_hAttribDC, color); }

int CDC::SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
int CDC::GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
CPoint CDC::SetWindowOrg(int x, int y) {
  CPoint previous;
  ::SetWindowOrgEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::GetWindowOrg() const {
  CPoint origin;
  ::GetWindowOrgEx(m_hAttribDC, &origin);
  return origin;
}
CPoint CDC::OffsetWindowOrg(int dx, int dy) {
  CPoint previous;
  ::OffsetWindowOrgEx(m_hDC, dx, dy, &previous);
  return previous;
}
CPoint CDC::SetViewportOrg(int x, int y) {
  CPoint previous;
  ::SetViewportOrgEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::GetViewportOrg() const {
  CPoint origin;
  ::GetViewportOrgEx(m_hAttribDC, &origin);
  return origin;
}
CPoint CDC::OffsetViewportOrg(int dx, int dy) {
  CPoint previous;
  ::OffsetViewportOrgEx(m_hDC, dx, dy, &previous);
  return previous;
}
CSize CDC::SetWindowExt(int cx, int cy) {
  CSize previous;
  ::SetWindowExtEx(m_hDC, cx, cy, &previous);
  return previous;
}
CSize CDC::GetWindowExt() const {
  CSize extent;
  ::GetWindowExtEx(m_hAttribDC, &extent);
  return extent;
}
CSize CDC::SetViewportExt(int cx, int cy) {
  CSize previous;
  ::SetViewportExtEx(m_hDC, cx, cy, &previous);
  return previous;
}
CSize CDC::GetViewportExt() const {
  CSize extent;
  ::GetViewportExtEx(m_hAttribDC, &extent);
  return extent;
}
void CDC::LPtoDP(LPPOINT points, int count) const { ::LPtoDP(m_hAttribDC, points, count); }
void CDC::DPtoLP(LPPOINT points, int count) const { ::DPtoLP(m_hAttribDC, points, count); }
// A size converts as the vector between two converted points, kept positive.
void CDC::LPtoDP(LPSIZE size) const {
  POINT points[2] = {{0, 0}, {size->cx, size->cy}};
  LPtoDP(points, 2);
  size->cx = std::abs(points[1].x - points[0].x);
  size->cy = std::abs(points[1].y - points[0].y);
}
void CDC::DPtoLP(LPSIZE size) const {
  POINT points[2] = {{0, 0}, {size->cx, size->cy}};
  DPtoLP(points, 2);
  size->cx = std::abs(points[1].x - points[0].x);
  size->cy = std::abs(points[1].y - points[0].y);
}

int CDC::GetClipBox(LPRECT rect) const { return ::GetClipBox(m_hDC, rect); }
int CDC::SelectClipRgn(CRgn* region) { return ::SelectClipRgn(m_hDC, region ? region->m_hObject : 0); }
int CDC::SelectClipRgn(CRgn* region, int mode) {
  return ::ExtSelectClipRgn(m_hDC, region ? region->m_hObject : 0, mode);
}
int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}
int CDC::ExcludeClipRect(int left, int top, int right, int bottom) {
  return ::ExcludeClipRect(m_hDC, left, top, right, bottom);
}
int CDC::OffsetClipRgn(int dx, int dy) { return ::OffsetClipRgn(m_hDC, dx, dy); }
BOOL CDC::PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
BOOL CDC::RectVisible(LPCRECT rect) const { return ::RectVisible(m_hDC, rect); }

CPoint CDC::MoveTo(int x, int y) {
  CPoint previous;
  ::MoveToEx(m_hDC, x, y, &previous);
  return previous;
}
CPoint CDC::GetCurrentPosition() const {
  CPoint position;
  ::GetCurrentPositionEx(m_hAttribDC, &position);
  return position;
}
BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
BOOL CDC::Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
BOOL CDC::Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
BOOL CDC::PolyPolygon(const POINT* points, const INT* counts, int polygons) {
  return ::PolyPolygon(m_hDC, points, counts, polygons);
}
BOOL CDC::PolyBezier(const POINT* points, int count) {
  return count < 0 ? FALSE : ::PolyBezier(m_hDC, points, static_cast<DWORD>(count));
}
BOOL CDC::Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }
BOOL CDC::RoundRect(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  return ::RoundRect(m_hDC, left, top, right, bottom, ellipseWidth, ellipseHeight);
}
BOOL CDC::Ellipse(int left, int top, int right, int bottom) { return ::Ellipse(m_hDC, left, top, right, bottom); }
BOOL CDC::Arc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return ::Arc(m_hDC, left, top, right, bottom, x1, y1, x2, y2);
}
BOOL CDC::Pie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return ::Pie(m_hDC, left, top, right, bottom, x1, y1, x2, y2);
}
BOOL CDC::Chord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return ::Chord(m_hDC, left, top, right, bottom, x1, y1, x2, y2);
}
COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }
BOOL CDC::SetPixelV(int x, int y, COLORREF color) { return ::SetPixelV(m_hDC, x, y, color); }

void CDC::FillRect(LPCRECT rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? brush->m_hObject : 0); }
void CDC::FrameRect(LPCRECT rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? brush->m_hObject : 0); }
void CDC::InvertRect(LPCRECT rect) { ::InvertRect(m_hDC, rect); }
void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  ::SetBkColor(m_hDC, color);
  ::ExtTextOut(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
}
void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color) {
  CRect rect(x, y, x + cx, y + cy);
  rect.NormalizeRect();
  FillSolidRect(&rect, color);
}
void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight) {
  Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}
void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
  FillSolidRect(x, y, cx - 1, 1, topLeft);
  FillSolidRect(x, y, 1, cy - 1, topLeft);
  FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
  FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}
BOOL CDC::FillRgn(CRgn* region, CBrush* brush) {
  return region && brush ? ::FillRgn(m_hDC, region->m_hObject, brush->m_hObject) : FALSE;
}
BOOL CDC::FrameRgn(CRgn* region, CBrush* brush, int width, int height) {
  return region && brush ? ::FrameRgn(m_hDC, region->m_hObject, brush->m_hObject, width, height) : FALSE;
}
BOOL CDC::InvertRgn(CRgn* region) { return region ? ::InvertRgn(m_hDC, region->m_hObject) : FALSE; }
BOOL CDC::PaintRgn(CRgn* region) { return region ? ::PaintRgn(m_hDC, region->m_hObject) : FALSE; }

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop) { return ::PatBlt(m_hDC, x, y, width, height, rop); }
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, width, height, source ? source->m_hDC : 0, sourceX, sourceY, rop);
}
BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop) {
  return ::StretchBlt(m_hDC, x, y, width, height, source ? source->m_hDC : 0, sourceX, sourceY, sourceWidth,
                      sourceHeight, rop);
}

BOOL CDC::TextOut(int x, int y, LPCSTR text, int count) { return ::TextOut(m_hDC, x, y, text, count); }
BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, LPCSTR text, UINT count, LPINT widths) {
  return ::ExtTextOut(m_hDC, x, y, options, rect, text, count, widths);
}
int CDC::DrawText(LPCSTR text, int count, LPRECT rect, UINT format) {
  return ::DrawText(m_hDC, text, count, rect, format);
}
CSize CDC::GetTextExtent(LPCSTR text, int count) const {
  CSize size;
  ::GetTextExtentPoint32(m_hAttribDC, text, count, &size);
  return size;
}
BOOL CDC::GetTextMetrics(TEXTMETRICA* metrics) const { return ::GetTextMetrics(m_hAttribDC, metrics); }
int CDC::GetTextFace(int count, LPSTR faceName) const { return ::GetTextFace(m_hAttribDC, count, faceName); }
int CDC::GetTextFace(CString& faceName) const {
  char face[LF_FACESIZE] = {};
  int length = ::GetTextFace(m_hAttribDC, LF_FACESIZE, face);
  faceName = face;
  return length;
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rect, edge, flags); }
BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state) {
  return ::DrawFrameControl(m_hDC, rect, type, state);
}
void CDC::DrawFocusRect(LPCRECT rect) { ::DrawFocusRect(m_hDC, rect); }
BOOL CDC::DrawState(CPoint point, CSize size, HBITMAP bitmap, UINT flags, HBRUSH brush) {
  return ::DrawState(m_hDC, brush, nullptr, static_cast<LPARAM>(bitmap), 0, point.x, point.y, size.cx, size.cy,
                     flags | DST_BITMAP);
}
BOOL CDC::DrawState(CPoint point, CSize size, CBitmap* bitmap, UINT flags, CBrush* brush) {
  return DrawState(point, size, bitmap ? static_cast<HBITMAP>(bitmap->m_hObject) : 0, flags,
                   brush ? static_cast<HBRUSH>(brush->m_hObject) : 0);
}
BOOL CDC::DrawState(CPoint point, CSize size, LPCSTR text, UINT flags, BOOL prefixText, int count, CBrush* brush) {
  return ::DrawState(m_hDC, brush ? brush->m_hObject : 0, nullptr, reinterpret_cast<LPARAM>(text),
                     static_cast<WPARAM>(count), point.x, point.y, size.cx, size.cy,
                     flags | (prefixText ? DST_PREFIXTEXT : DST_TEXT));
}
BOOL CDC::DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
