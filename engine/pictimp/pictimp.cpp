// QuickDraw pictures (versions 1 and 2) read into engine items through the
// picture import builder: shapes with the picture's pen and fill colours,
// and pixel maps as picture items holding a DIB.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/memory.h>
#include <qndul50/streams.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "errors/error_state.h"
#include "pictimp/import_builder.h"
#include "spmacfl/spmacfl.h"
#include "transdib/transdib.h"

// Being a macro, this records the line of the failing check itself. Its value is the error held by
// the builder, so OpcodeLoop can return it directly.
#define PICT_FAIL(r, id) impBuilderFail((r).b, (id), EngWhere(engine_module::kPictimp, __LINE__))

namespace {

constexpr impCmyk kBlack{0, 0, 0, 1};
constexpr impCmyk kWhite{0, 0, 0, 0};
// A decoded pixel map may not exceed this many bytes.
constexpr int64_t kMaxPixelBytes = 256LL << 20;

// x runs right and y runs down, as on the page; the stream stores the vertical value first.
struct PictPoint {
  float x;
  float y;
};

// pen, penWidth and fill hold what the opcodes last set, while the builder's style is rewritten
// for each item from them. A failed read is only noted in the builder, so check ok() before acting
// on values read.
struct PictReader {
  impBuilder* b = nullptr;
  bool version2 = false;
  impCmyk pen = kBlack;
  float penWidth = 1;
  impCmyk fill = kWhite;
  // The pending line path.
  bool pending = false;
  // Copied from the pen when the line starts. The line is emitted later, and opcodes in between
  // may already have changed the pen.
  impCmyk lineColor = kBlack;
  float lineWidth = 1;
  std::vector<PictPoint> points;
  PictPoint penAt{0, 0};

  bool ok() const { return impBuilderError(b) == 0; }
  LONG error() const { return impBuilderError(b); }

