/*
 * Turns drawing calls into a stream of 16-bit metafile records gathered in out_, which finish
 * wraps with a header. Begin and End bracket a record and fill in its size, so records must not
 * nest: whatever may write one of its own, such as Take, SlotOf or AddRegion, has to run before
 * Begin. Creation records name no slot, so used_ mirrors the player's object table and slots_ maps
 * object indices to it. The two must change in step with the create and delete records, or later
 * selections name the wrong object.
 */
#include "gdi/wmf_writer.h"

#include "gdi/curves.h"

#include <platform/gdi.h>

#include <algorithm>
#include <cstring>

namespace platform::gdi {

namespace {

constexpr uint32_t kHeaderWords = 9;

// Clamps rather than wraps: 40000 becomes 32767, where a plain cast would give -25536 and throw
// the point to the opposite side.
int16_t Short(int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX)); }

}  // namespace

// The two parts follow each other without a gap or length field. An odd number of bytes is evened
// out by the caller's End.
void WritePackedDib(ByteWriter& out, const DibData& dib) {
  out.append(dib.info);
  out.append(dib.bits);
}

// Returns the byte offset of the record, which End needs to find the size field again.
size_t WmfWriter::Begin(WORD function) {
  const size_t start = out_.size();
  out_.u32(0);  // size in words, set by End
  out_.u16(function);
  return start;
}

// The size counts 16-bit words and includes the size and function fields. A SetPixel record is 4 +
// 2 + 4 + 2 + 2 = 14 bytes, so 7 words. Padding comes before the count so that the next record
// starts on a word boundary.
void WmfWriter::End(size_t start) {
  out_.pad_to(2);
  const uint32_t words = static_cast<uint32_t>((out_.size() - start) / 2);
  out_.put_u32_at(start, words);
  max_record_words_ = std::max(max_record_words_, words);
}

void WmfWriter::Coord(LONG v) { out_.i16(Short(v)); }

void WmfWriter::Words(WORD function, std::initializer_list<LONG> params) {
  const size_t s = Begin(function);
  for (LONG v : params) Coord(v);
  End(s);
}

// Colours need all 32 bits. Sent through Words, pure blue (0xFF0000) would be clamped to 32767.
void WmfWriter::Color(WORD function, COLORREF color) {
  const size_t s = Begin(function);
  out_.u32(color);
  End(s);
}

void WmfWriter::SlotRecord(WORD function, WORD slot) {
  const size_t s = Begin(function);
  out_.u16(slot);
  End(s);
}

// Mirrors how the player assigns slots. With 0, 1 and 2 in use and 1 deleted, the next object
// lands in 1 and the one after in 3. The old object goes first so that its own slot is open to the
// search. Creators ignore the result, but must write their record straight after the call.
WORD WmfWriter::Take(DWORD index) {
  if (auto old = slots_.find(index); old != slots_.end()) {
    SlotRecord(META_DELETEOBJECT, old->second);
    Free(old->second);
    slots_.erase(old);
  }
  auto free_slot = std::find(used_.begin(), used_.end(), false);
  const WORD slot = static_cast<WORD>(free_slot - used_.begin());
  if (free_slot == used_.end())
    used_.push_back(true);
  else
    *free_slot = true;
  slots_[index] = slot;
  return slot;
}

// Only updates the bookkeeping; the caller writes the matching delete record. used_ never shrinks,
// so its size remains the highest number of slots held at once.
void WmfWriter::Free(WORD slot) {
  if (slot < used_.size()) used_[slot] = false;
}

