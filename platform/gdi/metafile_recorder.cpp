#include "gdi/metafile_recorder.h"

#include "gdi/coords.h"
#include "gdi/objects.h"
#include "gdi/region_handle.h"

#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace platform::gdi {

namespace {

template <class T>
std::vector<uint8_t> BytesOf(const T& value) {
  std::vector<uint8_t> bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

bool UsesSource(DWORD rop) { return ((rop >> 2) ^ rop) & 0x330000u; }

}  // namespace

DibData DibOfSurface(const Surface& surface, const RECT& area) {
  const int width = area.right - area.left, height = area.bottom - area.top;
  const bool indexed = surface.bits_per_pixel() <= 8;
  const int bpp = indexed ? 8 : 32;
  const std::vector<RGBQUAD>& table = surface.colors();
  ByteWriter info;
  info.u32(40);
  info.i32(width);
  info.i32(height);
  info.u16(1);
  info.u16(static_cast<uint16_t>(bpp));
  info.u32(BI_RGB);
  const int stride = Surface::stride_for(width, bpp);
  info.u32(static_cast<uint32_t>(stride * height));
  info.i32(0);
  info.i32(0);
  info.u32(indexed ? static_cast<uint32_t>(table.size()) : 0);
  info.u32(0);
  if (indexed)
    for (const RGBQUAD& q : table) {
      info.u8(q.rgbBlue);
      info.u8(q.rgbGreen);
      info.u8(q.rgbRed);
      info.u8(0);
    }
  DibData dib;
  dib.info = std::move(info.bytes());
  dib.bits.assign(static_cast<size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = dib.bits.data() + static_cast<size_t>(height - 1 - y) * stride;  // bottom-up
    const int sy = area.top + y;
    for (int x = 0; x < width; ++x) {
      const int sx = area.left + x;
      if (sx < 0 || sy < 0 || sx >= surface.width() || sy >= surface.height()) continue;
      const uint32_t value = surface.pixel(sx, sy);
      if (indexed) {
        row[x] = static_cast<uint8_t>(value);
      } else {
        const COLORREF c = surface.color_of(value);
        row[x * 4] = GetBValue(c);
        row[x * 4 + 1] = GetGValue(c);
        row[x * 4 + 2] = GetRValue(c);
      }
    }
  }
  return dib;
}

HDC NewMetafileDc(HDC reference, DWORD type, std::shared_ptr<MetafileRecorder> recorder) {
  HDC hdc = CreateCompatibleDC(reference);
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return 0;
  ReleaseObject(dc->state.bitmap);
  dc->state.bitmap = 0;
  dc->type = type;
  dc->device_surface = nullptr;
  dc->recorder = std::move(recorder);
  return hdc;
}

MetafileRecorder::MetafileRecorder(std::unique_ptr<RecordSink> sink, EmfWriter* emf)
    : sink_(std::move(sink)), emf_(emf) {}

MetafileRecorder::~MetafileRecorder() = default;

void MetafileRecorder::TouchDevice(RECT r) {
  r = OrderedRect(r);
  if (!bounds_) {
    bounds_ = r;
  } else {
    bounds_->left = std::min(bounds_->left, r.left);
    bounds_->top = std::min(bounds_->top, r.top);
    bounds_->right = std::max(bounds_->right, r.right);
    bounds_->bottom = std::max(bounds_->bottom, r.bottom);
  }
  if (emf_) emf_->set_record_bounds(r);
}

void MetafileRecorder::Touch(DeviceContext& dc, std::span<const POINT> logical, int pad) {
  if (logical.empty()) return;
  RECT r{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const POINT& p : logical) {
    const POINT d = ToDevice(dc, p);
    r.left = std::min(r.left, d.x);
    r.top = std::min(r.top, d.y);
    r.right = std::max(r.right, d.x);
    r.bottom = std::max(r.bottom, d.y);
  }
  // The pen reaches past the points by half its width.
  LOGPEN pen{};
  if (GetObjectA(dc.state.pen, sizeof pen, &pen) == sizeof pen && pen.lopnStyle != PS_NULL)
    pad += std::max(1, LengthToDeviceX(dc, pen.lopnWidth.x)) / 2;
  TouchDevice(RECT{r.left - pad, r.top - pad, r.right + pad, r.bottom + pad});
}

DWORD MetafileRecorder::IndexOf(HGDIOBJ object) {
  const int stock = StockIdOf(object);
  if (stock >= 0) return ENHMETA_STOCK_OBJECT | static_cast<DWORD>(stock);
  std::vector<uint8_t> description;
  const DWORD type = GetObjectType(object);
  LOGPEN pen{};
  LOGBRUSH brush{};
  LOGFONTA font{};
  std::vector<PALETTEENTRY> entries;
  switch (type) {
    case OBJ_PEN: GetObjectA(object, sizeof pen, &pen); description = BytesOf(pen); break;
    case OBJ_BRUSH:
      GetObjectA(object, sizeof brush, &brush);
      // Pattern brushes are kept as solid brushes of their colour.
      if (brush.lbStyle != BS_SOLID && brush.lbStyle != BS_NULL && brush.lbStyle != BS_HATCHED) brush.lbStyle = BS_SOLID;
      description = BytesOf(brush);
      break;
    case OBJ_FONT: GetObjectA(object, sizeof font, &font); description = BytesOf(font); break;
    case OBJ_PAL: {
      entries.resize(GetPaletteEntries(object, 0, 0, nullptr));
      GetPaletteEntries(object, 0, static_cast<UINT>(entries.size()), entries.data());
      for (const PALETTEENTRY& e : entries) {
        const auto b = BytesOf(e);
        description.insert(description.end(), b.begin(), b.end());
      }
      break;
    }
    default: return 0;
  }
  description.insert(description.begin(), static_cast<uint8_t>(type));
  // Handles are reused after deletion: a changed description is a new object.
  auto found = objects_.find(object);
  if (found != objects_.end() && found->second.description == description) return found->second.index;
  auto free_slot = std::find(used_.begin(), used_.end(), false);
  const DWORD index = static_cast<DWORD>(free_slot - used_.begin());
  if (free_slot == used_.end())
    used_.push_back(true);
  else
    *free_slot = true;
  switch (type) {
    case OBJ_PEN: sink_->CreatePen(index, pen); break;
    case OBJ_BRUSH: sink_->CreateBrush(index, brush); break;
    case OBJ_FONT: sink_->CreateFont(index, font); break;
    case OBJ_PAL: sink_->CreatePalette(index, entries); break;
  }
  objects_[object] = Recorded{index, std::move(description)};
  return index;
}

void MetafileRecorder::SelectObject(HGDIOBJ object) {
  const DWORD type = GetObjectType(object);
  if (type == OBJ_REGION) {
    SelectClipRgn(object, RGN_COPY);
    return;
  }
  if (type == OBJ_PAL) return;  // palettes go through SelectPalette
  if (const DWORD index = IndexOf(object)) sink_->SelectObject(index);
}

void MetafileRecorder::SelectPalette(HPALETTE palette) {
  if (const DWORD index = IndexOf(palette)) sink_->SelectPalette(index);
}

void MetafileRecorder::SelectClipRgn(HRGN region, int mode) {
  const Region* r = region ? RegionOfHandle(region) : nullptr;
  if (region && !r) return;
  sink_->SelectClipRegion(r, mode);
}

BOOL MetafileRecorder::LineTo(HDC hdc, int x, int y) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT points[] = {dc.state.position, POINT{x, y}};
  Touch(dc, points);
  sink_->LineTo(POINT{x, y});
  dc.state.position = POINT{x, y};
  return TRUE;
}