  // Big-endian: the bytes FF FE give -2 here and 65534 through U16.
  int16_t I16() {
    BYTE v[2] = {};
    impBuilderRead(b, 2, v);
    return static_cast<int16_t>(v[0] << 8 | v[1]);
  }
  uint16_t U16() { return static_cast<uint16_t>(I16()); }
  // The top byte is made unsigned before its shift, because a value of 0x80 or more would not fit
  // a signed int.
  int32_t I32() {
    BYTE v[4] = {};
    impBuilderRead(b, 4, v);
    return static_cast<int32_t>(static_cast<uint32_t>(v[0]) << 24 | v[1] << 16 | v[2] << 8 | v[3]);
  }
  uint8_t U8() {
    BYTE v = 0;
    impBuilderRead(b, 1, &v);
    return v;
  }
  void Skip(LONG n) { impBuilderSkip(b, n); }
  // Two statements fix the read order, vertical first: 00 0A 00 14 becomes x = 20, y = 10.
  PictPoint Point() {
    const float v = I16();
    const float h = I16();
    return {h, v};
  }
  // The stream's order is top, left, bottom, right, which differs from RECT's, so the four reads
  // must stay separate and in this order.
  RECT Rect() {
    const LONG top = I16();
    const LONG left = I16();
    const LONG bottom = I16();
    const LONG right = I16();
    return RECT{left, top, right, bottom};
  }
};

// The pen returns to black and width 1 in both the reader and the builder. r.fill is left alone,
// so a fill colour set once also paints the shapes that follow.
void ResetDrawing(PictReader& r) {
  r.pen = kBlack;
  r.penWidth = 1;
  impNoFill(r.b);
  impSetLineColor(r.b, kBlack);
  impSetLineWidth(r.b, 1);
}

// Needs at least one point and a style already set by the caller. EmitPending tests for an empty
// list, and Polygon's minimum size guarantees one point.
void RecordPoints(PictReader& r, const std::vector<PictPoint>& points) {
  const float first[2] = {points[0].x, points[0].y};
  impMoveTo(r.b, first);
  for (size_t i = 1; i < points.size(); ++i) {
    const float p[2] = {points[i].x, points[i].y};
    impLineTo(r.b, p);
  }
  impEmit(r.b, imp_emit::kPath, nullptr);
}

// Every drawing opcode that makes its own item calls this first, so that items keep the picture's
// order and the line gets its own style. The list is cleared in any case, which makes a second
// call harmless. A line width of 0 gives a path without a line.
void EmitPending(PictReader& r) {
  if (r.pending && !r.points.empty()) {
    if (r.lineWidth != 0) {
      impSetLineColor(r.b, r.lineColor);
      impSetLineWidth(r.b, r.lineWidth);
    } else {
      impNoLine(r.b);
    }
    impNoFill(r.b);
    RecordPoints(r, r.points);
  }
  r.points.clear();
  r.pending = false;
}

// The old line must go out first, as its colour, width and points are overwritten here.
void StartLine(PictReader& r, PictPoint from, PictPoint to) {
  EmitPending(r);
  r.pending = true;
  r.lineColor = r.pen;
  r.lineWidth = r.penWidth;
  r.points = {from, to};
  r.penAt = to;
}

// Without a pending line, a new one starts at penAt, where the last line ended, even if a shape
// was drawn in between. Otherwise the point joins the line and takes the colour and width it
// started with.
void ContinueLine(PictReader& r, PictPoint to) {
  if (!r.pending) {
    StartLine(r, r.penAt, to);
    return;
  }
  r.points.push_back(to);
  r.penAt = to;
}

// Grey is the share of set bits among the pattern's 64: eight bytes of 0xAA have 32 set, giving k
// = 0.5, and eight of 0xFF give full black.
impCmyk GreyOf(const BYTE pattern[8]) {
  int bits = 0;
  for (int i = 0; i < 8; ++i) bits += std::popcount(static_cast<unsigned>(pattern[i]));
  return impCmyk{0, 0, 0, static_cast<float>(bits) / 64.0f};
}

// Framed and Painted each set both line and fill, so nothing is left over from the line
// EmitPending may just have drawn.
void Framed(PictReader& r) {
  impNoFill(r.b);
  impSetLineWidth(r.b, r.penWidth);
  impSetLineColor(r.b, r.pen);
}

void Painted(PictReader& r) {
  impSetFillColor(r.b, r.fill);
  impNoLine(r.b);
}

// The opcode's high digit picks the shape and the low digit the style: 0 frames, while 1 and 4
// paint with the current fill.
void Shape(PictReader& r, WORD op) {
  EmitPending(r);
  const RECT rect = r.Rect();
  if (!r.ok()) return;
  if ((op & 0x0F) == 0) {
    Framed(r);
  } else {
    Painted(r);
  }
  // Centre and size: left 20, top 10, right 100, bottom 50 give 60, 30, 80, 40.
  const float g[4] = {static_cast<float>(rect.left + rect.right) / 2, static_cast<float>(rect.top + rect.bottom) / 2,
                      static_cast<float>(rect.right - rect.left), static_cast<float>(rect.bottom - rect.top)};
  const LONG family = op & 0xF0;
  impEmit(r.b, family == 0x30 ? imp_emit::kRectangle : family == 0x40 ? imp_emit::kRoundRect : imp_emit::kEllipse, g);
  ResetDrawing(r);
}

// QuickDraw angles run clockwise from twelve o'clock; the item is the
// quarter of the oval that holds the middle of the arc.
void Arc(PictReader& r, WORD op) {
  EmitPending(r);
  const RECT rect = r.Rect();
  const double start = r.I16();
  const double extent = r.I16();
  if (!r.ok()) return;
  if (op == 0x0060) {
    Framed(r);
  } else {
    Painted(r);
  }
  // A start of 0 and an extent of 90 give a middle of 45 degrees and the direction (0.71, -0.71),
  // the upper right quarter with y down. A negative extent works too: 90 and -90 have the same
  // middle.
  const double middle = (start + extent / 2) * std::numbers::pi / 180.0;
  impEmitArc(r.b, static_cast<float>(rect.left + rect.right) / 2, static_cast<float>(rect.top + rect.bottom) / 2,
             static_cast<float>(rect.right - rect.left) / 2, static_cast<float>(rect.bottom - rect.top) / 2,
             static_cast<float>(std::sin(middle)), static_cast<float>(-std::cos(middle)));
  ResetDrawing(r);
}

// The size word counts itself (2 bytes), the bounding rectangle (8) and 4 bytes a point, so 14 is
// the least that holds a point. A size of 22 gives (22 - 10) / 4 = 3 points.
void Polygon(PictReader& r, WORD op) {
  EmitPending(r);
  const LONG size = r.U16();
  if (!r.ok()) return;
  if (size < 14) {
    r.Skip(size - 2);
    return;
  }
  const LONG count = (size - 10) / 4;
  if (op == 0x0070) {
    Framed(r);
  } else {
    Painted(r);
  }
  r.Skip(8);
  std::vector<PictPoint> points;
  points.reserve(static_cast<size_t>(count));
  for (LONG i = 0; i < count && r.ok(); ++i) points.push_back(r.Point());
  // Up to 3 bytes may remain after the last whole point; they are passed over so that the next
  // opcode is read from the right place.
  r.Skip(size - 10 - count * 4);
  if (!r.ok()) return;
  RecordPoints(r, points);
  ResetDrawing(r);
}

// One row of PackBits runs of 1-byte (unit 1) or 2-byte (unit 2) values;
// runs that would pass the row's end are dropped.
void UnpackRow(PictReader& r, LONG packed, std::vector<BYTE>& row, LONG unit) {
  std::vector<BYTE> data(static_cast<size_t>(packed));
  if (impBuilderRead(r.b, packed, data.data()) != 0) return;
  size_t in = 0;
  size_t out = 0;
  while (in < data.size()) {
    // A negative n repeats the next value 1 - n times, and any other n copies n + 1 values. With
    // unit 1, FE 07 01 05 06 unpacks to 07 07 07 05 06. -128 does nothing.
    const auto n = static_cast<int8_t>(data[in++]);
    if (n < 0) {
      if (n == -128) continue;
      const size_t times = static_cast<size_t>(1 - n);
      if (in + unit > data.size()) break;
      // A run that does not fit is not written, but its input is still consumed, so the next
      // control byte is found correctly.
      if (out + times * unit <= row.size()) {
        for (size_t t = 0; t < times; ++t) std::memcpy(&row[out + t * unit], &data[in], static_cast<size_t>(unit));
        out += times * unit;
      }
      in += static_cast<size_t>(unit);
    } else {
      const size_t bytes = static_cast<size_t>(n + 1) * unit;
      // A literal run cut off by the end of the packed data copies just the bytes that are there.
      const size_t take = std::min(bytes, data.size() - in);
      if (out + take <= row.size()) {
        std::memcpy(&row[out], &data[in], take);
        out += take;
      }
      in += take;
    }
  }
}

void PixelData(PictReader& r, WORD op) {
  EmitPending(r);
  if (op == 0x009A || op == 0x009B) r.Skip(4);
  // The top bit marks a pixel map and the low 14 bits give the stored row length: 0x8040 is a
  // pixel map with rows of 64 bytes.
  const WORD rowWord = r.U16();
  const bool pixelMap = (rowWord & 0x8000) != 0;
  const LONG fileRow = rowWord & 0x3FFF;
  spPixMapRecord map{};
  map.bounds = r.Rect();
  if (pixelMap) {
    map.version = r.U16();
    map.packType = r.U16();
    map.packSize = r.I32();
    map.hResolution = r.I32();
    map.vResolution = r.I32();
    map.pixelType = r.U16();
    map.pixelSize = r.U16();
    map.componentCount = r.U16();
    map.componentSize = r.U16();
    map.planeBytes = r.I32();
    map.colorTable = r.I32();
    map.reserved = r.I32();
  } else {
    map.pixelSize = 1;
  }
  if (!r.ok()) return;
  // How rows are stored: 0 is PackBits by bytes, 1 is unpacked, 2 is three bytes a pixel, 3 is
  // PackBits by 2-byte values, and 4 is PackBits with the colour components in separate planes.
  LONG pack = 0;
  if (op == 0x0090 || op == 0x0091) {
    pack = 1;
  } else if (pixelMap) {
    if (map.packType > 4) {
      PICT_FAIL(r, engine_message::kBadData);
      return;
    }
    pack = map.packType;
  }
  // Rows shorter than 8 bytes are stored unpacked.
  if (fileRow < 8) pack = 1;
  const LONG width = map.bounds.right - map.bounds.left;
  const LONG height = map.bounds.bottom - map.bounds.top;
  HPALETTE palette = 0;
  // Opcodes 0x9A and 0x9B hold direct colours and have no colour table to read.
  if (pixelMap && op != 0x009A && op != 0x009B) {
    r.Skip(4);
    const WORD flags = r.U16();
    const auto s = static_cast<int16_t>(r.U16());
    if (!r.ok()) return;
    if (s == -1) {
      PICT_FAIL(r, engine_message::kDataMissing);
      return;
    }
    if (s < -1 || s > 255) {
      PICT_FAIL(r, engine_message::kBadData);
      return;
    }
    // The table stores its entry count less one: s = 255 means 256 entries of 8 bytes, so 8 + 2048
    // = 2056 bytes with the header.
    const LONG length = 8 + (s + 1) * 8;
    auto* block = static_cast<BYTE*>(impBuilderAlloc(r.b, length));
    if (block == nullptr) return;
    // These two header words were already taken from the stream, so they are put back big-endian
    // to give spPaletteFromColorTable the table in its stored layout.
    block[4] = static_cast<BYTE>(flags >> 8);
    block[5] = static_cast<BYTE>(flags);
    block[6] = static_cast<BYTE>(s >> 8);
    block[7] = static_cast<BYTE>(s);
    if (impBuilderRead(r.b, length - 8, block + 8) != 0) {
      bxDisposPtr(block);
      return;
    }
    if (LONG failed = spPaletteFromColorTable(&palette, block, length, FALSE)) {
      PICT_FAIL(r, failed);
      return;
    }
  }
  // Deletes the palette on every return below, the successful one included, which comes after
  // spBuildDib has used it.
  struct PaletteOwner {
    HPALETTE palette;
    ~PaletteOwner() {
      if (palette != 0) DeleteObject(palette);
    }
  } owned{palette};
  r.Skip(18);  // source and destination rectangles, transfer mode
  if (op == 0x0091 || op == 0x0099 || op == 0x009B) {
    // The region's size word counts its own two bytes, hence the 2 taken off.
    const LONG region = r.U16();
    r.Skip(region - 2);
  }
  if (!r.ok()) return;
  // This must come before the row size is worked out: with width at most 32767 and a 16-bit pixel
  // size, the product stays below 2^31.
  if (width <= 0 || height <= 0 || width > 32767 || height > 32767) {
    PICT_FAIL(r, engine_message::kBadData);
    return;
  }
  // DIB rows are padded to 4 bytes: 10 pixels of 8 bits make (80 + 31) / 32 = 3 units, or 12
  // bytes.
  const LONG dibRow = ((map.pixelSize * width + 31) / 32) * 4;
  const int64_t total = int64_t{dibRow} * height;
  // Every row takes at least one byte of the data, so a map larger than the
  // data could describe is refused before anything is allocated.
  if (dibRow <= 0 || dibRow > 0x1FFF || total > kMaxPixelBytes || height > impBuilderRemaining(r.b)) {
    PICT_FAIL(r, dibRow > 0x1FFF || total > kMaxPixelBytes ? engine_message::kNoMemory : engine_message::kReadFailed);
    return;
  }
  // Zeroed, because the loops for packing 2 and 4 can stop before a target row's end.
  HGLOBAL bits = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<SIZE_T>(total));
  if (bits == 0) {
    PICT_FAIL(r, engine_message::kNoMemory);
    return;
  }
  auto* block = static_cast<BYTE*>(GlobalLock(bits));
  // The stored row may be shorter or longer than the DIB row. The larger size lets the whole
  // stored row be read and a full DIB row be copied out.
  std::vector<BYTE> row(static_cast<size_t>(std::max(dibRow, fileRow)));
  const LONG components = map.componentCount == 4 ? 4 : 3;
  for (LONG y = 0; y < height && r.ok(); ++y) {
    // Without this, dropped or short runs would show the previous row's pixels.
    std::fill(row.begin(), row.end(), BYTE{0});
    if (pack == 1) {
      impBuilderRead(r.b, fileRow, row.data());
    } else if (pack == 2) {
      // Three bytes a pixel without a count, as the picture standard stores them.
      impBuilderRead(r.b, std::min<LONG>(width * 3, static_cast<LONG>(row.size())), row.data());
    } else {
      // The packed length takes two bytes when the stored row is longer than 250 bytes, and one
      // otherwise.
      const LONG packed = fileRow > 250 ? r.U16() : r.U8();
      if (!r.ok()) break;
      UnpackRow(r, packed, row, pack == 3 ? 2 : 1);
    }
    BYTE* target = block + int64_t{y} * dibRow;
    // Three stored bytes become a four-byte pixel with a zero in front.
    if (pack == 2) {
      for (LONG x = 0; x < width && x * 3 + 2 < static_cast<LONG>(row.size()) && x * 4 + 3 < dibRow; ++x) {
        target[x * 4] = 0;
        std::memcpy(target + x * 4 + 1, &row[static_cast<size_t>(x) * 3], 3);
      }
    } else if (pack == 4) {
      // Each plane holds one component for the whole row. With width 100 and three components,
      // pixel 5 comes from row[5], row[105] and row[205]. With four, the first plane fills the
      // pixel's first byte.
      const LONG planes = components == 4 ? 1 : 0;
      for (LONG x = 0; x < width && x * 4 + 3 < dibRow; ++x) {
        auto plane = [&](LONG p) -> BYTE {
          const size_t at = static_cast<size_t>(p * width + x);
          return at < row.size() ? row[at] : BYTE{0};
        };
        target[x * 4] = planes != 0 ? plane(0) : BYTE{0};
        target[x * 4 + 1] = plane(planes);
        target[x * 4 + 2] = plane(planes + 1);
        target[x * 4 + 3] = plane(planes + 2);
      }
    } else if (pixelMap) {
      std::memcpy(target, row.data(), static_cast<size_t>(dibRow));
    } else {
      // A set bit is black in a QuickDraw bitmap; inverting makes black 0 and white 1.
      for (LONG i = 0; i < dibRow; ++i) target[i] = static_cast<BYTE>(~row[static_cast<size_t>(i)]);
    }
  }
  GlobalUnlock(bits);
  if (!r.ok()) {
    GlobalFree(bits);
    return;
  }
  // The rows now have the DIB's length, so the record must say so: 12 bytes in a pixel map give
  // 0x800C. The limit on dibRow keeps it clear of the flag bit.
  map.rowBytes = static_cast<WORD>((pixelMap ? 0x8000 : 0) | dibRow);
  bxPackedDib dib = spBuildDib(bits, static_cast<LONG>(total), &map, palette);
  if (dib == nullptr) {
    PICT_FAIL(r, engine_message::kNoMemory);
    return;
  }
  impEmitPicture(r.b, dib, &map.bounds);
}