// May write a whole creation record, so call it before Begin. An unknown index without the stock
// bit gives nullopt, and callers then skip their record.
std::optional<WORD> WmfWriter::SlotOf(DWORD index) {
  if (auto found = slots_.find(index); found != slots_.end()) return found->second;
  if (!(index & ENHMETA_STOCK_OBJECT)) return std::nullopt;
  // The format has no stock objects: the first use creates an equal one.
  HGDIOBJ stock = GetStockObject(static_cast<int>(index & ~ENHMETA_STOCK_OBJECT));
  switch (GetObjectType(stock)) {
    case OBJ_PEN: {
      LOGPEN pen{};
      GetObjectA(stock, sizeof pen, &pen);
      CreatePen(index, pen);
      break;
    }
    case OBJ_BRUSH: {
      LOGBRUSH brush{};
      GetObjectA(stock, sizeof brush, &brush);
      CreateBrush(index, brush);
      break;
    }
    case OBJ_FONT: {
      LOGFONTA font{};
      GetObjectA(stock, sizeof font, &font);
      CreateFont(index, font);
      break;
    }
    case OBJ_PAL: {
      // The first call, without a buffer, only asks for the number of entries; the second fills
      // them in.
      std::vector<PALETTEENTRY> entries(GetPaletteEntries(stock, 0, 0, nullptr));
      GetPaletteEntries(stock, 0, static_cast<UINT>(entries.size()), entries.data());
      CreatePalette(index, entries);
      break;
    }
    default: return std::nullopt;
  }
  // The Create call above registered the index through Take, so the lookup succeeds and later uses
  // find the same slot.
  return slots_.at(index);
}

void WmfWriter::SelectObject(DWORD index) {
  if (const auto slot = SlotOf(index)) SlotRecord(META_SELECTOBJECT, *slot);
}

void WmfWriter::SelectPalette(DWORD index) {
  if (const auto slot = SlotOf(index)) SlotRecord(META_SELECTPALETTE, *slot);
}

// Stock objects stay in their slot, since they may be selected again. Unknown indices write
// nothing.
void WmfWriter::DeleteObject(DWORD index) {
  auto found = slots_.find(index);
  if (found == slots_.end() || (index & ENHMETA_STOCK_OBJECT)) return;
  SlotRecord(META_DELETEOBJECT, found->second);
  Free(found->second);
  slots_.erase(found);
}

// Take comes before Begin here and in the other creators because it may write a delete record,
// which would otherwise end up inside this one.
void WmfWriter::CreatePen(DWORD index, const LOGPEN& pen) {
  Take(index);
  const size_t s = Begin(META_CREATEPENINDIRECT);
  out_.u16(static_cast<uint16_t>(pen.lopnStyle));
  Coord(pen.lopnWidth.x);
  Coord(pen.lopnWidth.y);
  out_.u32(pen.lopnColor);
  End(s);
}

void WmfWriter::CreateBrush(DWORD index, const LOGBRUSH& brush) {
  Take(index);
  const size_t s = Begin(META_CREATEBRUSHINDIRECT);
  out_.u16(static_cast<uint16_t>(brush.lbStyle));
  out_.u32(brush.lbColor);
  out_.u16(static_cast<uint16_t>(brush.lbHatch));
  End(s);
}

void WmfWriter::CreateDibPatternBrush(DWORD index, const DibData& pattern) {
  Take(index);
  const size_t s = Begin(META_DIBCREATEPATTERNBRUSH);
  out_.u16(BS_DIBPATTERNPT);
  out_.u16(static_cast<uint16_t>(pattern.usage));
  WritePackedDib(out_, pattern);
  End(s);
}

void WmfWriter::CreateFont(DWORD index, const LOGFONTA& font) {
  Take(index);
  const size_t s = Begin(META_CREATEFONTINDIRECT);
  for (LONG v : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight}) Coord(v);
  for (BYTE b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                 font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
    out_.u8(b);
  // At most 31 characters are kept and the rest of the 32-byte field is zeroed, so the name always
  // ends in a zero.
  const size_t length = strnlen(font.lfFaceName, LF_FACESIZE - 1);
  for (size_t i = 0; i < LF_FACESIZE; ++i) out_.u8(i < length ? static_cast<uint8_t>(font.lfFaceName[i]) : 0);
  End(s);
}

