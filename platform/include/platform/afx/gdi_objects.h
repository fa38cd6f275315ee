// The framework's drawing objects: CGdiObject and its pens, brushes, fonts,
// bitmaps, palettes and regions. An object owns the handle it holds and
// deletes it when destroyed, unless it was detached first.
//
// Each thread maps handles to objects: attached objects are permanent;
// FromHandle makes a temporary wrapper, of the class the handle's kind asks
// for, for a handle nobody attached. Temporaries are deleted when the
// thread's loop goes idle (AfxDeleteTempMaps), so their pointers must not be
// kept.
#pragma once

#include <platform/afx/geometry.h>
#include <platform/afx/object.h>
#include <platform/gdi.h>
#include <platform/res.h>
#include <platform/user/images.h>

class CBitmap;
class CDC;

class PLATFORM_API CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override;
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;

  HGDIOBJ m_hObject = 0;

  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  BOOL operator==(const CGdiObject& other) const { return m_hObject == other.m_hObject; }

  static CGdiObject* FromHandle(HGDIOBJ handle);
  // Deletes this thread's temporary wrappers; their handles stay.
  static void DeleteTempMap();

  // FALSE when the object already holds a handle, or handle is not a live
  // drawing object. Several objects may hold a shared handle (a system
  // brush, a stock font); only one of them may own it.
  BOOL Attach(HGDIOBJ handle);
  HGDIOBJ Detach();
  // Deletes the handle (stock objects stay); FALSE when there is none.
  BOOL DeleteObject();

  int GetObject(int count, LPVOID buffer) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int index);
  BOOL UnrealizeObject();

 protected:
  // The typed FromHandle of a derived class: null when the handle is of
  // another kind.
  template <class T>
  static T* FromHandleAs(HGDIOBJ handle) {
    return dynamic_cast<T*>(FromHandle(handle));
  }
  // Attaches a newly made handle; FALSE (and nothing attached) when it is 0.
  BOOL AttachNew(HGDIOBJ handle);
};

class PLATFORM_API CPen : public CGdiObject {
  DECLARE_DYNAMIC(CPen)
 public:
  CPen() = default;
  // Throws CResourceException when the pen cannot be made.
  CPen(int style, int width, COLORREF color);

  static CPen* FromHandle(HPEN pen) { return FromHandleAs<CPen>(pen); }

  BOOL CreatePen(int style, int width, COLORREF color);
  BOOL CreatePenIndirect(const LOGPEN* logPen);
  int GetLogPen(LOGPEN* logPen) const;
};

class PLATFORM_API CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  // These throw CResourceException when the brush cannot be made.
  explicit CBrush(COLORREF color);
  CBrush(int hatch, COLORREF color);
  explicit CBrush(CBitmap* pattern);

  static CBrush* FromHandle(HBRUSH brush) { return FromHandleAs<CBrush>(brush); }

  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateHatchBrush(int hatch, COLORREF color);
  BOOL CreatePatternBrush(CBitmap* pattern);
  BOOL CreateDIBPatternBrush(const void* packedDib, UINT usage);
  BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
  // Attaches the system's brush of a system colour; it is the system's, so
  // detach it rather than delete it.
  BOOL CreateSysColorBrush(int index);
  int GetLogBrush(LOGBRUSH* logBrush) const;
};

class PLATFORM_API CFont : public CGdiObject {
  DECLARE_DYNAMIC(CFont)
 public:
  static CFont* FromHandle(HFONT font) { return FromHandleAs<CFont>(font); }

  BOOL CreateFontIndirect(const LOGFONT* logFont);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCSTR faceName);
  // A size in tenths of a point, converted through dc (the screen when
  // null) to a height in its logical units.
  BOOL CreatePointFont(int pointSize, LPCSTR faceName, CDC* dc = nullptr);
  // logFont's height in tenths of a point.
  BOOL CreatePointFontIndirect(const LOGFONT* logFont, CDC* dc = nullptr);
  int GetLogFont(LOGFONT* logFont) const;
};

class PLATFORM_API CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  static CBitmap* FromHandle(HBITMAP bitmap) { return FromHandleAs<CBitmap>(bitmap); }

  // From the module of the resource chain that has it.
  BOOL LoadBitmap(LPCSTR resourceName);
  BOOL LoadBitmap(UINT resourceId);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  BOOL CreateBitmapIndirect(const BITMAP* bitmap);
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
  BOOL CreateDiscardableBitmap(CDC* dc, int width, int height);
  int GetBitmap(BITMAP* bitmap) const;
  DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
  DWORD SetBitmapBits(DWORD count, const void* bits);
};

class PLATFORM_API CPalette : public CGdiObject {
  DECLARE_DYNAMIC(CPalette)
 public:
  static CPalette* FromHandle(HPALETTE palette) { return FromHandleAs<CPalette>(palette); }

  BOOL CreatePalette(const LOGPALETTE* logPalette);
  BOOL CreateHalftonePalette(CDC* dc);
  int GetEntryCount() const;
  UINT GetPaletteEntries(UINT start, UINT count, LPPALETTEENTRY entries) const;
  UINT SetPaletteEntries(UINT start, UINT count, const PALETTEENTRY* entries);
  BOOL ResizePalette(UINT count);
  UINT GetNearestPaletteIndex(COLORREF color) const;
};

class PLATFORM_API CRgn : public CGdiObject {
  DECLARE_DYNAMIC(CRgn)
 public:
  static CRgn* FromHandle(HRGN region) { return FromHandleAs<CRgn>(region); }

  BOOL CreateRectRgn(int left, int top, int right, int bottom);
  BOOL CreateRectRgnIndirect(LPCRECT rect);
  BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
  BOOL CreateEllipticRgnIndirect(LPCRECT rect);
  BOOL CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth, int ellipseHeight);
  BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
  BOOL CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fillMode);
  BOOL CreateFromData(const XFORM* transform, int count, const RGNDATA* data);

  int CombineRgn(const CRgn* a, const CRgn* b, int mode);
  int CopyRgn(const CRgn* source);
  BOOL EqualRgn(const CRgn* other) const;
  int OffsetRgn(int dx, int dy);
  int OffsetRgn(POINT offset) { return OffsetRgn(offset.x, offset.y); }
  int GetRgnBox(LPRECT box) const;
  void SetRectRgn(int left, int top, int right, int bottom);
  void SetRectRgn(LPCRECT rect) { SetRectRgn(rect->left, rect->top, rect->right, rect->bottom); }
  BOOL PtInRegion(int x, int y) const;
  BOOL PtInRegion(POINT point) const { return PtInRegion(point.x, point.y); }
  BOOL RectInRegion(LPCRECT rect) const;
  int GetRegionData(LPRGNDATA data, int count) const;
};