// Opcodes that end the import with kBadData. OpcodeLoop asks this before its switch, so an opcode
// listed here never reaches a handler. The gaps between the ranges let 0x0C00, 0x8100, 0x8200 and
// 0x8201 through to be skipped.
bool Rejected(WORD op) {
  switch (op) {
    case 0x0012: case 0x0013: case 0x0014: case 0x0029: case 0x002A: case 0x0033: case 0x0039: case 0x003B:
    case 0x003C: case 0x0043: case 0x0049: case 0x004B: case 0x004C: case 0x0053: case 0x0059: case 0x005B:
    case 0x005C: case 0x0063: case 0x0069: case 0x006B: case 0x006C: case 0x0072: case 0x0073: case 0x0075:
    case 0x0076: case 0x0077: case 0x0079: case 0x007A: case 0x007B: case 0x007C: case 0x0080: case 0x0081:
    case 0x0082: case 0x0083: case 0x0088: case 0x0089: case 0x008A: case 0x008B: case 0x008C:
      return true;
    default: break;
  }
  return (op >= 0x00A2 && op <= 0x00FE) || (op >= 0x0100 && op <= 0x0BFF) || (op >= 0x0C01 && op <= 0x80FF) ||
         (op >= 0x8101 && op <= 0x81FF) || op >= 0x8202;
}