void WmfWriter::CreatePalette(DWORD index, std::span<const PALETTEENTRY> entries) {
  Take(index);
  const size_t s = Begin(META_CREATEPALETTE);
  out_.u16(0x300);
  // The count and the loop below share the same cap, so the count matches the entries written.
  out_.u16(static_cast<uint16_t>(std::min<size_t>(entries.size(), UINT16_MAX)));
  for (const PALETTEENTRY& e : entries.first(std::min<size_t>(entries.size(), UINT16_MAX))) {
    out_.u8(e.peRed);
    out_.u8(e.peGreen);
    out_.u8(e.peBlue);
    out_.u8(e.peFlags);
  }
  End(s);
}

// The slot is entered in used_ but not in slots_, so DeleteObject cannot reach it. Each caller
// must write the delete record and call Free itself.
WORD WmfWriter::AddRegion(const Region& region) {
  // Regions take a slot of their own; no object index names them.
  auto free_slot = std::find(used_.begin(), used_.end(), false);
  const WORD slot = static_cast<WORD>(free_slot - used_.begin());
  if (free_slot == used_.end())
    used_.push_back(true);
  else
    *free_slot = true;
  // Rectangles of equal top and bottom form one scan of left-right pairs.
  struct Scan {
    LONG top, bottom;
    std::vector<std::pair<LONG, LONG>> spans;
  };
  std::vector<Scan> scans;
  for (const RECT& r : region.rects()) {
    // Only the previous scan is compared, so rectangles of one band must be adjacent in the list
    // to be merged.
    if (scans.empty() || scans.back().top != r.top || scans.back().bottom != r.bottom)
      scans.push_back(Scan{r.top, r.bottom, {}});
    scans.back().spans.emplace_back(r.left, r.right);
  }
  size_t scan_bytes = 0, max_scan = 0;
  for (const Scan& scan : scans) {
    // A scan has 8 fixed bytes (count, top, bottom, count again) and 4 per left-right pair. Two
    // rectangles side by side, 0-10 and 20-30 with equal top and bottom, form one scan of 16 bytes
    // with a count of 4.
    scan_bytes += 8 + scan.spans.size() * 4;
    max_scan = std::max(max_scan, scan.spans.size() * 2);
  }
  const RECT bounds = region.empty() ? RECT{0, 0, 0, 0} : region.bounds();
  const size_t s = Begin(META_CREATEREGION);
  out_.u16(0);  // next in chain
  out_.u16(6);  // object type: region
  out_.u32(0);  // object count
  // The 22 bytes are the fixed fields from the chain link through the bounds; the one-scan example
  // gives 22 + 16 = 38.
  out_.u16(static_cast<uint16_t>(std::min<size_t>(22 + scan_bytes, UINT16_MAX)));
  out_.u16(static_cast<uint16_t>(std::min<size_t>(scans.size(), UINT16_MAX)));
  out_.u16(static_cast<uint16_t>(std::min<size_t>(max_scan, UINT16_MAX)));
  for (LONG v : {bounds.left, bounds.top, bounds.right, bounds.bottom}) Coord(v);
  for (const Scan& scan : scans) {
    // Counts single coordinates, not pairs, and is repeated after them.
    const auto count = static_cast<uint16_t>(scan.spans.size() * 2);
    out_.u16(count);
    Coord(scan.top);
    Coord(scan.bottom);
    for (const auto& [left, right] : scan.spans) {
      Coord(left);
      Coord(right);
    }
    out_.u16(count);
  }
  End(s);
  return slot;
}

void WmfWriter::SelectClipRegion(const Region* region, int mode) {
  if (!region) {
    // Naming a slot that holds nothing removes the clip.
    auto free_slot = std::find(used_.begin(), used_.end(), false);
    // With every slot taken this is used_.size(), one past the last. The slot is not marked as
    // used, so the next object can still land there.
    SlotRecord(META_SELECTCLIPREGION, static_cast<WORD>(free_slot - used_.begin()));
    return;
  }
  // The format only replaces the clip region.
  if (mode != RGN_COPY) return;
  // Selecting a clip region copies it, so the object can be deleted at once and its slot reused.
  const WORD slot = AddRegion(*region);
  SlotRecord(META_SELECTCLIPREGION, slot);
  SlotRecord(META_DELETEOBJECT, slot);
  Free(slot);
}

