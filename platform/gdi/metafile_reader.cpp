/*
 * Checks enhanced metafile data and decodes its records into calls on a RecordSink.
 * CheckEnhMetafile validates the header and walks the record chain; ReadEmfRecord then takes one
 * record at a time, reads its fields through a ByteReader and makes at most one sink call. Reads
 * past the end give 0 and clear the reader's ok flag, so fields can be read in a row and tested
 * once before the sink is called. Bitmaps pass through Dib and DibFits, which compare the sizes a
 * header claims with the bytes present, since drawing calls trust that header.
 */
#include "gdi/metafile_reader.h"

#include "gdi/metafile_bytes.h"

#include <platform/core.h>

#include <algorithm>
#include <cstdlib>

namespace platform::gdi {

namespace {

// Counts beyond this are refused before any allocation.
constexpr uint32_t kMaxCount = 1u << 24;

// The first call measures and the second converts. The length is passed explicitly, so no
// terminator is needed and embedded nulls are kept. In a multibyte code page the result can have
// more bytes than the input has characters; a failed conversion gives an empty string.
std::string Narrow(const std::vector<WCHAR>& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(n > 0 ? n : 0, '\0');
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
  return text;
}

// Points take 4 bytes as 16-bit pairs or 8 as 32-bit pairs. The count limit is tested first: it
// keeps count * each at or below 2^27, so the product cannot overflow, and a huge count is refused
// before the vector is allocated.
std::optional<std::vector<POINT>> Points(ByteReader& r, size_t offset, uint32_t count, bool small) {
  const size_t each = small ? 4 : 8;
  if (count > kMaxCount || !r.has(offset, count * each)) return std::nullopt;
  std::vector<POINT> points(count);
  for (uint32_t i = 0; i < count; ++i) {
    const size_t at = offset + i * each;
    points[i] = small ? POINT{r.i16(at), r.i16(at + 2)} : POINT{r.i32(at), r.i32(at + 4)};
  }
  return points;
}

// Reads an RGNDATA block: a header that starts with its own size and has the rectangle count at
// byte 8, then 16 bytes per rectangle.
std::optional<Region> RegionData(ByteReader& r, size_t offset, uint32_t size) {
  if (size < 32 || !r.has(offset, size)) return std::nullopt;
  const uint32_t header = r.u32(offset);
  const uint32_t count = r.u32(offset + 8);
  // header > size must be tested before size - header, which would wrap. Dividing the remainder
  // avoids multiplying an unchecked count: a size of 64 with a header of 32 leaves room for (64 -
  // 32) / 16 = 2 rectangles.
  if (header < 32 || count > kMaxCount || header > size || count > (size - header) / 16) return std::nullopt;
  std::vector<RECT> rects(count);
  for (uint32_t i = 0; i < count; ++i) {
    RECT rect = r.rect(offset + header + i * 16);
    // Empty or inverted rectangles are not an error; their entry keeps its initial zeros and
    // covers nothing.
    if (rect.left < rect.right && rect.top < rect.bottom) rects[i] = rect;
  }
  return Region::FromRects(rects);
}

// Copies header and bits out of the record, so the result does not depend on the record's memory.
// rows limits how many scan lines the bits must cover, for records that carry a part of a bitmap;
// without it the full height is required.
std::optional<DibData> Dib(ByteReader& r, uint32_t info_offset, uint32_t info_size, uint32_t bits_offset,
                           uint32_t bits_size, UINT usage, std::optional<uint32_t> rows = std::nullopt) {
  DibData dib;
  dib.usage = usage;
  const auto info = r.bytes(info_offset, info_size);
  const auto bits = r.bytes(bits_offset, bits_size);
  // This also catches failed reads made by the caller for the offsets and sizes, since they went
  // through the same reader.
  if (!r.ok) return std::nullopt;
  dib.info.assign(info.begin(), info.end());
  dib.bits.assign(bits.begin(), bits.end());
  if (!DibFits(dib, rows)) return std::nullopt;
  return dib;
}

// Reads a LOGFONTW: 28 bytes of fixed fields, then up to 32 UTF-16 units of face name. It reports
// nothing itself; the caller tests r.ok before using the font.
LOGFONTA FontW(ByteReader& r, size_t at) {
  LOGFONTA font{};
  font.lfHeight = r.i32(at);
  font.lfWidth = r.i32(at + 4);
  font.lfEscapement = r.i32(at + 8);
  font.lfOrientation = r.i32(at + 12);
  font.lfWeight = r.i32(at + 16);
  font.lfItalic = r.u8(at + 20);
  font.lfUnderline = r.u8(at + 21);
  font.lfStrikeOut = r.u8(at + 22);
  font.lfCharSet = r.u8(at + 23);
  font.lfOutPrecision = r.u8(at + 24);
  font.lfClipPrecision = r.u8(at + 25);
  font.lfQuality = r.u8(at + 26);
  font.lfPitchAndFamily = r.u8(at + 27);
  std::vector<WCHAR> face;
  for (size_t i = 0; i < LF_FACESIZE; ++i) {
    // A read past the end gives 0, so a truncated name ends the loop like a terminator, but with
    // ok cleared.
    const WCHAR c = r.u16(at + 28 + i * 2);
    if (!c) break;
    face.push_back(c);
  }
  const std::string name = Narrow(face);
  // copy adds no terminator. Stopping one byte short leaves the last zero of the initialised
  // struct in place, even if the narrowed name is longer than the field.
  name.copy(font.lfFaceName, LF_FACESIZE - 1);
  return font;
}

bool ReadText(ByteReader& r, RecordSink& sink, bool wide) {
  // Bounds (16), graphics mode and scales (12), then the text record.
  constexpr size_t kText = 36;
  const POINT p{r.i32(kText), r.i32(kText + 4)};
  const uint32_t count = r.u32(kText + 8);
  const uint32_t string_offset = r.u32(kText + 12);
  const UINT options = r.u32(kText + 16);
  const RECT rect = r.rect(kText + 20);
  const uint32_t dx_offset = r.u32(kText + 36);
  // The string offset counts from the start of the record. r.ok comes first because the values
  // tested after it would otherwise be zeros from failed reads.
  if (!r.ok || count > kMaxCount || !r.has(string_offset, count * (wide ? 2 : 1))) return false;
  std::string text;
  if (wide) {
    std::vector<WCHAR> chars(count);
    for (uint32_t i = 0; i < count; ++i) chars[i] = r.u16(string_offset + i * 2);
    text = Narrow(chars);
  } else {
    const auto bytes = r.bytes(string_offset, count);
    text.assign(bytes.begin(), bytes.end());
  }
  std::vector<INT> dx;
  // Advances belong to characters; keep them only when one byte is one character.
  if (dx_offset && r.has(dx_offset, count * 4) && text.size() == count) {
    dx.resize(count);
    for (uint32_t i = 0; i < count; ++i) dx[i] = r.i32(dx_offset + i * 4);
  }
  // An empty rectangle counts as absent unless the options use it; with ETO_CLIPPED an empty
  // rectangle is meaningful, because it hides the text.
  const bool has_rect = rect.left != rect.right || rect.top != rect.bottom || (options & (ETO_OPAQUE | ETO_CLIPPED));
  sink.TextOut(p, options, has_rect ? &rect : nullptr, text, dx);
  return true;
}

// The point count follows 8 bytes of type and size and 16 bytes of bounds, which are not used.
bool ReadPoly(ByteReader& r, RecordSink& sink, PolyKind kind, bool small) {
  const uint32_t count = r.u32(24);
  auto points = Points(r, 28, count, small);
  if (!r.ok || !points) return false;
  sink.Poly(kind, *points);
  return true;
}

bool ReadPolyPolygon(ByteReader& r, RecordSink& sink, bool small) {
  const uint32_t polygons = r.u32(24);
  const uint32_t total = r.u32(28);
  if (!r.ok || polygons > kMaxCount || !r.has(32, polygons * 4)) return false;
  std::vector<INT> counts(polygons);
  // The sum is kept in 64 bits because two counts of 0x80000000 would wrap to 0 in 32 bits and
  // match a total of 0.
  uint64_t sum = 0;
  for (uint32_t i = 0; i < polygons; ++i) {
    counts[i] = static_cast<INT>(r.u32(32 + i * 4));
    sum += r.u32(32 + i * 4);
  }
  // Equality bounds each count by the total, and Points then limits the total to kMaxCount. So the
  // signed counts that reach the sink are not negative and cover exactly the points read.
  if (sum != total) return false;
  auto points = Points(r, 32 + polygons * 4, total, small);
  if (!points) return false;
  sink.PolyPolygon(*points, counts);
  return true;
}

// Serves both records, whose fields agree up to byte 100. The source transform and background
// colour in bytes 52 to 79 are skipped.
bool ReadBlt(ByteReader& r, RecordSink& sink, bool stretch) {
  const int x = r.i32(24), y = r.i32(28), cx = r.i32(32), cy = r.i32(36);
  const DWORD rop = r.u32(40);
  const int sx = r.i32(44), sy = r.i32(48);
  const UINT usage = r.u32(80);
  const uint32_t info_offset = r.u32(84), info_size = r.u32(88), bits_offset = r.u32(92), bits_size = r.u32(96);
  // The stretch record adds its own source size at the end; the plain one copies at equal size, so
  // the destination size is used for both.
  const int scx = stretch ? r.i32(100) : cx, scy = stretch ? r.i32(104) : cy;
  if (!r.ok || AbsurdArea(BlitArea{x, y, cx, cy, sx, sy, scx, scy})) return false;
  // Without a bitmap the operation involves just the brush and the destination. The RECT carries
  // width and height in right and bottom, which is how Player::PatBlt unpacks it.
  if (info_size == 0) {
    sink.PatBlt(RECT{x, y, cx, cy}, rop);
    return true;
  }
  auto dib = Dib(r, info_offset, info_size, bits_offset, bits_size, usage);
  if (!dib) return false;
  sink.StretchDib(BlitArea{x, y, cx, cy, sx, sy, scx, scy}, rop, *dib);
  return true;
}

}  // namespace

// Limits sizes to 65536 in either direction. Negative sizes pass, since they ask for a mirrored
// copy; positions are not examined.
bool AbsurdArea(const BlitArea& a) {
  constexpr int64_t kMax = 1 << 16;
  for (int64_t v : {int64_t{a.width}, int64_t{a.height}, int64_t{a.source_width}, int64_t{a.source_height}})
    if (v > kMax || v < -kMax) return true;
  return false;
}

// Converts the header's frame from hundredths of a millimetre to pixels of the reference device.
RECT FramePixels(const ENHMETAHEADER& h) {
  // Outside headers may hold any values: the arithmetic is done wide and
  // the results kept within the coordinate range.
  auto scale = [](LONG value, LONG pixels, LONG millimeters) {
    // A device of 1920 pixels and 480 mm has 48000 units, so a value of 21000 gives 21000 * 1920 /
    // 48000 = 840 pixels. A size of zero or less is taken as 1 mm, which keeps the divisor
    // positive.
    const int64_t units = std::max<int64_t>(1, millimeters) * 100;
    // Half a unit is added away from zero, because integer division truncates toward zero and
    // would round negative edges differently.
    const int64_t v = (static_cast<int64_t>(value) * pixels + (value < 0 ? -units / 2 : units / 2)) / units;
    return static_cast<LONG>(std::clamp<int64_t>(v, -(1 << 27), 1 << 27));
  };
  return RECT{scale(h.rclFrame.left, h.szlDevice.cx, h.szlMillimeters.cx),
              scale(h.rclFrame.top, h.szlDevice.cy, h.szlMillimeters.cy),
              scale(h.rclFrame.right, h.szlDevice.cx, h.szlMillimeters.cx),
              scale(h.rclFrame.bottom, h.szlDevice.cy, h.szlMillimeters.cy)};
}

// Tells whether the header is one this code understands and whether the colour table and pixel
// bits it implies are present in full.
bool DibFits(const DibData& dib, std::optional<uint32_t> rows) {
  ByteReader r(dib.info);
  const uint32_t header = r.u32(0);
  int64_t width, height;
  int bpp;
  uint32_t compression = BI_RGB, used = 0;
  // With DIB_PAL_COLORS the table holds 2-byte palette indexes; otherwise it holds 4-byte colours,
  // or 3-byte ones after the old 12-byte header.
  size_t entry = dib.usage == DIB_PAL_COLORS ? 2 : 4;
  if (header == 12) {
    width = r.u16(4);
    height = r.u16(6);
    bpp = r.u16(10);
    if (dib.usage != DIB_PAL_COLORS) entry = 3;
  } else if (header >= 40 && header <= dib.info.size()) {
    width = r.i32(4);
    height = r.i32(8);
    bpp = r.u16(14);
    compression = r.u32(16);
    used = r.u32(32);
  } else {
    return false;
  }
  // A negative height marks a top-down bitmap and is allowed, so its size is compared by absolute
  // value. The limits also keep the stride arithmetic below small.
  if (!r.ok || width <= 0 || height == 0 || width > (1 << 16) || std::abs(height) > (1 << 16)) return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (used > 256 && bpp <= 8) return false;
  // A used count of 0 means a full table for palette formats, such as 16 entries at 4 bits per
  // pixel, and no table for deeper ones.
  size_t colors = used ? used : (bpp <= 8 ? size_t{1} << bpp : 0);
  // Deeper formats may still list colours as a hint; the limit keeps colors * entry small enough
  // not to overflow.
  if (bpp > 8 && used > kMaxCount / 4) return false;
  size_t table = colors * entry;
  // With a 40-byte header the three 4-byte colour masks follow it as separate data; larger headers
  // contain them.
  if (compression == BI_BITFIELDS && header == 40) table += 12;
  if (header + table > dib.info.size()) return false;
  // Run-length bits are read as far as the header's image size says.
  if (compression == BI_RLE8 || compression == BI_RLE4)
    return header >= 40 && bpp == (compression == BI_RLE8 ? 8 : 4) && r.u32(20) <= dib.bits.size();
  if (compression != BI_RGB && compression != BI_BITFIELDS) return false;
  // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, and (240 + 31) / 32 * 4 gives
  // 32 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
  // A record with 10 of 100 scan lines needs bits for 10; a row count above the height is cut to
  // the height.
  const uint64_t needed = rows ? std::min<uint64_t>(*rows, std::abs(height)) : std::abs(height);
  return stride * needed <= dib.bits.size();
}

// Returns the header when the data holds an unbroken chain of records up to an EMR_EOF, otherwise
// nothing. The byte and record counts in the result are measured here, not taken from the data.
std::optional<ENHMETAHEADER> CheckEnhMetafile(std::span<const uint8_t> data) {
  ByteReader r(data);
  ENHMETAHEADER h{};
  h.iType = r.u32(0);
  h.nSize = r.u32(4);
  h.rclBounds = r.rect(8);
  h.rclFrame = r.rect(24);
  h.dSignature = r.u32(40);
  h.nVersion = r.u32(44);
  h.nBytes = r.u32(48);
  h.nRecords = r.u32(52);
  h.nHandles = r.u16(56);
  h.sReserved = r.u16(58);
  h.nDescription = r.u32(60);
  h.offDescription = r.u32(64);
  h.nPalEntries = r.u32(68);
  h.szlDevice = SIZE{r.i32(72), r.i32(76)};
  h.szlMillimeters = SIZE{r.i32(80), r.i32(84)};
  // 88 bytes is the smallest header; the later fields exist just in longer ones and are read
  // according to nSize, staying zero otherwise.
  if (!r.ok || h.iType != EMR_HEADER || h.dSignature != ENHMETA_SIGNATURE || h.nSize < 88 || h.nSize > data.size() ||
      h.nSize % 4)
    return std::nullopt;
  if (h.nSize >= 100) {
    h.cbPixelFormat = r.u32(88);
    h.offPixelFormat = r.u32(92);
    h.bOpenGL = r.u32(96);
  }
  if (h.nSize >= 108) h.szlMicrometers = SIZE{r.i32(100), r.i32(104)};
  // nDescription counts 16-bit characters, hence the factor of 2. Its offset is from the start of
  // the data.
  if (h.nDescription && !r.has(h.offDescription, static_cast<size_t>(h.nDescription) * 2)) return std::nullopt;
  // Every record must lie within the data, and the last must end it.
  size_t at = 0;
  bool ended = false;
  DWORD records = 0;
  while (at + 8 <= data.size()) {
    const uint32_t type = r.u32(at), size = r.u32(at + 4);
    // A size below 8 cannot hold type and size, and a size of 0 would keep the loop in place
    // forever. Comparing with what is left keeps at within the data, so the subtraction cannot
    // wrap.
    if (size < 8 || size % 4 || size > data.size() - at) return std::nullopt;
    at += size;
    ++records;
    // Bytes after the end record are tolerated but not counted in nBytes.
    if (type == EMR_EOF) {
      ended = true;
      break;
    }
  }
  if (!ended) return std::nullopt;
  h.nBytes = static_cast<DWORD>(at);
  h.nRecords = records;
  return h;
}

// CheckEnhMetafile has already confirmed that the description lies within the data. Embedded
// nulls, which separate its parts, are kept in the result.
std::string EnhMetafileDescription(std::span<const uint8_t> data) {
  const auto header = CheckEnhMetafile(data);
  if (!header || !header->nDescription) return {};
  ByteReader r(data);
  std::vector<WCHAR> wide(header->nDescription);
  for (size_t i = 0; i < wide.size(); ++i) wide[i] = r.u16(header->offDescription + i * 2);
  return Narrow(wide);
}

// Returns false for a malformed record, in which case the sink has not been called. The span must
// hold exactly one record, as its size field is compared with the span's length.
bool ReadEmfRecord(std::span<const uint8_t> record, RecordSink& sink) {
  ByteReader r(record);
  const uint32_t type = r.u32(0);
  if (!r.ok || r.u32(4) != record.size()) return false;
  // Many records have a single 32-bit field, placed directly after type and size.
  auto value = [&]() { return r.u32(8); };
  auto point = [&](size_t at) { return POINT{r.i32(at), r.i32(at + 4)}; };
  // Reads the fields first, calls the sink only when all were there.
  auto done = [&](auto&& call) {
    if (!r.ok) return false;
    call();
    return true;
  };
  switch (type) {
    case EMR_SETMAPMODE: { const DWORD v = value(); return done([&] { sink.SetMapMode(static_cast<int>(v)); }); }
    case EMR_SETBKMODE: { const DWORD v = value(); return done([&] { sink.SetBkMode(static_cast<int>(v)); }); }
    case EMR_SETPOLYFILLMODE: { const DWORD v = value(); return done([&] { sink.SetPolyFillMode(static_cast<int>(v)); }); }
    case EMR_SETROP2: { const DWORD v = value(); return done([&] { sink.SetROP2(static_cast<int>(v)); }); }
    case EMR_SETSTRETCHBLTMODE: { const DWORD v = value(); return done([&] { sink.SetStretchBltMode(static_cast<int>(v)); }); }
    case EMR_SETTEXTALIGN: { const DWORD v = value(); return done([&] { sink.SetTextAlign(v); }); }
    case EMR_SETTEXTCOLOR: { const DWORD v = value(); return done([&] { sink.SetTextColor(v); }); }
    case EMR_SETBKCOLOR: { const DWORD v = value(); return done([&] { sink.SetBkColor(v); }); }
    case EMR_SETWINDOWORGEX: { const POINT p = point(8); return done([&] { sink.SetWindowOrg(p); }); }
    case EMR_SETWINDOWEXTEX: { const POINT p = point(8); return done([&] { sink.SetWindowExt(SIZE{p.x, p.y}); }); }
    case EMR_SETVIEWPORTORGEX: { const POINT p = point(8); return done([&] { sink.SetViewportOrg(p); }); }
    case EMR_SETVIEWPORTEXTEX: { const POINT p = point(8); return done([&] { sink.SetViewportExt(SIZE{p.x, p.y}); }); }
    case EMR_SETBRUSHORGEX: { const POINT p = point(8); return done([&] { sink.SetBrushOrg(p); }); }
    case EMR_SAVEDC: sink.SaveDC(); return true;
    case EMR_RESTOREDC: { const DWORD v = value(); return done([&] { sink.RestoreDC(static_cast<int>(v)); }); }
    case EMR_INTERSECTCLIPRECT: { const RECT rc = r.rect(8); return done([&] { sink.IntersectClipRect(rc); }); }
    case EMR_EXCLUDECLIPRECT: { const RECT rc = r.rect(8); return done([&] { sink.ExcludeClipRect(rc); }); }
    case EMR_EXTSELECTCLIPRGN: {
      const uint32_t size = r.u32(8);
      const int mode = static_cast<int>(r.u32(12));
      if (!r.ok || mode < RGN_AND || mode > RGN_COPY) return false;
      // No region data means a null region, which Player takes with RGN_COPY as a return to the
      // initial clip.
      if (size == 0) {
        sink.SelectClipRegion(nullptr, mode);
        return true;
      }
      auto region = RegionData(r, 16, size);
      if (!region) return false;
      sink.SelectClipRegion(&*region, mode);
      return true;
    }
    case EMR_CREATEPEN: {
      const DWORD index = r.u32(8);
      LOGPEN pen{r.u32(12), POINT{r.i32(16), r.i32(20)}, r.u32(24)};
      return done([&] { sink.CreatePen(index, pen); });
    }
    case EMR_EXTCREATEPEN: {
      // Cosmetic and geometric pens with their style, width and colour; the
      // style entries and brush bitmaps of fancy pens are not kept.
      const DWORD index = r.u32(8);
      const DWORD style = r.u32(28);
      // The low four bits hold the line style; the pen type, end cap and join bits above them are
      // dropped. A geometric dashed pen, 0x10001, becomes 1, a plain dashed one.
      LOGPEN pen{style & 0xF, POINT{static_cast<LONG>(r.u32(32)), 0}, r.u32(40)};
      return done([&] { sink.CreatePen(index, pen); });
    }
    case EMR_CREATEBRUSHINDIRECT: {
      const DWORD index = r.u32(8);
      LOGBRUSH brush{r.u32(12), r.u32(16), r.u32(20)};
      return done([&] { sink.CreateBrush(index, brush); });
    }
    case EMR_CREATEDIBPATTERNBRUSHPT:
    case EMR_CREATEMONOBRUSH: {
      const DWORD index = r.u32(8);
      const UINT usage = r.u32(12);
      if (!r.ok) return false;
      // A monochrome brush is read with RGB colours whatever its usage field says.
      auto dib = Dib(r, r.u32(16), r.u32(20), r.u32(24), r.u32(28), type == EMR_CREATEMONOBRUSH ? DIB_RGB_COLORS : usage);
      if (!dib) return false;
      sink.CreateDibPatternBrush(index, *dib);
      return true;
    }
    case EMR_EXTCREATEFONTINDIRECTW: {
      const DWORD index = r.u32(8);
      const LOGFONTA font = FontW(r, 12);
      return done([&] { sink.CreateFont(index, font); });
    }
    case EMR_CREATEPALETTE: {
      const DWORD index = r.u32(8);
      const uint32_t count = r.u16(14);
      // The count is a 16-bit field behind the palette version, so count * 4 stays below 2^18.
      if (!r.ok || !r.has(16, count * 4)) return false;
      std::vector<PALETTEENTRY> entries(count);
      for (uint32_t i = 0; i < count; ++i)
        entries[i] = PALETTEENTRY{r.u8(16 + i * 4), r.u8(17 + i * 4), r.u8(18 + i * 4), r.u8(19 + i * 4)};
      sink.CreatePalette(index, entries);
      return true;
    }
    case EMR_SELECTOBJECT: { const DWORD v = value(); return done([&] { sink.SelectObject(v); }); }
    case EMR_DELETEOBJECT: { const DWORD v = value(); return done([&] { sink.DeleteObject(v); }); }
    case EMR_SELECTPALETTE: { const DWORD v = value(); return done([&] { sink.SelectPalette(v); }); }
    case EMR_REALIZEPALETTE: sink.RealizePalette(); return true;
    case EMR_MOVETOEX: { const POINT p = point(8); return done([&] { sink.MoveTo(p); }); }
    case EMR_LINETO: { const POINT p = point(8); return done([&] { sink.LineTo(p); }); }
    // The last argument selects the point format: false for 32-bit coordinates, true for the
    // 16-bit variants further down.
    case EMR_POLYLINE: return ReadPoly(r, sink, PolyKind::Polyline, false);
    case EMR_POLYLINETO: return ReadPoly(r, sink, PolyKind::PolylineTo, false);
    case EMR_POLYGON: return ReadPoly(r, sink, PolyKind::Polygon, false);
    case EMR_POLYBEZIER: return ReadPoly(r, sink, PolyKind::PolyBezier, false);
    case EMR_POLYBEZIERTO: return ReadPoly(r, sink, PolyKind::PolyBezierTo, false);
    case EMR_POLYLINE16: return ReadPoly(r, sink, PolyKind::Polyline, true);
    case EMR_POLYLINETO16: return ReadPoly(r, sink, PolyKind::PolylineTo, true);
    case EMR_POLYGON16: return ReadPoly(r, sink, PolyKind::Polygon, true);
    case EMR_POLYBEZIER16: return ReadPoly(r, sink, PolyKind::PolyBezier, true);
    case EMR_POLYBEZIERTO16: return ReadPoly(r, sink, PolyKind::PolyBezierTo, true);
    case EMR_POLYPOLYGON: return ReadPolyPolygon(r, sink, false);
    case EMR_POLYPOLYGON16: return ReadPolyPolygon(r, sink, true);
    case EMR_RECTANGLE: { const RECT rc = r.rect(8); return done([&] { sink.Rectangle(rc); }); }
    case EMR_ELLIPSE: { const RECT rc = r.rect(8); return done([&] { sink.Ellipse(rc); }); }
    case EMR_ROUNDRECT: {
      const RECT rc = r.rect(8);
      const SIZE corner{r.i32(24), r.i32(28)};
      return done([&] { sink.RoundRect(rc, corner); });
    }
    case EMR_ARC:
    case EMR_ARCTO:
    case EMR_CHORD:
    case EMR_PIE: {
      const ArcKind kind = type == EMR_ARC ? ArcKind::Arc : type == EMR_ARCTO ? ArcKind::ArcTo : type == EMR_CHORD ? ArcKind::Chord : ArcKind::Pie;
      const RECT rc = r.rect(8);
      const POINT start = point(24), end = point(32);
      return done([&] { sink.ArcShape(kind, rc, start, end); });
    }
    case EMR_SETPIXELV: {
      const POINT p = point(8);
      const COLORREF color = r.u32(16);
      return done([&] { sink.SetPixel(p, color); });
    }
    case EMR_FILLRGN: {
      const uint32_t size = r.u32(24);
      const DWORD brush = r.u32(28);
      // A failed size read must not reach RegionData as if it were a real size.
      auto region = r.ok ? RegionData(r, 32, size) : std::nullopt;
      if (!region) return false;
      sink.FillRegion(*region, brush);
      return true;
    }
    case EMR_PAINTRGN: {
      // If the size field is missing it reads as 0, which RegionData refuses because it is below
      // 32.
      auto region = RegionData(r, 28, r.u32(24));
      if (!region) return false;
      sink.PaintRegion(*region);
      return true;
    }
    case EMR_BEGINPATH: sink.PathCall(PathStep::Begin, 0); return true;
    case EMR_ENDPATH: sink.PathCall(PathStep::End, 0); return true;
    case EMR_ABORTPATH: sink.PathCall(PathStep::Abort, 0); return true;
    case EMR_CLOSEFIGURE: sink.PathCall(PathStep::CloseFigure, 0); return true;
    case EMR_FLATTENPATH: sink.PathCall(PathStep::Flatten, 0); return true;
    // The bounds are read to confirm that they are present and then discarded.
    case EMR_FILLPATH: { r.rect(8); return done([&] { sink.PathCall(PathStep::Fill, 0); }); }
    case EMR_STROKEPATH: { r.rect(8); return done([&] { sink.PathCall(PathStep::Stroke, 0); }); }
    case EMR_STROKEANDFILLPATH: { r.rect(8); return done([&] { sink.PathCall(PathStep::StrokeAndFill, 0); }); }
    case EMR_SELECTCLIPPATH: {
      const DWORD v = value();
      // A missing field reads as 0, which is below RGN_AND and so is refused here already.
      if (v < RGN_AND || v > RGN_COPY) return false;
      return done([&] { sink.PathCall(PathStep::SelectClip, static_cast<int>(v)); });
    }
    case EMR_EXTTEXTOUTW: return ReadText(r, sink, true);
    case EMR_EXTTEXTOUTA: return ReadText(r, sink, false);
    case EMR_BITBLT: return ReadBlt(r, sink, false);
    case EMR_STRETCHBLT: return ReadBlt(r, sink, true);
    case EMR_STRETCHDIBITS: {
      // The fields are not in record order: the destination size sits at 72 and 76, behind usage
      // and raster operation, but comes third and fourth in BlitArea.
      const BlitArea area{r.i32(24), r.i32(28), r.i32(72), r.i32(76), r.i32(32), r.i32(36), r.i32(40), r.i32(44)};
      const UINT usage = r.u32(64);
      const DWORD rop = r.u32(68);
      if (!r.ok || AbsurdArea(area)) return false;
      auto dib = Dib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), usage);
      if (!dib) return false;
      sink.StretchDib(area, rop, *dib);
      return true;
    }
    case EMR_SETDIBITSTODEVICE: {
      // This record has no destination size, since pixels are copied one to one, so width and
      // height are left 0.
      const BlitArea area{r.i32(24), r.i32(28), 0, 0, r.i32(32), r.i32(36), r.i32(40), r.i32(44)};
      const UINT usage = r.u32(64);
      const UINT start = r.u32(68), lines = r.u32(72);
      if (!r.ok || AbsurdArea(area)) return false;
      // Passing lines makes DibFits ask for those scan lines alone, because the bits may be one
      // band of a taller bitmap.
      auto dib = Dib(r, r.u32(48), r.u32(52), r.u32(56), r.u32(60), usage, lines);
      if (!dib) return false;
      sink.SetDibToDevice(area, start, lines, *dib);
      return true;
    }
    // Record types not handled here count as success, so they are skipped instead of being
    // reported as malformed.
    default: return true;
  }
}

}  // namespace platform::gdi