// Skips the data of an opcode that draws nothing here.
void SkipOpcode(PictReader& r, WORD op) {
  // This count leaves out its own two bytes, unlike the sizes from which 2 is subtracted below.
  auto counted = [&] { r.Skip(r.U16()); };
  switch (op) {
    case 0x0000: case 0x0017: case 0x0018: case 0x0019: case 0x001C: case 0x001E: return;
    case 0x0001: r.Skip(r.U16() - 2); return;
    case 0x0002: case 0x0010: r.Skip(8); return;
    case 0x0003: case 0x0005: case 0x0008: case 0x000D: case 0x0015: case 0x0016: case 0x00A0: r.Skip(2); return;
    case 0x0004: r.Skip(1); return;
    case 0x0006: case 0x000B: case 0x000C: case 0x000E: case 0x000F: r.Skip(4); return;
    case 0x0011: r.Skip(r.version2 ? 2 : 1); return;
    case 0x001B: case 0x001D: case 0x001F: r.Skip(6); return;
    case 0x0028:
      r.Skip(4);
      r.Skip(r.U8());
      impBuilderSkipAligned(r.b, 0);
      return;
    case 0x00A1:
      r.Skip(2);
      impBuilderSkipAligned(r.b, r.U16());
      return;
    case 0x0C00: r.Skip(24); return;
    case 0x8100: case 0x8200: case 0x8201: r.Skip(r.I32()); return;
    default: break;
  }
  if ((op >= 0x0024 && op <= 0x0027) || (op >= 0x002C && op <= 0x002F) || (op >= 0x0092 && op <= 0x0097) ||
      (op >= 0x009C && op <= 0x009F)) {
    counted();
  } else if (op >= 0x0030 && op <= 0x005F) {
    // With bit 3 set the opcode reuses the previous rectangle and stores none: 0x32 skips 8 bytes,
    // 0x3A nothing.
    r.Skip((op & 0x08) != 0 ? 0 : 8);
  } else if (op >= 0x0060 && op <= 0x006F) {
    // Arcs also store two angle words, so 4 bytes remain even without a rectangle.
    r.Skip((op & 0x08) != 0 ? 4 : 12);
  } else if (op >= 0x0070 && op <= 0x008F) {
    if ((op & 0x08) == 0) r.Skip(r.U16() - 2);
  }
}