void WmfWriter::FillRegion(const Region& region, DWORD brush) {
  // Resolved first: a stock brush may need its own creation record, and an unknown brush must
  // return before a region is created that nobody would delete.
  const auto brush_slot = SlotOf(brush);
  if (!brush_slot) return;
  const WORD slot = AddRegion(region);
  const size_t s = Begin(META_FILLREGION);
  out_.u16(slot);
  out_.u16(*brush_slot);
  End(s);
  SlotRecord(META_DELETEOBJECT, slot);
  Free(slot);
}

void WmfWriter::PaintRegion(const Region& region) {
  const WORD slot = AddRegion(region);
  SlotRecord(META_PAINTREGION, slot);
  SlotRecord(META_DELETEOBJECT, slot);
  Free(slot);
}

void WmfWriter::Poly(PolyKind kind, std::span<const POINT> points) {
  auto f = [](const POINT& p) { return PointF{static_cast<double>(p.x), static_cast<double>(p.y)}; };
  std::vector<POINT> path;
  switch (kind) {
    case PolyKind::PolylineTo:
      // No such record: the same lines one by one.
      for (const POINT& p : points) LineTo(p);
      return;
    case PolyKind::PolyBezierTo:
      // Curves are written flattened, from where the pen is.
      path.push_back(position_);
      // Each curve takes three points and starts at the last one in path; an incomplete group at
      // the end is dropped. LineTo then keeps position_ current for the next call.
      for (size_t i = 0; i + 3 <= points.size(); i += 3)
        FlattenBezier(f(path.back()), f(points[i]), f(points[i + 1]), f(points[i + 2]), path);
      for (size_t i = 1; i < path.size(); ++i) LineTo(path[i]);
      return;
    case PolyKind::PolyBezier:
      if (points.empty()) return;
      path.push_back(points[0]);
      // Neighbouring curves share an end point: 7 points make two curves, 0 to 3 and 3 to 6.
      for (size_t i = 1; i + 3 <= points.size(); i += 3)
        FlattenBezier(f(points[i - 1]), f(points[i]), f(points[i + 1]), f(points[i + 2]), path);
      // points now views path, which is declared outside the switch so that it lives until the
      // record is written.
      points = path;
      kind = PolyKind::Polyline;
      break;
    default: break;
  }
  points = points.first(std::min<size_t>(points.size(), UINT16_MAX));
  const size_t s = Begin(kind == PolyKind::Polygon ? META_POLYGON : META_POLYLINE);
  out_.u16(static_cast<uint16_t>(points.size()));
  for (const POINT& p : points) {
    Coord(p.x);
    Coord(p.y);
  }
  End(s);
}

void WmfWriter::PolyPolygon(std::span<const POINT> points, std::span<const INT> counts) {
  if (counts.size() > UINT16_MAX) return;
  // Checked before Begin, so a bad count drops the call without leaving half a record. Counts go
  // out together, ahead of the points.
  for (INT c : counts)
    if (c < 0 || c > UINT16_MAX) return;
  const size_t s = Begin(META_POLYPOLYGON);
  out_.u16(static_cast<uint16_t>(counts.size()));
  for (INT c : counts) out_.u16(static_cast<uint16_t>(c));
  for (const POINT& p : points) {
    Coord(p.x);
    Coord(p.y);
  }
  End(s);
}

void WmfWriter::ArcShape(ArcKind kind, const RECT& r, POINT start, POINT end) {
  // The format has no ArcTo: the arc is written without the connecting line.
  const WORD function = kind == ArcKind::Chord ? META_CHORD : kind == ArcKind::Pie ? META_PIE : META_ARC;
  Words(function, {end.y, end.x, start.y, start.x, r.bottom, r.right, r.top, r.left});
}

