#include <platform/core.h>
#include <platform/gdi/region.h>

#include "gdi/region_handle.h"

#include <algorithm>
#include <cstring>

namespace platform::gdi {

HRGN NewRegionHandle(Region region) {
  auto object = std::make_unique<RegionObject>();
  object->region = std::move(region);
  HRGN handle = AddObject(std::move(object));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

Region* RegionOfHandle(HRGN handle) {
  auto* object = ObjectAs<RegionObject>(handle, OBJ_REGION);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return &object->region;
}

HRGN NewPolyPolygonRegion(const POINT* points, const INT* counts, int polygons, int fill_mode, RowRange rows) {
  if (!points || !counts || polygons <= 0 || (fill_mode != ALTERNATE && fill_mode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t total = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 2) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    total += static_cast<size_t>(counts[i]);
  }
  return NewRegionHandle(
      Region::FromPolyPolygon({points, total}, {counts, static_cast<size_t>(polygons)}, fill_mode, rows));
}

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

RECT Ordered(int left, int top, int right, int bottom) {
  return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void PutDword(uint8_t* out, DWORD v) {
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
  out[2] = static_cast<uint8_t>(v >> 16);
  out[3] = static_cast<uint8_t>(v >> 24);
}

DWORD GetDword(const uint8_t* in) {
  return DWORD{in[0]} | DWORD{in[1]} << 8 | DWORD{in[2]} << 16 | DWORD{in[3]} << 24;
}

constexpr DWORD kHeaderSize = 32;
constexpr DWORD kRectSize = 16;

}  // namespace

extern "C" {

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return NewRegionHandle(Region(Ordered(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  return NewRegionHandle(Region::FromEllipse(Ordered(left, top, right, bottom)));
}

HRGN CreateEllipticRgnIndirect(const RECT* rect) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return CreateEllipticRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipse_width, int ellipse_height) {
  return NewRegionHandle(Region::FromRoundRect(Ordered(left, top, right, bottom), ellipse_width, ellipse_height));
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fill_mode) {
  return CreatePolyPolygonRgn(points, &count, 1, fill_mode);
}

HRGN CreatePolyPolygonRgn(const POINT* points, const INT* counts, int polygons, int fill_mode) {
  return platform::gdi::NewPolyPolygonRegion(points, counts, polygons, fill_mode, {});
}

HRGN ExtCreateRegion(const XFORM* transform, DWORD count, const RGNDATA* data) {
  if (transform || !data || count < kHeaderSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The record is read field by field so a short or odd block is refused.
  const auto* bytes = reinterpret_cast<const uint8_t*>(data);
  const DWORD header_size = GetDword(bytes);
  const DWORD type = GetDword(bytes + 4);
  const DWORD rect_count = GetDword(bytes + 8);
  if (header_size != kHeaderSize || type != RDH_RECTANGLES || rect_count > (count - kHeaderSize) / kRectSize) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<RECT> rects(rect_count);
  for (DWORD i = 0; i < rect_count; ++i) {
    const uint8_t* r = bytes + kHeaderSize + i * kRectSize;
    rects[i] = Ordered(static_cast<LONG>(GetDword(r)), static_cast<LONG>(GetDword(r + 4)),
                       static_cast<LONG>(GetDword(r + 8)), static_cast<LONG>(GetDword(r + 12)));
  }
  return NewRegionHandle(Region::FromRects(rects));
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  Region* out = RegionOfHandle(dest);
  Region* a = RegionOfHandle(src1);
  if (!out || !a) return ERROR;
  if (mode < RGN_AND || mode > RGN_COPY) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  if (mode == RGN_COPY) {
    *out = *a;
    return out->complexity();
  }
  Region* b = RegionOfHandle(src2);
  if (!b) return ERROR;
  *out = Region::Combine(*a, *b, mode);
  return out->complexity();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  Region* r = RegionOfHandle(region);
  if (!r) return ERROR;
  r->offset(dx, dy);
  return r->complexity();
}

int GetRgnBox(HRGN region, LPRECT box) {
  Region* r = RegionOfHandle(region);
  if (!r || !box) return ERROR;
  *box = r->bounds();
  return r->complexity();
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  Region* r = RegionOfHandle(region);
  if (!r) return FALSE;
  *r = Region(Ordered(left, top, right, bottom));
  return TRUE;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  Region* r = RegionOfHandle(region);
  return r && r->contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  Region* r = RegionOfHandle(region);
  if (!r || !rect) return FALSE;
  return r->intersects(Ordered(rect->left, rect->top, rect->right, rect->bottom));
}

BOOL EqualRgn(HRGN a, HRGN b) {
  Region* ra = RegionOfHandle(a);
  Region* rb = RegionOfHandle(b);
  if (!ra || !rb) return ERROR;
  return *ra == *rb;
}

DWORD GetRegionData(HRGN region, DWORD size, LPRGNDATA data) {
  Region* r = RegionOfHandle(region);
  if (!r) return 0;
  const std::vector<RECT>& rects = r->rects();
  const DWORD needed = kHeaderSize + static_cast<DWORD>(rects.size()) * kRectSize;
  if (!data || size < needed) return needed;
  auto* out = reinterpret_cast<uint8_t*>(data);
  const RECT box = r->bounds();
  PutDword(out, kHeaderSize);
  PutDword(out + 4, RDH_RECTANGLES);
  PutDword(out + 8, static_cast<DWORD>(rects.size()));
  PutDword(out + 12, static_cast<DWORD>(rects.size()) * kRectSize);
  PutDword(out + 16, static_cast<DWORD>(box.left));
  PutDword(out + 20, static_cast<DWORD>(box.top));
  PutDword(out + 24, static_cast<DWORD>(box.right));
  PutDword(out + 28, static_cast<DWORD>(box.bottom));
  uint8_t* p = out + kHeaderSize;
  for (const RECT& rect : rects) {
    PutDword(p, static_cast<DWORD>(rect.left));
    PutDword(p + 4, static_cast<DWORD>(rect.top));
    PutDword(p + 8, static_cast<DWORD>(rect.right));
    PutDword(p + 12, static_cast<DWORD>(rect.bottom));
    p += kRectSize;
  }
  return needed;
}

}  // extern "C"