// Runs until the end opcode 0xFF or the first error. The line still pending is emitted at the end
// opcode; after an error it is dropped.
LONG OpcodeLoop(PictReader& r) {
  ResetDrawing(r);
  for (;;) {
    // Version 2 opcodes start at even offsets, so a pad byte after data of odd length is passed
    // here.
    if (r.version2) impBuilderSkipAligned(r.b, 0);
    const WORD op = r.version2 ? r.U16() : r.U8();
    if (!r.ok()) return r.error();
    if (op == 0x00FF) {
      EmitPending(r);
      return r.error();
    }
    if (Rejected(op)) return PICT_FAIL(r, engine_message::kBadData);
    switch (op) {
      case 0x0007: {
        const float h = r.I16();
        const float w = r.I16();
        // An item's line has a single width, so only a square pen is taken: 3 by 3 sets 3, while 1
        // by 4 leaves the width as it was.
        if (h == w) r.penWidth = w;
        break;
      }
      case 0x0009:
      case 0x000A: {
        BYTE pattern[8] = {};
        if (impBuilderRead(r.b, 8, pattern) != 0) break;
        if (op == 0x0009) {
          r.pen = GreyOf(pattern);
          impSetLineColor(r.b, r.pen);
        } else {
          r.fill = GreyOf(pattern);
          impSetFillColor(r.b, r.fill);
        }
        break;
      }
      case 0x001A: {
        const WORD red = r.U16();
        const WORD green = r.U16();
        const WORD blue = r.U16();
        // Components have 16 bits and the high byte is kept, so 0xFFFF becomes 255. The colour
        // serves both pen and fill.
        r.pen = r.fill = impCmykFromColor(RGB(red >> 8, green >> 8, blue >> 8));
        break;
      }
      case 0x0020: {
        const PictPoint from = r.Point();
        const PictPoint to = r.Point();
        if (r.ok()) StartLine(r, from, to);
        break;
      }
      case 0x0022: {
        const PictPoint from = r.Point();
        const auto dh = static_cast<int8_t>(r.U8());
        const auto dv = static_cast<int8_t>(r.U8());
        // The offsets are signed bytes: 0xFB moves 5 to the left or up.
        if (r.ok()) StartLine(r, from, {from.x + dh, from.y + dv});
        break;
      }
      case 0x0021: {
        const PictPoint to = r.Point();
        if (r.ok()) ContinueLine(r, to);
        break;
      }
      case 0x0023: {
        const auto dh = static_cast<int8_t>(r.U8());
        const auto dv = static_cast<int8_t>(r.U8());
        const PictPoint from = r.pending && !r.points.empty() ? r.points.back() : r.penAt;
        if (r.ok()) ContinueLine(r, {from.x + dh, from.y + dv});
        break;
      }
      case 0x0030: case 0x0031: case 0x0034: case 0x0040: case 0x0041: case 0x0044: case 0x0050: case 0x0051:
      case 0x0054:
        Shape(r, op);
        break;
      case 0x0038: case 0x0048: case 0x0058: case 0x0068: case 0x0078:
        // The frame goes onto the last item as its line, so a shape painted and then framed stays
        // one item.
        impSetLastLineWidth(r.b, r.penWidth);
        impSetLastLineColor(r.b, r.pen);
        ResetDrawing(r);
        break;
      case 0x0060: case 0x0061: case 0x0064:
        Arc(r, op);
        break;
      case 0x0070: case 0x0071: case 0x0074:
        Polygon(r, op);
        break;
      case 0x002B:
        EmitPending(r);
        r.Skip(2);
        impBuilderSkipAligned(r.b, r.U8());
        break;
      case 0x0090: case 0x0091: case 0x0098: case 0x0099: case 0x009A: case 0x009B:
        PixelData(r, op);
        break;
      default:
        SkipOpcode(r, op);
        break;
    }
    // Handlers just return or break on a failure; this check ends the loop for all of them.
    if (!r.ok()) return r.error();
  }
}

}  // namespace

