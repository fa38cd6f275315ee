// Drawing objects: ownership of handles and the per-thread handle maps.
#include <platform/afx/dc.h>
#include <platform/afx/gdi_objects.h>
#include <platform/afx/module_state.h>
#include <platform/afx/temp_maps.h>
#include <platform/afx/user_exception.h>
#include <platform/core.h>
#include <platform/user/metrics.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

struct GdiObjectMaps {
  std::unordered_map<HGDIOBJ, CGdiObject*> permanent;
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;
};

GdiObjectMaps& ThreadMaps() {
  thread_local GdiObjectMaps maps;
  return maps;
}

// A wrapper of the class that matches the handle's kind.
std::unique_ptr<CGdiObject> NewWrapperFor(HGDIOBJ handle) {
  switch (::GetObjectType(handle)) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
      return std::make_unique<CPen>();
    case OBJ_BRUSH:
      return std::make_unique<CBrush>();
    case OBJ_FONT:
      return std::make_unique<CFont>();
    case OBJ_BITMAP:
      return std::make_unique<CBitmap>();
    case OBJ_PAL:
      return std::make_unique<CPalette>();
    case OBJ_REGION:
      return std::make_unique<CRgn>();
    default:
      return std::make_unique<CGdiObject>();
  }
}

HDC ScreenDC(CDC* dc, HDC& released) {
  if (dc && dc->m_hAttribDC) return dc->m_hAttribDC;
  released = ::GetDC(0);
  return released;
}

}  // namespace

IMPLEMENT_DYNCREATE(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)
IMPLEMENT_DYNAMIC(CPalette, CGdiObject)
IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

CGdiObject::~CGdiObject() { DeleteObject(); }

CGdiObject* CGdiObject::FromHandle(HGDIOBJ handle) {
  if (!handle) return nullptr;
  auto& maps = ThreadMaps();
  if (auto it = maps.permanent.find(handle); it != maps.permanent.end()) return it->second;
  auto& slot = maps.temporary[handle];
  if (!slot) {
    AfxAddTempMapCleaner(&CGdiObject::DeleteTempMap);
    slot = NewWrapperFor(handle);
    slot->m_hObject = handle;
  }
  return slot.get();
}

void CGdiObject::DeleteTempMap() {
  auto temporary = std::move(ThreadMaps().temporary);
  ThreadMaps().temporary.clear();
  for (auto& [handle, object] : temporary) object->m_hObject = 0;
}

BOOL CGdiObject::Attach(HGDIOBJ handle) {
  if (m_hObject || !handle) return FALSE;
  switch (::GetObjectType(handle)) {
    case 0:
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC:
      return FALSE;
    default:
      break;
  }
  // Shared handles (system brushes, stock fonts) may be attached by several
  // objects; FromHandle finds the latest.
  ThreadMaps().permanent[handle] = this;
  m_hObject = handle;
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ handle = std::exchange(m_hObject, 0);
  if (handle) {
    auto& permanent = ThreadMaps().permanent;
    if (auto it = permanent.find(handle); it != permanent.end() && it->second == this) permanent.erase(it);
  }
  return handle;
}

BOOL CGdiObject::DeleteObject() {
  if (!m_hObject) return FALSE;
  return ::DeleteObject(Detach());
}

BOOL CGdiObject::AttachNew(HGDIOBJ handle) { return handle ? Attach(handle) : FALSE; }

int CGdiObject::GetObject(int count, LPVOID buffer) const { return ::GetObject(m_hObject, count, buffer); }
UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }
BOOL CGdiObject::CreateStockObject(int index) { return AttachNew(::GetStockObject(index)); }
BOOL CGdiObject::UnrealizeObject() { return ::UnrealizeObject(m_hObject); }

CPen::CPen(int style, int width, COLORREF color) {
  if (!CreatePen(style, width, color)) AfxThrowResourceException();
}
BOOL CPen::CreatePen(int style, int width, COLORREF color) { return AttachNew(::CreatePen(style, width, color)); }
BOOL CPen::CreatePenIndirect(const LOGPEN* logPen) { return AttachNew(::CreatePenIndirect(logPen)); }
int CPen::GetLogPen(LOGPEN* logPen) const { return GetObject(sizeof(LOGPEN), logPen); }

CBrush::CBrush(COLORREF color) {
  if (!CreateSolidBrush(color)) AfxThrowResourceException();
}
CBrush::CBrush(int hatch, COLORREF color) {
  if (!CreateHatchBrush(hatch, color)) AfxThrowResourceException();
}
CBrush::CBrush(CBitmap* pattern) {
  if (!CreatePatternBrush(pattern)) AfxThrowResourceException();
}
BOOL CBrush::CreateSolidBrush(COLORREF color) { return AttachNew(::CreateSolidBrush(color)); }
BOOL CBrush::CreateHatchBrush(int hatch, COLORREF color) { return AttachNew(::CreateHatchBrush(hatch, color)); }
BOOL CBrush::CreatePatternBrush(CBitmap* pattern) {
  return pattern ? AttachNew(::CreatePatternBrush(pattern->m_hObject)) : FALSE;
}
BOOL CBrush::CreateDIBPatternBrush(const void* packedDib, UINT usage) {
  return AttachNew(::CreateDIBPatternBrushPt(packedDib, usage));
}
BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) { return AttachNew(::CreateBrushIndirect(logBrush)); }
BOOL CBrush::CreateSysColorBrush(int index) { return AttachNew(::GetSysColorBrush(index)); }
int CBrush::GetLogBrush(LOGBRUSH* logBrush) const { return GetObject(sizeof(LOGBRUSH), logBrush); }

