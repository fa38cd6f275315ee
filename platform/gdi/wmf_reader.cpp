// Windows-metafile records from outside turned into the operations of a
// RecordSink. Parameters are 16-bit words, most of them in reversed order;
// every count is checked against the record before anything is read.
#include "gdi/metafile_bytes.h"
#include "gdi/metafile_reader.h"

#include <algorithm>

namespace platform::gdi {

namespace {

constexpr size_t kParams = 6;  // size (4) and function (2) precede the parameters

// The bytes of a record past its fixed part.
class Record {
 public:
  explicit Record(std::span<const uint8_t> bytes) : r(bytes) {}
  ByteReader r;
  // The index counts 16-bit parameters: word(2) reads at byte 6 + 4 = 10. A read past the record
  // shows in r.ok, which callers test after reading and before they use the values.
  int word(size_t i) { return r.i16(kParams + 2 * i); }
  uint16_t uword(size_t i) { return r.u16(kParams + 2 * i); }
  // The index still counts words, so the parameter after dword(0) is word 2.
  uint32_t dword(size_t i) { return r.u32(kParams + 2 * i); }
  // Records number objects from 0, while the sink's calls take them from 1. Widening before the
  // addition makes 0xFFFF become 65536 instead of wrapping to 0.
  DWORD slot(size_t i) { return DWORD{uword(i)} + 1; }
  // Four words in the format's bottom, right, top, left order.
  RECT reversed_rect(size_t i) { return RECT{word(i + 3), word(i + 2), word(i + 1), word(i)}; }
  // The offset is in bytes, not words. Points are stored x first, unlike single points in
  // parameters. The size is tested before the vector is made, so a false count cannot cause a
  // large allocation.
  std::optional<std::vector<POINT>> points(size_t offset, size_t count) {
    if (!r.has(offset, count * 4)) return std::nullopt;
    std::vector<POINT> points(count);
    for (size_t i = 0; i < count; ++i) points[i] = POINT{r.i16(offset + i * 4), r.i16(offset + i * 4 + 2)};
    return points;
  }
};

// A packed DIB (header, colour table, bits) split into the two parts the
// operations carry; nullopt unless it fits its bytes (rows limits the rows
// the bits must hold).
std::optional<DibData> PackedDib(std::span<const uint8_t> bytes, UINT usage,
                                 std::optional<uint32_t> rows = std::nullopt) {
  ByteReader r(bytes);
  // The header's own size, in its first four bytes, tells which layout follows.
  const uint32_t header = r.u32(0);
  size_t table = 0;
  // With DIB_PAL_COLORS the table holds 16-bit palette indexes, otherwise four-byte colours.
  const size_t entry = usage == DIB_PAL_COLORS ? 2 : 4;
  // The old core header has three-byte colours and no count of them, so the table is full size: 8
  // bits per pixel takes 256 * 3 = 768 bytes.
  if (header == 12) {
    const int bpp = r.u16(10);
    table = bpp <= 8 ? (size_t{1} << bpp) * (usage == DIB_PAL_COLORS ? 2 : 3) : 0;
  } else if (header >= 40 && header <= 1024) {
    const int bpp = r.u16(14);
    // A zero count means a full table up to 8 bits per pixel: 4 bits gives 16 entries, 64 bytes.
    // The cap at 65536 keeps the table's size from overflowing.
    const uint32_t used = r.u32(32);
    const size_t colors = used ? std::min<uint32_t>(used, 1u << 16) : (bpp <= 8 ? size_t{1} << bpp : 0);
    // Three 32-bit colour masks follow a 40-byte header with BI_BITFIELDS; longer headers have the
    // masks inside and need no extra room.
    table = colors * entry + (r.u32(16) == BI_BITFIELDS && header == 40 ? 12 : 0);
  } else {
    return std::nullopt;
  }
  // Must come before the copies, whose iterators would otherwise run past the record.
  if (!r.ok || !r.has(0, header + table)) return std::nullopt;
  DibData dib;
  dib.usage = usage;
  dib.info.assign(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(header + table));
  // Everything after the table counts as bits, including padding; DibFits then decides whether it
  // is enough.
  dib.bits.assign(bytes.begin() + static_cast<ptrdiff_t>(header + table), bytes.end());
  if (!DibFits(dib, rows)) return std::nullopt;
  return dib;
}

// Reads scanlines from byte 22 of the region, each with its top, bottom and pairs of left and
// right. One broken scan rejects the whole region.
std::optional<Region> RegionObject(ByteReader& r, size_t at) {
  const uint16_t scans = r.u16(at + 10);
  if (!r.ok) return std::nullopt;
  std::vector<RECT> rects;
  size_t offset = at + 22;
  for (uint16_t i = 0; i < scans; ++i) {
    const uint16_t count = r.u16(offset);
    const int top = r.i16(offset + 2), bottom = r.i16(offset + 4);
    // An odd count would leave a left edge without its right. The extra 2 bytes are the word that
    // closes a scan after its edges.
    if (!r.ok || count % 2 || !r.has(offset + 6, size_t{count} * 2 + 2)) return std::nullopt;
    for (uint16_t k = 0; k < count; k += 2) {
      const int left = r.i16(offset + 6 + k * 2), right = r.i16(offset + 8 + k * 2);
      // Empty spans are dropped; a region with none left is still valid.
      if (left < right && top < bottom) rects.push_back(RECT{left, top, right, bottom});
    }
    // Three words before the edges and one after make 8 bytes: a count of 4 (two spans) moves on
    // by 16.
    offset += 8 + size_t{count} * 2;
  }
  return Region::FromRects(rects);
}

// Reads y before x, then the count and options, then an optional rectangle, the padded text and
// optional distances. The rectangle is present only when one of its two flags is set, so the
// options decide where the text starts.
bool ReadText(Record& rec, RecordSink& sink) {
  ByteReader& r = rec.r;
  const POINT p{rec.word(1), rec.word(0)};
  const uint16_t count = rec.uword(2);
  const UINT options = rec.uword(3);
  size_t at = kParams + 8;
  RECT rect{};
  const bool with_rect = options & (ETO_OPAQUE | ETO_CLIPPED);
  if (with_rect) {
    // Unlike the other rectangles this one is stored left, top, right, bottom, so reversed_rect
    // does not fit.
    rect = RECT{r.i16(at), r.i16(at + 2), r.i16(at + 4), r.i16(at + 6)};
    at += 8;
  }
  const auto chars = r.bytes(at, count);
  if (!r.ok) return false;
  const std::string text(chars.begin(), chars.end());
  // Text is padded to a whole word: 5 characters take 6 bytes.
  at += (size_t{count} + 1) & ~size_t{1};
  std::vector<INT> dx;
  // Distances may be missing. A record too short for one per byte yields an empty dx, and the text
  // is still passed on.
  if (r.has(at, size_t{count} * 2)) {
    dx.resize(count);
    for (size_t i = 0; i < count; ++i) dx[i] = r.i16(at + i * 2);
  }
  sink.TextOut(p, options, with_rect ? &rect : nullptr, text, dx);
  return true;
}

bool ReadPolyPolygon(Record& rec, RecordSink& sink) {
  ByteReader& r = rec.r;
  const uint16_t polygons = rec.uword(0);
  // Tested before the vector is made, so the polygon count is known to fit the record.
  if (!r.ok || !r.has(kParams + 2, size_t{polygons} * 2)) return false;
  std::vector<INT> counts(polygons);
  size_t total = 0;
  // The points of the polygons follow the counts as one list; points() then checks their total
  // against the record.
  for (size_t i = 0; i < polygons; ++i) total += counts[i] = r.u16(kParams + 2 + i * 2);
  auto points = rec.points(kParams + 2 + size_t{polygons} * 2, total);
  if (!points) return false;
  sink.PolyPolygon(*points, counts);
  return true;
}

// Blits with a DIB; a record just long enough for its words has no bitmap
// and paints with the brush.
bool ReadDibBlt(Record& rec, RecordSink& sink, WORD function) {
  ByteReader& r = rec.r;
  const DWORD rop = rec.dword(0);
  const bool stretch = function == META_DIBSTRETCHBLT;
  // The function's high byte gives the number of parameter words in the form without a bitmap, and
  // 3 more hold size and function. For 0x0940 that is 9 + 3 = 12 words, so a record of exactly 24
  // bytes has no bitmap.
  const size_t fixed_words = (function >> 8) + 3u;
  if (r.size() == fixed_words * 2) {
    // rop, source (stretch: height, width), source y, x, reserved, height, width, y, x
    const size_t d = stretch ? 7 : 5;
    // PatBlt takes x, y, width and height in the four fields of a RECT, so right and bottom are
    // sizes here.
    const RECT area{rec.word(d + 3), rec.word(d + 2), rec.word(d + 1), rec.word(d)};
    if (!r.ok || AbsurdArea(BlitArea{0, 0, area.right, area.bottom})) return false;
    sink.PatBlt(area, rop);
    return true;
  }
  BlitArea a;
  // Starts past the two words of the raster operation. There is no reserved word in the form with
  // a bitmap; the DIB begins at word 8, or 10 when stretched.
  size_t i = 2;
  if (stretch) {
    a.source_height = rec.word(i++);
    a.source_width = rec.word(i++);
  }
  a.source_y = rec.word(i++);
  a.source_x = rec.word(i++);
  a.height = rec.word(i++);
  a.width = rec.word(i++);
  a.y = rec.word(i++);
  a.x = rec.word(i++);
  // A plain blit stores one size, used for both source and destination.
  if (!stretch) {
    a.source_width = a.width;
    a.source_height = a.height;
  }
  // Without the size test, the subtraction below could wrap around to a huge length.
  if (!r.ok || AbsurdArea(a) || r.size() < kParams + i * 2) return false;
  auto dib = PackedDib(r.bytes(kParams + i * 2, r.size() - kParams - i * 2), DIB_RGB_COLORS);
  if (!dib) return false;
  sink.StretchDib(a, rop, *dib);
  return true;
}

}  // namespace

// Accepts data that starts with a valid header and has well-formed records up to META_EOF. In the
// result mtSize and mtMaxRecord are measured, not copied, so callers may read mtSize * 2 bytes.
std::optional<METAHEADER> CheckWinMetafile(std::span<const uint8_t> data) {
  ByteReader r(data);
  METAHEADER h{};
  h.mtType = r.u16(0);
  h.mtHeaderSize = r.u16(2);
  h.mtVersion = r.u16(4);
  h.mtSize = r.u32(6);
  h.mtNoObjects = r.u16(10);
  h.mtMaxRecord = r.u32(12);
  h.mtNoParameters = r.u16(16);
  // The header size is counted in words: 9 words are the 18 bytes at which the records start.
  if (!r.ok || (h.mtType != 1 && h.mtType != 2) || h.mtHeaderSize != 9 || (h.mtVersion != 0x100 && h.mtVersion != 0x300))
    return std::nullopt;
  // Records must lie within the size the header claims (or the data, when
  // that is shorter) and end with META_EOF.
  const size_t limit = static_cast<size_t>(std::min<uint64_t>(uint64_t{h.mtSize} * 2, data.size()));
  size_t at = 18;
  uint32_t largest = 0;
  bool ended = false;
  while (at + 6 <= limit) {
    const uint32_t words = r.u32(at);
    const uint16_t function = r.u16(at + 4);
    // A size below 3 words cannot hold size and function, and a size of 0 would keep the loop in
    // place. Dividing the bytes left, rather than doubling words, avoids an overflow.
    if (words < 3 || words > (limit - at) / 2) return std::nullopt;
    largest = std::max(largest, words);
    at += size_t{words} * 2;
    if (function == META_EOF) {
      ended = true;
      break;
    }
  }
  if (!ended) return std::nullopt;
  // With META_EOF ending at byte 100 the size becomes 50 words, whatever the header said.
  h.mtSize = static_cast<DWORD>(at / 2);
  h.mtMaxRecord = largest;
  return h;
}

// Returns false for a malformed record, and then makes no sink call. An object that a create
// record makes goes into the first free index, as the record itself stores none; later records
// refer to it by that number.
bool ReadWmfRecord(std::span<const uint8_t> record, RecordSink& sink, WmfObjects& objects) {
  Record rec(record);
  ByteReader& r = rec.r;
  const WORD function = r.u16(4);
  // The span must be exactly as long as the record says; the 64-bit product keeps a large size
  // from wrapping to a matching one.
  if (!r.ok || r.u32(0) * uint64_t{2} != record.size()) return false;
  // The cases read their parameters first and call done afterwards, so a single r.ok test covers
  // them before the sink is touched.
  auto done = [&](auto&& call) {
    if (!r.ok) return false;
    call();
    return true;
  };
  // Points in parameters are stored y first, so x is the later word.
  auto point = [&](size_t i) { return POINT{rec.word(i + 1), rec.word(i)}; };
  switch (function) {
    case META_EOF: return true;
    case META_SETBKCOLOR: { const COLORREF c = rec.dword(0); return done([&] { sink.SetBkColor(c); }); }
    case META_SETTEXTCOLOR: { const COLORREF c = rec.dword(0); return done([&] { sink.SetTextColor(c); }); }
    case META_SETBKMODE: { const int v = rec.uword(0); return done([&] { sink.SetBkMode(v); }); }
    case META_SETMAPMODE: { const int v = rec.uword(0); return done([&] { sink.SetMapMode(v); }); }
    case META_SETROP2: { const int v = rec.uword(0); return done([&] { sink.SetROP2(v); }); }
    case META_SETPOLYFILLMODE: { const int v = rec.uword(0); return done([&] { sink.SetPolyFillMode(v); }); }
    case META_SETSTRETCHBLTMODE: { const int v = rec.uword(0); return done([&] { sink.SetStretchBltMode(v); }); }
    case META_SETTEXTALIGN: { const UINT v = rec.uword(0); return done([&] { sink.SetTextAlign(v); }); }
    case META_SETWINDOWORG: { const POINT p = point(0); return done([&] { sink.SetWindowOrg(p); }); }
    // Extents use the same order as points, height before width, and pass through point().
    case META_SETWINDOWEXT: { const POINT p = point(0); return done([&] { sink.SetWindowExt(SIZE{p.x, p.y}); }); }
    case META_SETVIEWPORTORG: { const POINT p = point(0); return done([&] { sink.SetViewportOrg(p); }); }
    case META_SETVIEWPORTEXT: { const POINT p = point(0); return done([&] { sink.SetViewportExt(SIZE{p.x, p.y}); }); }
    case META_SAVEDC: sink.SaveDC(); return true;
    // Read as signed, since a negative level counts back from the current state: -1 undoes the
    // last save.
    case META_RESTOREDC: { const int v = rec.word(0); return done([&] { sink.RestoreDC(v); }); }
    case META_INTERSECTCLIPRECT: { const RECT rc = rec.reversed_rect(0); return done([&] { sink.IntersectClipRect(rc); }); }
    case META_EXCLUDECLIPRECT: { const RECT rc = rec.reversed_rect(0); return done([&] { sink.ExcludeClipRect(rc); }); }
    case META_MOVETO: { const POINT p = point(0); return done([&] { sink.MoveTo(p); }); }
    case META_LINETO: { const POINT p = point(0); return done([&] { sink.LineTo(p); }); }
    case META_RECTANGLE: { const RECT rc = rec.reversed_rect(0); return done([&] { sink.Rectangle(rc); }); }
    case META_ELLIPSE: { const RECT rc = rec.reversed_rect(0); return done([&] { sink.Ellipse(rc); }); }
    case META_ROUNDRECT: {
      // The corner's height and width come first, which moves the rectangle to word 2.
      const SIZE corner{rec.word(1), rec.word(0)};
      const RECT rc = rec.reversed_rect(2);
      return done([&] { sink.RoundRect(rc, corner); });
    }
    case META_ARC:
    case META_PIE:
    case META_CHORD: {
      const ArcKind kind = function == META_ARC ? ArcKind::Arc : function == META_PIE ? ArcKind::Pie : ArcKind::Chord;
      // The end point is stored before the start point and both before the rectangle; swapping
      // them would draw the complementary part of the ellipse.
      const POINT end = point(0), start = point(2);
      const RECT rc = rec.reversed_rect(4);
      return done([&] { sink.ArcShape(kind, rc, start, end); });
    }
    case META_SETPIXEL: {
      const COLORREF color = rec.dword(0);
      const POINT p = point(2);
      return done([&] { sink.SetPixel(p, color); });
    }
    case META_PATBLT: {
      const DWORD rop = rec.dword(0);
      const RECT area{rec.word(5), rec.word(4), rec.word(3), rec.word(2)};  // x, y, width, height
      return done([&] { sink.PatBlt(area, rop); });
    }
    case META_POLYGON:
    case META_POLYLINE: {
      const uint16_t count = rec.uword(0);
      auto points = rec.points(kParams + 2, count);
      // Two failures are caught here: a record too short for the count, and a count too large for
      // the record.
      if (!r.ok || !points) return false;
      sink.Poly(function == META_POLYGON ? PolyKind::Polygon : PolyKind::Polyline, *points);
      return true;
    }
    case META_POLYPOLYGON: return ReadPolyPolygon(rec, sink);
    case META_TEXTOUT: {
      const uint16_t count = rec.uword(0);
      const auto chars = r.bytes(kParams + 2, count);
      // The position follows the padded text: 5 characters start at byte 8 and take 6, so y is at
      // 14 and x at 16.
      const size_t after = kParams + 2 + ((size_t{count} + 1) & ~size_t{1});
      const POINT p{r.i16(after + 2), r.i16(after)};
      if (!r.ok) return false;
      sink.TextOut(p, 0, nullptr, std::string(chars.begin(), chars.end()), {});
      return true;
    }
    case META_EXTTEXTOUT: return ReadText(rec, sink);
    case META_SELECTOBJECT: { const DWORD i = rec.slot(0); return done([&] { sink.SelectObject(i); }); }
    case META_SELECTPALETTE: { const DWORD i = rec.slot(0); return done([&] { sink.SelectPalette(i); }); }
    case META_DELETEOBJECT: { const DWORD i = rec.slot(0); return done([&] { sink.DeleteObject(i); }); }
    case META_REALIZEPALETTE: sink.RealizePalette(); return true;
    case META_SELECTCLIPREGION: {
      const DWORD i = rec.slot(0);
      return done([&] { sink.SelectClipRegion(objects.RegionAt(i), RGN_COPY); });
    }
    case META_FILLREGION:
    case META_PAINTREGION: {
      const DWORD region_index = rec.slot(0);
      // META_PAINTREGION has no brush word, so it is read for META_FILLREGION alone.
      const DWORD brush = function == META_FILLREGION ? rec.slot(1) : 0;
      if (!r.ok) return false;
      // An index with no region paints nothing but is not an error.
      if (const Region* region = objects.RegionAt(region_index)) {
        if (function == META_FILLREGION)
          sink.FillRegion(*region, brush);
        else
          sink.PaintRegion(*region);
      }
      return true;
    }
    case META_CREATEPENINDIRECT: {
      // The width is a point whose y goes along with it, so the colour starts at word 3.
      const LOGPEN pen{rec.uword(0), POINT{rec.word(1), rec.word(2)}, rec.dword(3)};
      return done([&] { sink.CreatePen(objects.FirstFreeIndex(), pen); });
    }
    case META_CREATEBRUSHINDIRECT: {
      // The colour takes words 1 and 2, which leaves the hatch at word 3.
      const LOGBRUSH brush{rec.uword(0), rec.dword(1), rec.uword(3)};
      return done([&] { sink.CreateBrush(objects.FirstFreeIndex(), brush); });
    }
    case META_CREATEFONTINDIRECT: {
      // Zeroed first, so the face name ends with a zero even when 31 characters are copied below.
      LOGFONTA font{};
      font.lfHeight = rec.word(0);
      font.lfWidth = rec.word(1);
      font.lfEscapement = rec.word(2);
      font.lfOrientation = rec.word(3);
      font.lfWeight = rec.word(4);
      // These eight fields are single bytes in this order after the five words, so they start at
      // byte 10 of the parameters.
      BYTE* fields[] = {&font.lfItalic, &font.lfUnderline, &font.lfStrikeOut, &font.lfCharSet,
                        &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality, &font.lfPitchAndFamily};
      for (size_t i = 0; i < 8; ++i) *fields[i] = r.u8(kParams + 10 + i);
      if (!r.ok) return false;
      // The face name runs to its zero or the record's end.
      for (size_t i = 0; i + 1 < LF_FACESIZE && r.has(kParams + 18 + i, 1); ++i) {
        const char c = static_cast<char>(r.u8(kParams + 18 + i));
        if (!c) break;
        font.lfFaceName[i] = c;
      }
      sink.CreateFont(objects.FirstFreeIndex(), font);
      return true;
    }
    case META_CREATEPALETTE: {
      // Word 0 is passed over; the entries start at word 2, four bytes each.
      const uint16_t count = rec.uword(1);
      if (!r.ok || !r.has(kParams + 4, size_t{count} * 4)) return false;
      std::vector<PALETTEENTRY> entries(count);
      for (size_t i = 0; i < count; ++i) {
        const size_t at = kParams + 4 + i * 4;
        entries[i] = PALETTEENTRY{r.u8(at), r.u8(at + 1), r.u8(at + 2), r.u8(at + 3)};
      }
      sink.CreatePalette(objects.FirstFreeIndex(), entries);
      return true;
    }
    case META_DIBCREATEPATTERNBRUSH: {
      const uint16_t style = rec.uword(0);
      const UINT usage = rec.uword(1);
      if (!r.ok) return false;
      if (style != BS_PATTERN) {
        // The inner minimum yields a length of 0 when the record ends before the DIB, where a
        // plain subtraction would wrap; PackedDib then rejects the empty span.
        auto dib = PackedDib(r.bytes(kParams + 4, r.size() - std::min(r.size(), kParams + 4)), usage);
        if (!dib) return false;
        sink.CreateDibPatternBrush(objects.FirstFreeIndex(), *dib);
        return true;
      }
      // A device-dependent pattern is not kept; a hollow brush holds its slot.
      sink.CreateBrush(objects.FirstFreeIndex(), LOGBRUSH{BS_NULL, 0, 0});
      return true;
    }
    case META_CREATEPATTERNBRUSH:
      // The pattern is replaced by a hollow brush for the same reason: the slot must be taken.
      sink.CreateBrush(objects.FirstFreeIndex(), LOGBRUSH{BS_NULL, 0, 0});
      return true;
    case META_CREATEREGION: {
      auto region = RegionObject(r, kParams);
      if (!region) return false;
      // Regions share the numbering of the other objects but go to objects, not the sink, which
      // lets RegionAt hand them back to the clip and fill records.
      objects.CreateRegion(objects.FirstFreeIndex(), *region);
      return true;
    }
    case META_STRETCHDIB: {
      const DWORD rop = rec.dword(0);
      const UINT usage = rec.uword(2);
      // The words are stored in reverse: source height at 3 up to destination x at 10. With the
      // operation and usage before them that makes 11 words, the 22 bytes after which the DIB
      // begins.
      const BlitArea a{rec.word(10), rec.word(9), rec.word(8), rec.word(7),
                       rec.word(6), rec.word(5), rec.word(4), rec.word(3)};
      if (!r.ok || AbsurdArea(a) || r.size() < kParams + 22) return false;
      auto dib = PackedDib(r.bytes(kParams + 22, r.size() - kParams - 22), usage);
      if (!dib) return false;
      sink.StretchDib(a, rop, *dib);
      return true;
    }
    case META_SETDIBTODEV: {
      const UINT usage = rec.uword(0);
      const UINT lines = rec.uword(1), start = rec.uword(2);
      // The record has one size, given as the source's; the destination's is left at 0.
      const BlitArea a{rec.word(8), rec.word(7), 0, 0, rec.word(4), rec.word(3), rec.word(6), rec.word(5)};
      if (!r.ok || AbsurdArea(a) || r.size() < kParams + 18) return false;
      // The bits may hold just some of the image's rows, so the number of lines is passed as the
      // rows they must contain.
      auto dib = PackedDib(r.bytes(kParams + 18, r.size() - kParams - 18), usage, lines);
      if (!dib) return false;
      sink.SetDibToDevice(a, start, lines, *dib);
      return true;
    }
    case META_DIBBITBLT:
    case META_DIBSTRETCHBLT: return ReadDibBlt(rec, sink, function);
    // Functions not handled above are skipped and count as success, so a caller does not take them
    // for damaged records.
    default: return true;
  }
}

}  // namespace platform::gdi