extern "C" LONG impReadPict(LONG stream, qxPresentation* presentation, qxPage** out) {
  // Cleared first, so the early returns leave the caller with null.
  if (out != nullptr) *out = nullptr;
  LONG length = 0;
  // Past offset 512 the picture is taken to be embedded, with a big-endian byte count in front: 00
  // 00 12 34 is 4660. Otherwise it is a whole file, whose 512-byte header is passed over and whose
  // length is given as 0.
  if (bxGetPos(stream) > 512) {
    BYTE word[4] = {};
    if (bxLread(stream, word, 4) != 4)
      return engSetError(engine_message::kReadFailed, EngWhere(engine_module::kPictimp, __LINE__));
    length = static_cast<LONG>(static_cast<DWORD>(word[0]) << 24 | word[1] << 16 | word[2] << 8 | word[3]);
    if (length <= 0) return engSetError(engine_message::kBadData, EngWhere(engine_module::kPictimp, __LINE__));
  } else if (bxSetPos(stream, 512, 0) == -1) {
    return engSetError(engine_message::kSeekFailed, EngWhere(engine_module::kPictimp, __LINE__));
  }
  impBuilder* builder = nullptr;
  // Once the builder exists, failures are recorded in it and every path must reach impBuilderEnd,
  // which frees it. Before that, engSetError reports them.
  if (LONG failed = impBuilderBegin(&builder, presentation, stream, length)) return failed;
  PictReader r;
  r.b = builder;
  // The picture's 2-byte size and 8-byte frame are not used.
  r.Skip(10);
  const WORD version = r.U16();
  if (r.ok()) {
    // Version 2 opens with the word 0x0011 and another word, skipped below. In version 1, 0x1101
    // is the one-byte opcode 0x11 followed by the version number 1.
    if (version == 0x0011) {
      r.version2 = true;
      builder->evenAlignment = TRUE;
      r.Skip(2);
    } else if (version != 0x1101) {
      PICT_FAIL(r, engine_message::kBadData);
    }
  }
  // The result can be dropped because the error stays in the builder for impBuilderEnd.
  if (r.ok()) OpcodeLoop(r);
  return impBuilderEnd(builder, out);
}