void WmfWriter::SetPixel(POINT p, COLORREF color) {
  const size_t s = Begin(META_SETPIXEL);
  out_.u32(color);
  Coord(p.y);
  Coord(p.x);
  End(s);
}

void WmfWriter::TextOut(POINT p, UINT options, const RECT* rect, std::string_view text, std::span<const INT> dx) {
  // The length is cut to what a signed 16-bit field holds.
  text = text.substr(0, std::min<size_t>(text.size(), INT16_MAX));
  const size_t s = Begin(META_EXTTEXTOUT);
  Coord(p.y);
  Coord(p.x);
  out_.u16(static_cast<uint16_t>(text.size()));
  // The flags tell the player that a rectangle follows, so they are cleared when none is written;
  // otherwise text bytes would be read as coordinates.
  const bool with_rect = rect && (options & (ETO_OPAQUE | ETO_CLIPPED));
  out_.u16(static_cast<uint16_t>(with_rect ? options : options & ~(ETO_OPAQUE | ETO_CLIPPED)));
  if (with_rect)
    for (LONG v : {rect->left, rect->top, rect->right, rect->bottom}) Coord(v);
  out_.append(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  // Spacing values must start on a word boundary: "abc" takes 4 bytes. An array shorter than the
  // text is left out entirely.
  out_.pad_to(2);
  if (dx.size() >= text.size())
    for (size_t i = 0; i < text.size(); ++i) Coord(dx[i]);
  End(s);
}

void WmfWriter::PatBlt(const RECT& a, DWORD rop) {
  const size_t s = Begin(META_PATBLT);
  out_.u32(rop);
  for (LONG v : {a.bottom, a.right, a.top, a.left}) Coord(v);  // height, width, y, x
  End(s);
}

void WmfWriter::StretchDib(const BlitArea& a, DWORD rop, const DibData& dib) {
  const size_t s = Begin(META_STRETCHDIB);
  out_.u32(rop);
  out_.u16(static_cast<uint16_t>(dib.usage));
  for (int v : {a.source_height, a.source_width, a.source_y, a.source_x, a.height, a.width, a.y, a.x}) Coord(v);
  WritePackedDib(out_, dib);
  End(s);
}

void WmfWriter::SetDibToDevice(const BlitArea& a, UINT start_scan, UINT scan_lines, const DibData& dib) {
  const size_t s = Begin(META_SETDIBTODEV);
  out_.u16(static_cast<uint16_t>(dib.usage));
  // Capped while still unsigned, as a huge value cast to LONG would turn negative.
  Coord(static_cast<LONG>(std::min<UINT>(scan_lines, INT16_MAX)));
  Coord(static_cast<LONG>(std::min<UINT>(start_scan, INT16_MAX)));
  for (int v : {a.source_y, a.source_x, a.source_height, a.source_width, a.y, a.x}) Coord(v);
  WritePackedDib(out_, dib);
  End(s);
}

std::vector<uint8_t> WmfWriter::finish() {
  // The end record goes into out_ itself, so it is included in the file size below, and finish
  // should be called once, after the last operation. With no other records the file is 9 + 3 = 12
  // words.
  Words(META_EOF, {});
  ByteWriter file;
  file.u16(on_disk_ ? 2 : 1);
  file.u16(kHeaderWords);
  file.u16(0x300);
  file.u32(static_cast<uint32_t>(kHeaderWords + out_.size() / 2));
  // The player sizes its object table from this peak, which counts regions and stock objects too.
  file.u16(static_cast<uint16_t>(std::min<size_t>(used_.size(), UINT16_MAX)));
  file.u32(max_record_words_);
  file.u16(0);
  file.append(out_.bytes());
  return std::move(file.bytes());
}

}  // namespace platform::gdi