BOOL MetafileRecorder::Poly(HDC hdc, PolyKind kind, const POINT* points, int count) {
  DeviceContext& dc = *DcOf(hdc);
  if (!points || count < 0) return FALSE;
  const std::span<const POINT> span(points, static_cast<size_t>(count));
  Touch(dc, span);
  sink_->Poly(kind, span);
  if ((kind == PolyKind::PolylineTo || kind == PolyKind::PolyBezierTo) && count > 0) dc.state.position = span.back();
  return TRUE;
}

BOOL MetafileRecorder::PolyPolygon(HDC hdc, const POINT* points, const INT* counts, int polygons) {
  DeviceContext& dc = *DcOf(hdc);
  if (!points || !counts || polygons <= 0) return FALSE;
  size_t total = 0;
  for (int i = 0; i < polygons; ++i) {
    if (counts[i] < 0) return FALSE;
    total += static_cast<size_t>(counts[i]);
  }
  const std::span<const POINT> span(points, total);
  Touch(dc, span);
  sink_->PolyPolygon(span, std::span<const INT>(counts, static_cast<size_t>(polygons)));
  return TRUE;
}

BOOL MetafileRecorder::Rectangle(HDC hdc, const RECT& rect) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  Touch(dc, corners);
  sink_->Rectangle(rect);
  return TRUE;
}

