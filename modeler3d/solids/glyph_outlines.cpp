// Glyph outlines from the two font engines: the system's native outlines
// (quadratic B-splines) and the Type 1 font manager's move, line, curve and
// close calls, both flattened into contours for the mesh builder.
#include <platform/modules.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "images/view_messages.h"
#include "solids/text_fonts.h"

namespace {

// Builds the value from its low byte first, whatever the alignment: bytes 1, 2, 0, 0 give 513.
std::int32_t ReadInt32(const std::uint8_t* p) {
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<std::int32_t>(v);
}

std::uint16_t ReadUint16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

void WriteInt32(std::uint8_t* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 16.16 point as the native outline stores it (fraction word, then value word).
POINTFX ReadPointFx(const std::uint8_t* p) {
  POINTFX point{};
  point.x.fract = ReadUint16(p);
  // The value word is signed and the fraction is always added to it, so -1.5 is stored as value -2
  // with fraction 0x8000.
  point.x.value = static_cast<short>(ReadUint16(p + 2));
  point.y.fract = ReadUint16(p + 4);
  point.y.value = static_cast<short>(ReadUint16(p + 6));
  return point;
}

// Joins both words into one 16.16 integer: value -2 with fraction 0x8000 becomes -98304, which is
// -1.5 * 65536.
std::int32_t Raw(const FIXED& f) {
  return static_cast<std::int32_t>((static_cast<std::uint32_t>(static_cast<std::uint16_t>(f.value)) << 16) | f.fract);
}

// The inverse of Raw. Shifting a negative number right rounds down, which matches the fraction
// being positive.
POINTFX FromRaw(std::int32_t x, std::int32_t y) {
  POINTFX p{};
  p.x.value = static_cast<short>(x >> 16);
  p.x.fract = static_cast<WORD>(x & 0xFFFF);
  p.y.value = static_cast<short>(y >> 16);
  p.y.fract = static_cast<WORD>(y & 0xFFFF);
  return p;
}

float Coord(const FIXED& f) { return static_cast<float>(FixedToDouble(Raw(f))); }

// Sizes of the packed records the decoders step over. A native contour header is its byte count, a
// type and a start point (4 + 4 + 8); a Type 1 contour header is a byte count and two coordinates
// (4 + 8); a segment header is a kind and a point count.
constexpr std::uint32_t kHeaderBytes = 16;
constexpr std::uint32_t kPointBytes = 8;
constexpr std::uint32_t kCurveHeaderBytes = 4;
constexpr std::uint32_t kAtmContourHeader = 12;
constexpr std::uint32_t kAtmSegmentHeader = 8;
constexpr std::int32_t kAtmLine = 1;
constexpr std::int32_t kAtmCurve = 2;

}  // namespace

double FixedToDouble(std::int32_t v) {
  return static_cast<std::int16_t>(static_cast<std::uint32_t>(v) >> 16) + (static_cast<std::uint32_t>(v) & 0xFFFF) / 65536.0;
}

// Truncates towards zero. The input must lie within the 16.16 range, from -32768 to just below
// 32768, for the cast to be defined.
std::int32_t DoubleToFixed(double x) { return static_cast<std::int32_t>(x * 65536.0); }

// The sum is formed in 64 bits because two large coordinates can overflow 32. An odd sum rounds
// towards zero: 3 and 4 give 3.
std::int32_t FixedMidpoint(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>((std::int64_t{a} + b) / 2);
}

// ---- Contour bookkeeping ----

bool TextFont::AllocateContour(std::size_t capacity) {
  try {
    // Every slot starts as free, and MergeClosePoints relies on that to find the end of the points
    // in use.
    contourPoints.assign(capacity, MeshPoint{});
    contourFlags.assign(capacity, kPointFree);
  } catch (const std::bad_alloc&) {
    FreeContour();
    return false;
  }
  contourCapacity = capacity;
  contourCount = 0;
  return true;
}

// A capacity of 0 makes AddOutlinePoint refuse points until the next AllocateContour.
void TextFont::FreeContour() {
  contourPoints = {};
  contourFlags = {};
  contourCapacity = contourCount = 0;
}

int TextFont::AddOutlinePoint(float x, float y, float depth) {
  // The arrays are sized from the outline's byte count; a point past it is refused.
  if (contourCount >= contourCapacity) return -1;
  const Vector3 w = TextServices().ScreenPointToWorld(static_cast<float>(glyphOriginX) + x,
                                                      static_cast<float>(glyphOriginY) + y, depth);
  contourPoints[contourCount] = {w.x, w.y, w.z};
  contourFlags[contourCount] = kPointEmit;
  ++contourCount;
  return 0;
}

// Compares the squared distance, so points closer than about 0.0003 world units are taken as one.
bool TextFont::PointsCoincide(const MeshPoint& a, const MeshPoint& b) {
  const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < 1e-7f;
}

// Marks the earlier of two coinciding neighbours as dropped, then the last point if it closes back
// onto the first. Points A, A, B, A keep the second A and B. Nothing is moved, so indexes stay
// valid and EmitContourPoints skips the dropped ones.
void TextFont::MergeClosePoints() {
  std::size_t i = 0;
  std::size_t last = 0;
  for (; i < contourCapacity && contourFlags[i] != kPointFree; ++i) {
    last = i;
    if (i + 1 < contourCapacity && contourFlags[i] == kPointEmit && contourFlags[i + 1] == kPointEmit &&
        PointsCoincide(contourPoints[i], contourPoints[i + 1]))
      contourFlags[i] = kPointDropped;
  }
  // Requiring last > 0 keeps a contour of one point from being compared with itself and dropped.
  if (i > 0 && last > 0 && contourFlags[last] == kPointEmit && PointsCoincide(contourPoints[last], contourPoints[0]))
    contourFlags[last] = kPointDropped;
}

int TextFont::EmitContourPoints(MeshBuilder& builder) {
  for (std::size_t i = 0; i < contourCount; ++i)
    if (contourFlags[i] == kPointEmit && builder.AddPoint(contourPoints[i]) != 0) return -1;
  return 0;
}

// Adds points along the curve from a to c with b as control point, and returns how many were
// added. The start is left out because the caller has already added it as the previous end; with 4
// steps the points are at t = 0.25, 0.5, 0.75 and 1.
int TextFont::FlattenQuadratic(const POINTFX& a, const POINTFX& b, const POINTFX& c, float depth) {
  const float step = 1.0f / curveSteps;
  // Rejects step counts between 0 and 1. Written as a negated test, it also rejects a step that is
  // not a number.
  if (!(step <= 1.0f)) return 0;
  const float x0 = Coord(a.x), y0 = Coord(a.y), x1 = Coord(b.x), y1 = Coord(b.y), x2 = Coord(c.x), y2 = Coord(c.y);
  int added = 0;
  // The steps are counted so that the end point is reached exactly.
  const int n = static_cast<int>(std::floor(curveSteps + 1e-4f));
  for (int k = 1; k <= n; ++k) {
    // Sets the last t to exactly 1 so that rounding in k * step cannot leave a gap before the next
    // piece.
    const float t = k == n && std::fabs(static_cast<float>(n) * step - 1.0f) < 1e-4f ? 1.0f : static_cast<float>(k) * step;
    // The Bezier form in powers of t. For x values 0, 10, 0 at t = 0.5 it gives 0 + 10 - 5 = 5.
    const float x = x0 + 2 * t * (x1 - x0) + t * t * (x0 - 2 * x1 + x2);
    const float y = y0 + 2 * t * (y1 - y0) + t * t * (y0 - 2 * y1 + y2);
    if (AddOutlinePoint(x, y, depth) != 0) break;
    ++added;
  }
  return added;
}

// Works as FlattenQuadratic does, with two control points b and c and the end at d. For x values
// 0, 0, 8, 8 at t = 0.5 the terms are 0 + 0 + 6 - 2 = 4, the middle of the curve.
int TextFont::FlattenCubic(const POINTFX& a, const POINTFX& b, const POINTFX& c, const POINTFX& d, float depth) {
  const float step = 1.0f / curveSteps;
  if (!(step <= 1.0f)) return 0;
  const float x0 = Coord(a.x), y0 = Coord(a.y), x1 = Coord(b.x), y1 = Coord(b.y);
  const float x2 = Coord(c.x), y2 = Coord(c.y), x3 = Coord(d.x), y3 = Coord(d.y);
  int added = 0;
  const int n = static_cast<int>(std::floor(curveSteps + 1e-4f));
  for (int k = 1; k <= n; ++k) {
    const float t = k == n && std::fabs(static_cast<float>(n) * step - 1.0f) < 1e-4f ? 1.0f : static_cast<float>(k) * step;
    const float x = x0 + 3 * t * (x1 - x0) + t * t * 3 * (x0 - 2 * x1 + x2) + t * t * t * (-x0 + 3 * x1 - 3 * x2 + x3);
    const float y = y0 + 3 * t * (y1 - y0) + t * t * 3 * (y0 - 2 * y1 + y2) + t * t * t * (-y0 + 3 * y1 - 3 * y2 + y3);
    if (AddOutlinePoint(x, y, depth) != 0) break;
    ++added;
  }
  return added;
}

// ---- System outlines ----

const TextFont::NativeOutline* TextFont::ReadNativeOutline(HDC dc, int code) {
  // Outlines are kept by character code together with the font they were read from. An entry is
  // reused only if the font now selected has an identical description; otherwise it is read again
  // and replaced. The returned pointer refers to the kept entry, which a later read of the same
  // code in another font overwrites.
  LOGFONTA selected{};
  const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  if (!font || GetObjectA(font, sizeof selected, &selected) != static_cast<int>(sizeof selected)) return nullptr;
  const auto kept = nativeOutlines.find(code);
  if (kept != nativeOutlines.end() && std::memcmp(&kept->second.font, &selected, sizeof selected) == 0)
    return &kept->second;
  MAT2 identity{};
  identity.eM11.value = 1;
  identity.eM22.value = 1;
  NativeOutline outline;
  outline.font = selected;
  // The call without a buffer asks for the size. A glyph with no outline, such as a space, reports
  // 0 bytes; it is kept with empty data, and its metrics still serve to advance the pen.
  const DWORD size =
      GetGlyphOutlineA(dc, static_cast<UINT>(code), GGO_NATIVE, &outline.metrics, 0, nullptr, &identity);
  if (size == GDI_ERROR) return nullptr;
  outline.data.resize(size);
  if (size > 0 && GetGlyphOutlineA(dc, static_cast<UINT>(code), GGO_NATIVE, &outline.metrics, size,
                                   outline.data.data(), &identity) != size)
    return nullptr;
  // Stored after both calls have succeeded, so a failed read leaves an earlier entry as it was.
  NativeOutline& stored = nativeOutlines[code];
  stored = std::move(outline);
  return &stored;
}

// Sets the origin and step count, which the point functions read while the outline is decoded, and
// moves the pen only if decoding succeeds.
int TrueTypeTextFont::BuildGlyph(HDC dc, MeshBuilder& builder, float depth) {
  POINT viewport{};
  GetViewportOrgEx(dc, &viewport);
  glyphOriginX = PenX - viewport.x;
  glyphOriginY = PenY - viewport.y;
  const NativeOutline* outline = ReadNativeOutline(dc, characterCode);
  if (!outline) return -1;
  const GLYPHMETRICS& gm = outline->metrics;
  curveSteps = 4.0f;
  const int result = DecodeNativeOutline(outline->data, builder, depth);
  if (result != 0) return result;
  // The right edge of the ink, measured from the pen. With a cell advance of 10, an ink offset of
  // 2 and a box width of 11, an upright glyph advances by 13 before scaling, so that the next one
  // clears it; an italic one advances by 10 and may overhang.
  const double ink = static_cast<double>(gm.gmptGlyphOrigin.x) + gm.gmBlackBoxX;
  const double x = italic ? gm.gmCellIncX : std::max<double>(std::abs(gm.gmCellIncX), ink);
  const double y = std::max<double>(std::abs(gm.gmCellIncY), gm.gmBlackBoxY);
  // Adding 0.5 before the truncating cast rounds to the nearest whole unit: 12.6 becomes 13.
  AdvancePen(static_cast<std::int32_t>(ScaleForSize(x) + 0.5), static_cast<std::int32_t>(ScaleForSize(y) + 0.5));
  return 0;
}

// Walks the contours, and within each the line and spline records, with a holding the current end
// point throughout. Each contour is gathered, merged and then emitted. A malformed record gives
// -1, but contours finished before it have already gone to the builder.
int TextFont::DecodeNativeOutline(std::span<const std::uint8_t> data, MeshBuilder& builder, float depth) {
  const std::size_t size = data.size();
  std::size_t at = 0;
  while (at + kHeaderBytes <= size) {
    const std::uint8_t* header = data.data() + at;
    const auto cb = static_cast<std::uint32_t>(ReadInt32(header));
    const std::int32_t type = ReadInt32(header + 4);
    // The lower limit guarantees that the loop moves forward; the upper one is a subtraction, so a
    // huge count cannot wrap round.
    if (cb < kHeaderBytes || cb > size - at) return -1;
    if (builder.BeginContour() != 0) return -1;
    // One slot per byte is ample: a stored point takes 8 bytes and, at 4 steps, yields at most 4
    // outline points.
    if (!AllocateContour(cb)) {
      TextServices().Report(kViewMessageFontObjectFailed);
      return -1;
    }
    POINTFX a = ReadPointFx(header + 8);
    AddOutlinePoint(Coord(a.x), Coord(a.y), depth);
    if (type != TT_POLYGON_TYPE) {
      FreeContour();
      return -1;
    }
    std::size_t record = at + kHeaderBytes;
    const std::size_t end = at + cb;
    while (record + kCurveHeaderBytes <= end) {
      const std::uint16_t kind = ReadUint16(data.data() + record);
      const std::uint16_t n = ReadUint16(data.data() + record + 2);
      const std::uint8_t* points = data.data() + record + kCurveHeaderBytes;
      if (n == 0 || record + kCurveHeaderBytes + std::size_t{n} * kPointBytes > end) {
        FreeContour();
        return -1;
      }
      if (kind == TT_PRIM_LINE) {
        for (std::uint16_t i = 0; i < n; ++i) {
          a = ReadPointFx(points + std::size_t{i} * kPointBytes);
          AddOutlinePoint(Coord(a.x), Coord(a.y), depth);
        }
      } else if (kind == TT_PRIM_QSPLINE) {
        // All points but the last are control points, and the curve passes through the midpoint
        // between two consecutive ones. With points P0, P1, P2 the first curve uses control P0 and
        // ends midway between P0 and P1; the second uses control P1 and ends at P2. A record with
        // a single point uses it as both control and end.
        for (int i = 0; i < n;) {
          const POINTFX b = ReadPointFx(points + static_cast<std::size_t>(i) * kPointBytes);
          POINTFX c;
          if (i >= n - 2) {
            c = ReadPointFx(points + static_cast<std::size_t>(n - 1) * kPointBytes);
            i += 2;
          } else {
            const POINTFX next = ReadPointFx(points + static_cast<std::size_t>(i + 1) * kPointBytes);
            c = FromRaw(FixedMidpoint(Raw(b.x), Raw(next.x)), FixedMidpoint(Raw(b.y), Raw(next.y)));
            i += 1;
          }
          FlattenQuadratic(a, b, c, depth);
          a = c;
        }
      } else {
        FreeContour();
        return -1;
      }
      record += kCurveHeaderBytes + std::size_t{n} * kPointBytes;
    }
    MergeClosePoints();
    const int emitted = EmitContourPoints(builder);
    FreeContour();
    if (emitted != 0) return -1;
    builder.EndContour();
    at = end;
  }
  return 0;
}

// ---- Type 1 outlines ----

void Type1TextFont::ExtendBounds(float x, float y) {
  // The first point sets both ends of the box. Starting from zeros instead would stretch the box
  // to the glyph's origin.
  if (emptyBox) {
    minX = maxX = x;
    minY = maxY = y;
    emptyBox = 0;
    return;
  }
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

int Type1TextFont::AddOutlinePoint(float x, float y, float depth) {
  // The bounds use glyph coordinates, before the pen offset and the world conversion, because the
  // pen advance is worked out from them.
  ExtendBounds(x, y);
  return TextFont::AddOutlinePoint(x, y, depth);
}

int Type1TextFont::BuildGlyph(HDC dc, MeshBuilder& builder, float depth) {
  POINT viewport{};
  GetViewportOrgEx(dc, &viewport);
  glyphOriginX = PenX - viewport.x;
  glyphOriginY = PenY - viewport.y;
  // The first call only counts bytes and the second fills a buffer of that size. Any different
  // total means the outline did not fit or changed, and the glyph is refused.
  const std::uint32_t size = GetAtmOutline(dc, characterCode, nullptr, 0);
  std::vector<std::uint8_t> data(size);
  if (GetAtmOutline(dc, characterCode, data.data(), size) != size) return -1;
  curveSteps = 4.0f;
  // Must be set before decoding, or the previous glyph's box would be carried into this one.
  emptyBox = 1;
  if (const int result = DecodeAtmOutline(data, builder, depth); result != 0) return result;
  // A glyph without contours has no box; it advances like a space.
  if (emptyBox) {
    AdvancePen(averageWidth, lineHeight);
    return 0;
  }
  // The advance is the box size plus a fifth, cut to a whole number: a width of 11 gives 13.2 and
  // so 13.
  const double x = std::trunc((maxX - minX) * 1.2);
  const double y = std::trunc((maxY - minY) * 1.2);
  AdvancePen(static_cast<std::int32_t>(ScaleForSize(x) + 0.5), static_cast<std::int32_t>(ScaleForSize(y) + 0.5));
  return 0;
}

// Reads the layout that the Atm callbacks write. Coordinates are whole 16.16 integers here, not
// the split words of the native format, and curves are cubic.
int TextFont::DecodeAtmOutline(std::span<const std::uint8_t> data, MeshBuilder& builder, float depth) {
  const std::size_t size = data.size();
  std::size_t at = 0;
  while (at + kAtmContourHeader <= size) {
    const std::uint8_t* header = data.data() + at;
    const auto cb = static_cast<std::uint32_t>(ReadInt32(header));
    // A contour that was never closed still has the 0 written by AtmMoveTo as its size, so it is
    // refused here.
    if (cb < kAtmContourHeader || cb > size - at) return -1;
    if (builder.BeginContour() != 0) return -1;
    if (!AllocateContour(size)) {
      TextServices().Report(kViewMessageFontObjectFailed);
      return -1;
    }
    POINTFX last = FromRaw(ReadInt32(header + 4), ReadInt32(header + 8));
    AddOutlinePoint(Coord(last.x), Coord(last.y), depth);
    std::size_t segment = at + kAtmContourHeader;
    const std::size_t end = at + cb;
    while (segment + kAtmSegmentHeader <= end) {
      const std::int32_t kind = ReadInt32(data.data() + segment);
      const std::int32_t n = ReadInt32(data.data() + segment + 4);
      const std::uint8_t* points = data.data() + segment + kAtmSegmentHeader;
      // Dividing the remaining bytes keeps a large count from overflowing a product. A curve
      // segment must hold exactly two control points and an end point.
      if (n <= 0 || static_cast<std::size_t>(n) > (end - segment - kAtmSegmentHeader) / kPointBytes ||
          (kind == kAtmCurve && n != 3)) {
        FreeContour();
        return -1;
      }
      auto point = [&](std::int32_t i) {
        return FromRaw(ReadInt32(points + static_cast<std::size_t>(i) * kPointBytes),
                       ReadInt32(points + static_cast<std::size_t>(i) * kPointBytes + 4));
      };
      if (kind == kAtmLine) {
        for (std::int32_t i = 0; i < n; ++i) {
          last = point(i);
          AddOutlinePoint(Coord(last.x), Coord(last.y), depth);
        }
      } else if (kind == kAtmCurve) {
        const POINTFX end3 = point(2);
        FlattenCubic(last, point(0), point(1), end3, depth);
        last = end3;
      } else {
        FreeContour();
        return -1;
      }
      segment += kAtmSegmentHeader + static_cast<std::size_t>(n) * kPointBytes;
    }
    MergeClosePoints();
    const int emitted = EmitContourPoints(builder);
    FreeContour();
    if (emitted != 0) return -1;
    builder.EndContour();
    at = end;
  }
  return 0;
}

// ---- The Type 1 font manager ----

namespace {

using AtmProperlyLoadedProc = int (*)();
using AtmFinishProc = void (*)();
using AtmFontSelectedProc = int (*)(HDC);
using AtmGetOutlineProc = decltype(&ATMGetOutlineA);

// The library handle and the entry points taken from it. The default state means not loaded, and
// AtmRelease returns to it.
struct AtmBinding {
  HMODULE library = 0;
  AtmProperlyLoadedProc properlyLoaded = nullptr;
  AtmFinishProc finish = nullptr;
  AtmFontSelectedProc fontSelected = nullptr;
  AtmGetOutlineProc getOutline = nullptr;
  bool bound = false;
};

AtmBinding atm;

// The writer state the callbacks share; one outline is read at a time.
struct AtmWriter {
  // A null output means bytes are counted but not written. The total covers the whole outline and
  // contour just the open one; openContour and openSegment mark headers whose size or point count
  // is filled in later.
  std::uint8_t* output = nullptr;
  std::uint8_t* limit = nullptr;
  std::uint32_t total = 0;
  std::uint32_t contour = 0;
  std::uint8_t* openContour = nullptr;
  std::uint8_t* openSegment = nullptr;
  bool newSegment = true;
  bool overflow = false;

  // Room for the bytes when writing; a writer without output only counts.
  bool Room(std::uint32_t bytes) {
    if (output == nullptr) return false;
    if (static_cast<std::size_t>(limit - output) < bytes) {
      overflow = true;
      // After the first write that does not fit, the rest of the outline is counted only, so no
      // later, smaller item lands in the leftover space.
      output = nullptr;
      return false;
    }
    return true;
  }
};

AtmWriter writer;

}  // namespace

// Has to run before each outline, since the callbacks keep adding to the shared totals.
void ResetAtmWriter(std::uint8_t* buffer, std::uint32_t size) {
  writer = AtmWriter{};
  writer.output = buffer;
  writer.limit = buffer ? buffer + size : nullptr;
}

// The extra 1 after an overflow goes out through GetAtmOutline, where the Type 1 BuildGlyph sees a
// total that differs from its buffer size.
std::uint32_t AtmWriterTotal() { return writer.overflow ? writer.total + 1 : writer.total; }

int AtmMoveTo(const AtmFixedPoint* p, void*) {
  writer.total += kAtmContourHeader;
  writer.contour += kAtmContourHeader;
  if (writer.Room(kAtmContourHeader)) {
    // The contour's size is not known yet; AtmClosePath fills in this slot.
    WriteInt32(writer.output, 0);
    WriteInt32(writer.output + 4, p->x);
    WriteInt32(writer.output + 8, p->y);
    writer.openContour = writer.output;
    writer.output += kAtmContourHeader;
  }
  writer.newSegment = true;
  return 1;
}

// Consecutive lines share one segment. The first takes 16 bytes, header included, and each further
// one 8, so three lines take 32 bytes with a count of 3.
int AtmLineTo(const AtmFixedPoint* p, void*) {
  const std::uint32_t bytes = writer.newSegment ? kAtmSegmentHeader + kPointBytes : kPointBytes;
  writer.total += bytes;
  writer.contour += bytes;
  if (writer.Room(bytes)) {
    std::uint8_t* at = writer.output;
    if (writer.newSegment) {
      WriteInt32(at, kAtmLine);
      WriteInt32(at + 4, 0);
      writer.openSegment = at;
      at += kAtmSegmentHeader;
    }
    WriteInt32(at, p->x);
    WriteInt32(at + 4, p->y);
    // Raises the count in the open header with every line, so the segment is complete whenever the
    // run of lines ends.
    if (writer.openSegment) WriteInt32(writer.openSegment + 4, ReadInt32(writer.openSegment + 4) + 1);
    writer.output += bytes;
  }
  writer.newSegment = false;
  return 1;
}

// Each curve is a segment of its own, 8 + 3 * 8 = 32 bytes. The next line must then open a new
// header, as it cannot join a segment of another kind.
int AtmCurveTo(const AtmFixedPoint* p1, const AtmFixedPoint* p2, const AtmFixedPoint* p3, void*) {
  constexpr std::uint32_t kBytes = kAtmSegmentHeader + 3 * kPointBytes;
  writer.total += kBytes;
  writer.contour += kBytes;
  if (writer.Room(kBytes)) {
    std::uint8_t* at = writer.output;
    WriteInt32(at, kAtmCurve);
    WriteInt32(at + 4, 3);
    const AtmFixedPoint* points[3] = {p1, p2, p3};
    for (int i = 0; i < 3; ++i) {
      WriteInt32(at + 8 + i * 8, points[i]->x);
      WriteInt32(at + 12 + i * 8, points[i]->y);
    }
    writer.output += kBytes;
  }
  writer.newSegment = true;
  return 1;
}

// Writes the finished size into the contour header: a move and one line make 12 + 16 = 28. The
// total already includes these bytes and is not changed.
int AtmClosePath(void*) {
  if (writer.output != nullptr && writer.openContour != nullptr) WriteInt32(writer.openContour, static_cast<std::int32_t>(writer.contour));
  writer.openContour = nullptr;
  writer.contour = 0;
  writer.newSegment = true;
  return 1;
}

// Loads the library on first success and answers from the bound flag afterwards. A failed attempt
// is undone completely, so the next call tries again.
bool AtmIsRunning() {
  if (atm.bound) return true;
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (!GetVersionExA(&version) || version.dwPlatformId != VER_PLATFORM_WIN32_NT) return false;
  atm.library = LoadLibraryA("ATMLIB");
  if (atm.library != 0) {
    atm.properlyLoaded = platform::ProcAs<AtmProperlyLoadedProc>(GetProcAddress(atm.library, "ATMProperlyLoaded"));
    atm.finish = platform::ProcAs<AtmFinishProc>(GetProcAddress(atm.library, "ATMFinish"));
    atm.fontSelected = platform::ProcAs<AtmFontSelectedProc>(GetProcAddress(atm.library, "ATMFontSelected"));
    atm.getOutline = platform::ProcAs<AtmGetOutlineProc>(GetProcAddress(atm.library, "ATMGetOutlineA"));
  }
  // The load check is called last, once the entry points the outline code needs are known to
  // exist; a missing finish function does not prevent binding.
  if (atm.properlyLoaded && atm.fontSelected && atm.getOutline && atm.properlyLoaded()) {
    atm.bound = true;
    return true;
  }
  AtmRelease();
  return false;
}

// The finish function lives in the library, so it must run before the library is freed. Resetting
// the binding then removes pointers into unloaded code.
void AtmRelease() {
  if (atm.library != 0) {
    if (atm.finish) atm.finish();
    FreeLibrary(atm.library);
  }
  atm = AtmBinding{};
}

int AtmFontSelected(HDC dc) { return atm.fontSelected ? atm.fontSelected(dc) : 0; }

// Runs the font manager's outline callbacks into the buffer, or only counts when it is null, and
// returns the byte total. A return of 0 covers a glyph without contours as well as a font the
// manager does not handle, and BuildGlyph advances like a space in both cases.
std::uint32_t GetAtmOutline(HDC dc, int code, std::uint8_t* buffer, std::uint32_t size) {
  ResetAtmWriter(buffer, size);
  if (AtmFontSelected(dc) == 0 || code == 0 || atm.getOutline == nullptr) return 0;
  ATMFixedMatrix matrix{};
  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  if (GetVersionExA(&version)) {
    if (version.dwPlatformId != VER_PLATFORM_WIN32_NT) return 0;
    // This is 1.0 in 16.16, so the matrix leaves the outline unscaled.
    matrix.a = matrix.d = 0x10000;
  }
  atm.getOutline(dc, code, &matrix, AtmMoveTo, AtmLineTo, AtmCurveTo, AtmClosePath, nullptr);
  return AtmWriterTotal();
}