BOOL CFont::CreateFontIndirect(const LOGFONT* logFont) { return AttachNew(::CreateFontIndirect(logFont)); }
BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCSTR faceName) {
  return AttachNew(::CreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                                outPrecision, clipPrecision, quality, pitchAndFamily, faceName));
}
BOOL CFont::CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc) {
  LOGFONT logFont{};
  logFont.lfCharSet = DEFAULT_CHARSET;
  logFont.lfHeight = pointSize;
  if (faceName) std::strncpy(logFont.lfFaceName, faceName, sizeof(logFont.lfFaceName) - 1);
  return CreatePointFontIndirect(&logFont, dc);
}
BOOL CFont::CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc) {
  if (!logFont) return FALSE;
  HDC released = 0;
  HDC hdc = ScreenDC(dc, released);
  LOGFONT scaled = *logFont;
  // Tenths of a point to device pixels, then to the DC's logical units.
  POINT points[2] = {{0, ::MulDiv(::GetDeviceCaps(hdc, LOGPIXELSY), logFont->lfHeight, 720)}, {0, 0}};
  ::DPtoLP(hdc, points, 2);
  scaled.lfHeight = -std::abs(points[0].y - points[1].y);
  if (released) ::ReleaseDC(0, released);
  return CreateFontIndirect(&scaled);
}
int CFont::GetLogFont(LOGFONT* logFont) const { return GetObject(sizeof(LOGFONT), logFont); }

BOOL CBitmap::LoadBitmap(LPCSTR resourceName) {
  return AttachNew(::LoadBitmap(AfxFindResourceHandle(resourceName, RT_BITMAP), resourceName));
}
BOOL CBitmap::LoadBitmap(UINT resourceId) { return LoadBitmap(MAKEINTRESOURCE(resourceId)); }
BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  return AttachNew(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}
BOOL CBitmap::CreateBitmapIndirect(const BITMAP* bitmap) { return AttachNew(::CreateBitmapIndirect(bitmap)); }
BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height) {
  return AttachNew(::CreateCompatibleBitmap(dc ? dc->m_hDC : 0, width, height));
}
BOOL CBitmap::CreateDiscardableBitmap(CDC* dc, int width, int height) {
  return CreateCompatibleBitmap(dc, width, height);
}
int CBitmap::GetBitmap(BITMAP* bitmap) const { return GetObject(sizeof(BITMAP), bitmap); }
DWORD CBitmap::GetBitmapBits(DWORD count, LPVOID bits) const {
  return static_cast<DWORD>(::GetBitmapBits(m_hObject, static_cast<LONG>(count), bits));
}
DWORD CBitmap::SetBitmapBits(DWORD count, const void* bits) {
  return static_cast<DWORD>(::SetBitmapBits(m_hObject, count, bits));
}

BOOL CPalette::CreatePalette(const LOGPALETTE* logPalette) { return AttachNew(::CreatePalette(logPalette)); }
BOOL CPalette::CreateHalftonePalette(CDC* dc) { return AttachNew(::CreateHalftonePalette(dc ? dc->m_hDC : 0)); }
int CPalette::GetEntryCount() const {
  WORD count = 0;
  return GetObject(sizeof(count), &count) ? count : 0;
}
UINT CPalette::GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const {
  return ::GetPaletteEntries(m_hObject, start, count, entries);
}
UINT CPalette::SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries) {
  return ::SetPaletteEntries(m_hObject, start, count, entries);
}
BOOL CPalette::ResizePalette(UINT count) { return ::ResizePalette(m_hObject, count); }
UINT CPalette::GetNearestPaletteIndex(COLORREF color) const { return ::GetNearestPaletteIndex(m_hObject, color); }

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  return AttachNew(::CreateRectRgn(left, top, right, bottom));
}
BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) { return AttachNew(::CreateRectRgnIndirect(rect)); }
BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
  return AttachNew(::CreateEllipticRgn(left, top, right, bottom));
}
BOOL CRgn::CreateEllipticRgnIndirect(LPCRECT rect) { return AttachNew(::CreateEllipticRgnIndirect(rect)); }
BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight) {
  return AttachNew(::CreateRoundRectRgn(left, top, right, bottom, ellipseWidth, ellipseHeight));
}
BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  return AttachNew(::CreatePolygonRgn(points, count, fillMode));
}
BOOL CRgn::CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode) {
  return AttachNew(::CreatePolyPolygonRgn(points, counts, polygons, fillMode));
}
BOOL CRgn::CreateFromData(const XFORM* transform, int count, const RGNDATA* data) {
  return count < 0 ? FALSE : AttachNew(::ExtCreateRegion(transform, static_cast<DWORD>(count), data));
}
int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  return ::CombineRgn(m_hObject, a ? a->m_hObject : 0, b ? b->m_hObject : 0, mode);
}
int CRgn::CopyRgn(const CRgn* source) { return CombineRgn(source, nullptr, RGN_COPY); }
BOOL CRgn::EqualRgn(const CRgn* other) const { return other ? ::EqualRgn(m_hObject, other->m_hObject) : FALSE; }
int CRgn::OffsetRgn(int dx, int dy) { return ::OffsetRgn(m_hObject, dx, dy); }
int CRgn::GetRgnBox(LPRECT box) const { return ::GetRgnBox(m_hObject, box); }
void CRgn::SetRectRgn(int left, int top, int right, int bottom) { ::SetRectRgn(m_hObject, left, top, right, bottom); }
BOOL CRgn::PtInRegion(int x, int y) const { return ::PtInRegion(m_hObject, x, y); }
BOOL CRgn::RectInRegion(LPCRECT rect) const { return ::RectInRegion(m_hObject, rect); }
int CRgn::GetRegionData(LPRGNDATA data, int count) const {
  return count < 0 ? 0 : static_cast<int>(::GetRegionData(m_hObject, static_cast<DWORD>(count), data));
}
