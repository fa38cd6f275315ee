/*
 * Builds the bytes of an enhanced metafile, one record per recorded call. A method opens its
 * record with Begin, appends the fields in the order the format fixes, and closes it with End,
 * which fills in the size; records therefore cannot be nested. Along the way records_ counts the
 * records and handles_ follows the highest object index used. The header needs these totals, so
 * finish writes it last, into a separate buffer, and puts the collected records and an end record
 * behind it. Drawing records also carry record_bounds_ as it stands at the time of the call.
 */
#include "gdi/emf_writer.h"

#include <platform/core.h>

#include <cstring>

namespace platform::gdi {

namespace {

// Converts from the ANSI code page in two passes, the first to learn the length. The length is
// passed explicitly, so zeros inside the text are converted too and no terminator is added. Empty
// text or a failed conversion gives an empty vector.
std::vector<WCHAR> Widen(std::string_view text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::vector<WCHAR> wide(n > 0 ? n : 0);
  if (n > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// The offsets count from the start of the record, and fixed is the size of everything before the
// payload, these four fields included. With fixed 80 and 42 bytes of info, the info is at 80 and
// the bits at 124, as 42 rounds up to 44. An empty part gets offset 0.
void WriteDibOffsets(ByteWriter& out, size_t fixed, const DibData& dib) {
  // offBmi, cbBmi, offBits, cbBits: the header and the bits follow the fixed part.
  const size_t info_offset = fixed;
  const size_t bits_offset = info_offset + ((dib.info.size() + 3) & ~size_t{3});
  out.u32(dib.info.empty() ? 0 : static_cast<uint32_t>(info_offset));
  out.u32(static_cast<uint32_t>(dib.info.size()));
  out.u32(dib.bits.empty() ? 0 : static_cast<uint32_t>(bits_offset));
  out.u32(static_cast<uint32_t>(dib.bits.size()));
}

// Must pad just as WriteDibOffsets calculates. pad_to works on the whole buffer, which agrees
// because records start on a multiple of 4 and the fixed parts are multiples of 4 as well.
void WriteDibPayload(ByteWriter& out, const DibData& dib) {
  out.append(dib.info);
  out.pad_to(4);
  out.append(dib.bits);
  out.pad_to(4);
}

}  // namespace

// Writes a RGNDATA: a 32-byte header, then 16 bytes per rectangle. Callers store the total ahead
// of it as 32 + 16 * count, 64 for two rectangles, so a change of layout here must be made there
// too.
void WriteRegionData(ByteWriter& out, const Region& region) {
  const auto& rects = region.rects();
  out.u32(32);
  out.u32(RDH_RECTANGLES);
  out.u32(static_cast<uint32_t>(rects.size()));
  out.u32(static_cast<uint32_t>(rects.size() * 16));
  out.rect(region.empty() ? RECT{0, 0, 0, 0} : region.bounds());
  for (const RECT& r : rects) out.rect(r);
}

EmfWriter::EmfWriter() = default;

// Returns the record's offset rather than a pointer, since the buffer may move as it grows. The
// caller passes it to End.
size_t EmfWriter::Begin(DWORD type) {
  const size_t start = out_.size();
  out_.u32(type);
  out_.u32(0);  // size, set by End
  return start;
}

void EmfWriter::End(size_t start) {
  // Padding comes before the size is taken, because the size includes it. It also leaves the next
  // record aligned to 4 bytes.
  out_.pad_to(4);
  out_.put_u32_at(start + 4, static_cast<uint32_t>(out_.size() - start));
  ++records_;
}

void EmfWriter::Value(DWORD type, DWORD value) {
  const size_t s = Begin(type);
  out_.u32(value);
  End(s);
  // For these three types the value is an object index, so it counts towards the handle table; for
  // other types it is plain data.
  if (type == EMR_SELECTOBJECT || type == EMR_DELETEOBJECT || type == EMR_SELECTPALETTE) NoteIndex(value);
}

void EmfWriter::Pair(DWORD type, LONG a, LONG b) {
  const size_t s = Begin(type);
  out_.i32(a);
  out_.i32(b);
  End(s);
}

void EmfWriter::RectRecord(DWORD type, const RECT& rect) {
  const size_t s = Begin(type);
  out_.rect(rect);
  End(s);
}

void EmfWriter::NoteIndex(DWORD index) {
  // Stock objects carry the ENHMETA_STOCK_OBJECT bit and take no slot. Index 3 raises handles_ to
  // 4, as slots count from 0, and a lower index later leaves it there. The 0xFFFF limit keeps
  // handles_ within the 16-bit header field.
  if (!(index & ENHMETA_STOCK_OBJECT) && index < 0xFFFF && index + 1 > handles_) handles_ = index + 1;
}

void EmfWriter::SaveDC() {
  End(Begin(EMR_SAVEDC));
}

void EmfWriter::RealizePalette() { End(Begin(EMR_REALIZEPALETTE)); }

void EmfWriter::SelectClipRegion(const Region* region, int mode) {
  const size_t s = Begin(EMR_EXTSELECTCLIPRGN);
  // A null region is written as size 0 with no data after it, which together with RGN_COPY means
  // that clipping is removed.
  out_.u32(region ? static_cast<uint32_t>(32 + region->rects().size() * 16) : 0);
  out_.u32(static_cast<uint32_t>(mode));
  if (region) WriteRegionData(out_, *region);
  End(s);
}

void EmfWriter::CreatePen(DWORD index, const LOGPEN& pen) {
  NoteIndex(index);
  const size_t s = Begin(EMR_CREATEPEN);
  out_.u32(index);
  out_.u32(pen.lopnStyle);
  out_.i32(pen.lopnWidth.x);
  out_.i32(pen.lopnWidth.y);
  out_.u32(pen.lopnColor);
  End(s);
}

void EmfWriter::CreateBrush(DWORD index, const LOGBRUSH& brush) {
  NoteIndex(index);
  const size_t s = Begin(EMR_CREATEBRUSHINDIRECT);
  out_.u32(index);
  out_.u32(brush.lbStyle);
  out_.u32(brush.lbColor);
  out_.u32(static_cast<uint32_t>(brush.lbHatch));
  End(s);
}

void EmfWriter::CreateDibPatternBrush(DWORD index, const DibData& pattern) {
  NoteIndex(index);
  const size_t s = Begin(EMR_CREATEDIBPATTERNBRUSHPT);
  out_.u32(index);
  out_.u32(pattern.usage);
  // 32 is the type, size, index and usage, 4 bytes each, plus the 16 bytes of offsets written
  // here.
  WriteDibOffsets(out_, 32, pattern);
  WriteDibPayload(out_, pattern);
  End(s);
}

void EmfWriter::CreateFont(DWORD index, const LOGFONTA& font) {
  NoteIndex(index);
  const size_t s = Begin(EMR_EXTCREATEFONTINDIRECTW);
  out_.u32(index);
  out_.i32(font.lfHeight);
  out_.i32(font.lfWidth);
  out_.i32(font.lfEscapement);
  out_.i32(font.lfOrientation);
  out_.i32(font.lfWeight);
  for (BYTE b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                 font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily})
    out_.u8(b);
  // strnlen keeps the read inside lfFaceName when the name fills the array without a terminator.
  const std::vector<WCHAR> face = Widen(std::string_view(font.lfFaceName, strnlen(font.lfFaceName, LF_FACESIZE)));
  // The field has a fixed length of LF_FACESIZE characters. The last one is forced to zero, so a
  // longer name is cut and still terminated.
  for (size_t i = 0; i < LF_FACESIZE; ++i) out_.u16(i < face.size() && i + 1 < LF_FACESIZE ? face[i] : 0);
  End(s);
}

void EmfWriter::CreatePalette(DWORD index, std::span<const PALETTEENTRY> entries) {
  NoteIndex(index);
  const size_t s = Begin(EMR_CREATEPALETTE);
  out_.u32(index);
  // 0x300 is the version number a LOGPALETTE carries.
  out_.u16(0x300);
  out_.u16(static_cast<uint16_t>(entries.size()));
  for (const PALETTEENTRY& e : entries) {
    out_.u8(e.peRed);
    out_.u8(e.peGreen);
    out_.u8(e.peBlue);
    out_.u8(e.peFlags);
  }
  End(s);
}

void EmfWriter::Poly(PolyKind kind, std::span<const POINT> points) {
  // Indexed by the value of PolyKind, so the two must keep the same order; the same goes for the
  // tables in ArcShape and PathCall.
  static constexpr DWORD kTypes[] = {EMR_POLYLINE, EMR_POLYLINETO, EMR_POLYGON, EMR_POLYBEZIER, EMR_POLYBEZIERTO};
  const size_t s = Begin(kTypes[static_cast<int>(kind)]);
  out_.rect(record_bounds_);
  out_.u32(static_cast<uint32_t>(points.size()));
  for (const POINT& p : points) {
    out_.i32(p.x);
    out_.i32(p.y);
  }
  End(s);
}

void EmfWriter::PolyPolygon(std::span<const POINT> points, std::span<const INT> counts) {
  const size_t s = Begin(EMR_POLYPOLYGON);
  out_.rect(record_bounds_);
  out_.u32(static_cast<uint32_t>(counts.size()));
  out_.u32(static_cast<uint32_t>(points.size()));
  // The counts come before the points: a reader uses them to divide the one point list into
  // polygons.
  for (INT c : counts) out_.u32(static_cast<uint32_t>(c));
  for (const POINT& p : points) {
    out_.i32(p.x);
    out_.i32(p.y);
  }
  End(s);
}

void EmfWriter::RoundRect(const RECT& rect, SIZE corner) {
  const size_t s = Begin(EMR_ROUNDRECT);
  out_.rect(rect);
  out_.i32(corner.cx);
  out_.i32(corner.cy);
  End(s);
}

void EmfWriter::ArcShape(ArcKind kind, const RECT& rect, POINT start, POINT end) {
  static constexpr DWORD kTypes[] = {EMR_ARC, EMR_ARCTO, EMR_CHORD, EMR_PIE};
  const size_t s = Begin(kTypes[static_cast<int>(kind)]);
  out_.rect(rect);
  out_.i32(start.x);
  out_.i32(start.y);
  out_.i32(end.x);
  out_.i32(end.y);
  End(s);
}

void EmfWriter::SetPixel(POINT p, COLORREF color) {
  const size_t s = Begin(EMR_SETPIXELV);
  out_.i32(p.x);
  out_.i32(p.y);
  out_.u32(color);
  End(s);
}

void EmfWriter::FillRegion(const Region& region, DWORD brush) {
  // The brush may be a stock object, which NoteIndex leaves out.
  NoteIndex(brush);
  const size_t s = Begin(EMR_FILLRGN);
  out_.rect(record_bounds_);
  out_.u32(static_cast<uint32_t>(32 + region.rects().size() * 16));
  out_.u32(brush);
  WriteRegionData(out_, region);
  End(s);
}

void EmfWriter::PaintRegion(const Region& region) {
  const size_t s = Begin(EMR_PAINTRGN);
  out_.rect(record_bounds_);
  out_.u32(static_cast<uint32_t>(32 + region.rects().size() * 16));
  WriteRegionData(out_, region);
  End(s);
}

void EmfWriter::PathCall(PathStep step, int mode) {
  static constexpr DWORD kTypes[] = {EMR_BEGINPATH,  EMR_ENDPATH,   EMR_ABORTPATH,         EMR_CLOSEFIGURE,   EMR_FLATTENPATH,
                                     EMR_FILLPATH, EMR_STROKEPATH, EMR_STROKEANDFILLPATH, EMR_SELECTCLIPPATH};
  const size_t s = Begin(kTypes[static_cast<size_t>(step)]);
  // The three steps that draw carry bounds and SelectClip carries its mode; the others are just
  // type and size, 8 bytes.
  if (step == PathStep::Fill || step == PathStep::Stroke || step == PathStep::StrokeAndFill) out_.rect(record_bounds_);
  if (step == PathStep::SelectClip) out_.u32(static_cast<uint32_t>(mode));
  End(s);
}

void EmfWriter::TextOut(POINT p, UINT options, const RECT* rect, std::string_view text, std::span<const INT> dx) {
  const std::vector<WCHAR> wide = Widen(text);
  const size_t s = Begin(EMR_EXTTEXTOUTW);
  out_.rect(record_bounds_);
  out_.u32(1);  // GM_COMPATIBLE
  out_.u32(0);  // x and y scales (floats) unused in compatible mode
  out_.u32(0);
  // The bytes before the string, including the record's type and size. For "Hello" the 10 string
  // bytes round up to 12, so the advances start at 88.
  constexpr size_t kFixed = 76;
  const size_t string_bytes = (wide.size() * 2 + 3) & ~size_t{3};
  out_.i32(p.x);
  out_.i32(p.y);
  out_.u32(static_cast<uint32_t>(wide.size()));
  out_.u32(static_cast<uint32_t>(kFixed));
  out_.u32(options);
  out_.rect(rect ? *rect : RECT{0, 0, 0, 0});
  // Advances are written only when the caller gave them and they match the
  // characters one to one.
  const bool with_dx = !dx.empty() && dx.size() == wide.size();
  out_.u32(with_dx ? static_cast<uint32_t>(kFixed + string_bytes) : 0);
  for (WCHAR c : wide) out_.u16(c);
  out_.pad_to(4);
  if (with_dx)
    for (INT d : dx) out_.i32(d);
  End(s);
}

void EmfWriter::PatBlt(const RECT& area, DWORD rop) {
  const size_t s = Begin(EMR_BITBLT);
  out_.rect(record_bounds_);
  out_.i32(area.left);
  out_.i32(area.top);
  out_.i32(area.right);
  out_.i32(area.bottom);
  out_.u32(rop);
  out_.i32(0);
  out_.i32(0);
  // 0x3F800000 is the float 1.0, written as its bit pattern.
  for (uint32_t f : {0x3F800000u, 0u, 0u, 0x3F800000u, 0u, 0u}) out_.u32(f);  // identity source transform
  out_.u32(0);
  out_.u32(DIB_RGB_COLORS);
  for (int i = 0; i < 4; ++i) out_.u32(0);  // no source bitmap
  End(s);
}

void EmfWriter::StretchDib(const BlitArea& a, DWORD rop, const DibData& dib) {
  const size_t s = Begin(EMR_STRETCHDIBITS);
  out_.rect(record_bounds_);
  out_.i32(a.x);
  out_.i32(a.y);
  out_.i32(a.source_x);
  out_.i32(a.source_y);
  out_.i32(a.source_width);
  out_.i32(a.source_height);
  // 80 covers the fields up to and including the height written below; the offsets sit in the
  // middle of the fixed part, so a field added on either side changes this number.
  WriteDibOffsets(out_, 80, dib);
  out_.u32(dib.usage);
  out_.u32(rop);
  out_.i32(a.width);
  out_.i32(a.height);
  WriteDibPayload(out_, dib);
  End(s);
}

void EmfWriter::SetDibToDevice(const BlitArea& a, UINT start_scan, UINT scan_lines, const DibData& dib) {
  const size_t s = Begin(EMR_SETDIBITSTODEVICE);
  out_.rect(record_bounds_);
  out_.i32(a.x);
  out_.i32(a.y);
  out_.i32(a.source_x);
  out_.i32(a.source_y);
  out_.i32(a.source_width);
  out_.i32(a.source_height);
  // 76, one field less than in StretchDib: usage, start_scan and scan_lines follow the offsets
  // here.
  WriteDibOffsets(out_, 76, dib);
  out_.u32(dib.usage);
  out_.u32(start_scan);
  out_.u32(scan_lines);
  WriteDibPayload(out_, dib);
  End(s);
}

std::vector<uint8_t> EmfWriter::finish(const EmfPlacement& placement) {
  ByteWriter file;
  std::vector<WCHAR> description = Widen(placement.description);
  // Adds the second of the two closing zeros. A description of 8 characters becomes 9, or 18
  // bytes, padded to 20, which makes header_bytes 128.
  if (!description.empty()) description.push_back(0);
  constexpr uint32_t kHeaderSize = 108;
  const uint32_t description_bytes = static_cast<uint32_t>((description.size() * 2 + 3) & ~size_t{3});
  const uint32_t header_bytes = kHeaderSize + description_bytes;
  constexpr uint32_t kEofSize = 20;
  // Fixed before anything is written, as the header states the size of the whole file. Without
  // records or a description it is 108 + 0 + 20 = 128.
  const uint32_t total = header_bytes + static_cast<uint32_t>(out_.size()) + kEofSize;

  file.u32(EMR_HEADER);
  file.u32(header_bytes);
  file.rect(placement.bounds);
  file.rect(placement.frame);
  file.u32(ENHMETA_SIGNATURE);
  file.u32(0x10000);
  file.u32(total);
  // The two extra records are the header and the end record, which do not pass through End.
  file.u32(records_ + 2);
  file.u16(static_cast<uint16_t>(handles_));
  file.u16(0);
  // Counted in characters with the zeros included, not in bytes.
  file.u32(static_cast<uint32_t>(description.size()));
  file.u32(description.empty() ? 0 : kHeaderSize);
  file.u32(0);  // palette entries
  file.i32(placement.device.cx);
  file.i32(placement.device.cy);
  file.i32(placement.millimeters.cx);
  file.i32(placement.millimeters.cy);
  file.u32(0);  // pixel format
  file.u32(0);
  file.u32(0);  // OpenGL
  // The same size again in micrometers.
  file.i32(placement.millimeters.cx * 1000);
  file.i32(placement.millimeters.cy * 1000);
  for (WCHAR c : description) file.u16(c);
  file.pad_to(4);
  file.append(out_.bytes());
  file.u32(EMR_EOF);
  file.u32(kEofSize);
  file.u32(0);   // palette entries
  file.u32(16);  // their offset
  // The size is repeated as the last field of the end record, so that a reader can find the record
  // from the end of the file.
  file.u32(kEofSize);
  return std::move(file.bytes());
}

}  // namespace platform::gdi