BOOL MetafileRecorder::RoundRect(HDC hdc, const RECT& rect, int width, int height) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  Touch(dc, corners);
  sink_->RoundRect(rect, SIZE{width, height});
  return TRUE;
}

BOOL MetafileRecorder::Ellipse(HDC hdc, const RECT& rect) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  Touch(dc, corners);
  sink_->Ellipse(rect);
  return TRUE;
}

BOOL MetafileRecorder::ArcShape(HDC hdc, ArcKind kind, const RECT& rect, POINT start, POINT end) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT corners[] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  Touch(dc, corners);
  sink_->ArcShape(kind, rect, start, end);
  return TRUE;
}

int MetafileRecorder::FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext& dc = *DcOf(hdc);
  if (!rect || GetObjectType(brush) != OBJ_BRUSH) return 0;
  const POINT corners[] = {{rect->left, rect->top}, {rect->right, rect->bottom}};
  Touch(dc, corners);
  sink_->FillRegion(Region(OrderedRect(*rect)), IndexOf(brush));
  return 1;
}

int MetafileRecorder::FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext& dc = *DcOf(hdc);
  if (!rect || GetObjectType(brush) != OBJ_BRUSH) return 0;
  const RECT r = OrderedRect(*rect);
  const POINT corners[] = {{r.left, r.top}, {r.right, r.bottom}};
  Touch(dc, corners);
  // A one-unit border inside the rectangle.
  const Region frame = Region::Combine(Region(r), Region(RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}), RGN_DIFF);
  sink_->FillRegion(frame, IndexOf(brush));
  return 1;
}

BOOL MetafileRecorder::FillRgn(HDC hdc, HRGN region, HBRUSH brush) {
  DeviceContext& dc = *DcOf(hdc);
  const Region* r = RegionOfHandle(region);
  if (!r || GetObjectType(brush) != OBJ_BRUSH) return FALSE;
  if (!r->empty()) {
    const RECT b = r->bounds();
    const POINT corners[] = {{b.left, b.top}, {b.right, b.bottom}};
    Touch(dc, corners);
  }
  sink_->FillRegion(*r, IndexOf(brush));
  return TRUE;
}

BOOL MetafileRecorder::PaintRgn(HDC hdc, HRGN region) {
  DeviceContext& dc = *DcOf(hdc);
  const Region* r = RegionOfHandle(region);
  if (!r) return FALSE;
  if (!r->empty()) {
    const RECT b = r->bounds();
    const POINT corners[] = {{b.left, b.top}, {b.right, b.bottom}};
    Touch(dc, corners);
  }
  sink_->PaintRegion(*r);
  return TRUE;
}

BOOL MetafileRecorder::ExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text,
                                  UINT count, const INT* dx) {
  DeviceContext& dc = *DcOf(hdc);
  if (count > 0 && !text) return FALSE;
  SIZE extent{};
  GetTextExtentPoint32A(hdc, text ? text : "", static_cast<int>(count), &extent);
  const POINT area[] = {{x - extent.cx, y - extent.cy}, {x + extent.cx, y + extent.cy}};
  Touch(dc, area);
  sink_->TextOut(POINT{x, y}, options, rect, std::string_view(text ? text : "", count),
                 dx ? std::span<const INT>(dx, count) : std::span<const INT>());
  if (dc.state.text_align & TA_UPDATECP) dc.state.position.x += extent.cx;
  return TRUE;
}

BOOL MetafileRecorder::Blt(HDC hdc, const RECT& dest, HDC source, const RECT& source_rect, DWORD rop) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT corners[] = {{dest.left, dest.top}, {dest.right, dest.bottom}};
  if (!UsesSource(rop)) {
    Touch(dc, corners);
    sink_->PatBlt(RECT{dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top}, rop);
    return TRUE;
  }
  DeviceContext* from = DcOf(source);
  Surface* surface = from ? from->surface() : nullptr;
  if (!surface) return FALSE;
  // Source coordinates are logical units of the source DC.
  const RECT area = ToDeviceOrdered(*from, source_rect);
  if (area.right <= area.left || area.bottom <= area.top) return FALSE;
  Touch(dc, corners);
  const DibData dib = DibOfSurface(*surface, area);
  const int w = area.right - area.left, h = area.bottom - area.top;
  sink_->StretchDib(BlitArea{dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top, 0, 0, w, h}, rop, dib);
  return TRUE;
}

BOOL MetafileRecorder::PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT corners[] = {{x, y}, {x + width, y + height}};
  Touch(dc, corners);
  sink_->PatBlt(RECT{x, y, width, height}, rop);
  return TRUE;
}

namespace {

// The header and colour table of a caller's DIB, and its pixel bytes.
std::optional<DibData> CopyDib(const void* bits, const BITMAPINFO* info, UINT usage, std::optional<UINT> rows) {
  if (!bits || !info) return std::nullopt;
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < 40 || h.biSize > 1024 || h.biWidth <= 0 || h.biHeight == 0) return std::nullopt;
  const size_t entry = usage == DIB_PAL_COLORS ? 2 : 4;
  size_t colors = h.biClrUsed ? h.biClrUsed : (h.biBitCount <= 8 ? size_t{1} << h.biBitCount : 0);
  if (colors > 256 && h.biBitCount <= 8) return std::nullopt;
  size_t table = colors * entry + (h.biCompression == BI_BITFIELDS && h.biSize == 40 ? 12 : 0);
  DibData dib;
  dib.usage = usage;
  const auto* start = reinterpret_cast<const uint8_t*>(info);
  ByteWriter header;
  // Written field by field: the bytes become part of a file.
  header.u32(40);
  header.i32(h.biWidth);
  header.i32(h.biHeight);
  header.u16(h.biPlanes);
  header.u16(h.biBitCount);
  header.u32(h.biCompression);
  header.u32(h.biSizeImage);
  header.i32(h.biXPelsPerMeter);
  header.i32(h.biYPelsPerMeter);
  header.u32(h.biClrUsed);
  header.u32(h.biClrImportant);
  header.append(std::span<const uint8_t>(start + h.biSize, table));
  dib.info = std::move(header.bytes());
  size_t size;
  const uint64_t height = static_cast<uint64_t>(h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight);
  if (h.biCompression == BI_RLE8 || h.biCompression == BI_RLE4) {
    size = h.biSizeImage;
  } else {
    const uint64_t lines = rows ? std::min<uint64_t>(*rows, height) : height;
    size = static_cast<size_t>(Surface::stride_for(h.biWidth, h.biBitCount) * lines);
  }
  const auto* pixels = static_cast<const uint8_t*>(bits);
  dib.bits.assign(pixels, pixels + size);
  return dib;
}

}  // namespace

int MetafileRecorder::StretchDIBits(HDC hdc, const BlitArea& area, const void* bits, const BITMAPINFO* info,
                                    UINT usage, DWORD rop) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT corners[] = {{area.x, area.y}, {area.x + area.width, area.y + area.height}};
  if (!UsesSource(rop)) return PatBlt(hdc, area.x, area.y, area.width, area.height, rop) ? area.source_height : 0;
  auto dib = CopyDib(bits, info, usage, std::nullopt);
  if (!dib) return 0;
  Touch(dc, corners);
  sink_->StretchDib(area, rop, *dib);
  return area.source_height;
}

int MetafileRecorder::SetDIBitsToDevice(HDC hdc, const BlitArea& area, UINT start_scan, UINT scan_lines,
                                        const void* bits, const BITMAPINFO* info, UINT usage) {
  DeviceContext& dc = *DcOf(hdc);
  auto dib = CopyDib(bits, info, usage, scan_lines);
  if (!dib) return 0;
  const POINT corners[] = {{area.x, area.y}, {area.x + area.source_width, area.y + area.source_height}};
  Touch(dc, corners);
  sink_->SetDibToDevice(area, start_scan, scan_lines, *dib);
  return static_cast<int>(scan_lines);
}

COLORREF MetafileRecorder::SetPixel(HDC hdc, int x, int y, COLORREF color) {
  DeviceContext& dc = *DcOf(hdc);
  const POINT p[] = {{x, y}, {x + 1, y + 1}};
  Touch(dc, p);
  sink_->SetPixel(POINT{x, y}, color);
  return color;
}

}  // namespace platform::gdi
