// Binary computer graphics metafiles read into engine items through the
// picture import builder: lines, polygons, rectangles, circles, ellipses,
// arcs and Bezier curves with the metafile's line, edge and fill attributes.
// The finished picture is fitted into a 300-point box.
#include <qndul50/streams.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

#include "errors/error_state.h"
#include "model/records.h"
#include "pictimp/import_builder.h"
#include "render/outline.h"
#include "objects/item_bounds.h"

// A macro rather than a function, so __LINE__ gives the place of the failing check. The failure is
// stored in the builder, where ok() finds it.
#define CGM_FAIL(r, id) impBuilderFail((r).b, (id), EngWhere(engine_module::kSpcgm, __LINE__))

namespace {

// No ink in any of the four channels. It also stands in for colour indexes outside the table and
// fills gaps in it.
constexpr impCmyk kWhite{0, 0, 0, 0};
// Ceiling in bytes for one element's parameters, summed over all its partitions and counting the
// pad byte of the one being read.
constexpr size_t kBufferLimit = 32000;
// Colour table entries a COLOUR TABLE element may reach.
constexpr int64_t kMaxColorIndex = 65535;
// Length in builder units that the longer side of the extent is scaled to. The final size is set
// separately in FitPicture.
constexpr double kSide = 432.0;

// For floating form, a sum of whole and fraction above 32 selects a 64-bit value, otherwise 32
// bits. For fixed form, whole above 16 selects two 32-bit halves, otherwise two 16-bit halves.
struct RealPrecision {
  LONG form = 1;  // 0 floating, 1 fixed
  LONG whole = 16;
  LONG fraction = 16;
};

// Everything that outlives a single element. The initial values apply until an element replaces
// them, so a metafile that sets no precision is read with 16-bit integers and 8-bit colours.
struct CgmState {
  LONG vdcType = 0;
  LONG integerPrecision = 16;
  RealPrecision real;
  LONG indexPrecision = 16;
  LONG colorPrecision = 8;
  LONG colorIndexPrecision = 8;
  int64_t maxColorIndex = 63;
  double colorMin[3] = {0, 0, 0};
  double colorMax[3] = {255, 255, 255};
  LONG colorMode = 0;  // 0 indexed, 1 direct
  LONG scalingMode = 0;
  double metricFactor = 0;
  LONG widthMode = 1;
  // First corner x and y, then second corner x and y. The second may be smaller than the first,
  // which is why the scale has a sign.
  double extent[4] = {0, 0, 32767, 32767};
  double scale = kSide / 32767;
  // Magnitude of scale, for x positions and for lengths such as radii and widths, which must not
  // turn negative.
  double absScale = kSide / 32767;
  LONG vdcIntegerPrecision = 16;
  RealPrecision vdcReal;
  LONG lineType = 1;
  double lineWidth = 1;
  impCmyk lineColor = kWhite;
  impCmyk edgeColor = kWhite;
  impCmyk fillColor = kWhite;
  LONG interiorStyle = 0;
  LONG edgeType = 1;
  double edgeWidth = 1;
  LONG edgeVisible = 0;
  std::vector<impCmyk> table;
  // 1 before the metafile begins, 2 after its start, 3 in a picture's descriptor, 4 in its body, 5
  // after a picture ends. From 5 another picture may start or the metafile may end.
  LONG metafileState = 1;
};

struct CgmPoint {
  double x;
  double y;
};

// Cursor over the parameters of the current element. Bytes of buffer from used onward are stale or
// padding, so reads are bounded by used and not by buffer.size(). Once set, overrun stays set
// until ReadElement loads the next element, so callers can read several values and test it once.
struct CgmReader {
  impBuilder* b = nullptr;
  CgmState s;
  std::vector<BYTE> buffer;
  size_t used = 0;
  size_t at = 0;
  bool overrun = false;

  bool ok() const { return impBuilderError(b) == 0; }
  bool more() const { return at < used; }

  // Reads a big-endian value of whole bytes; 12 bits would take two. If too few bytes remain, it
  // returns 0 and moves the cursor to the end, which makes more() false and stops the loops that
  // depend on it.
  uint64_t Bits(LONG bits) {
    const size_t n = static_cast<size_t>((bits + 7) / 8);
    if (n == 0 || n > 8 || at + n > used) {
      overrun = true;
      at = used;
      return 0;
    }
    uint64_t v = 0;
    for (size_t i = 0; i < n; ++i) v = v << 8 | buffer[at + i];
    at += n;
    return v;
  }
  int64_t Signed(LONG bits) {
    const uint64_t v = Bits(bits);
    const LONG width = ((bits + 7) / 8) * 8;
    if (width <= 0 || width >= 64) return static_cast<int64_t>(v);
    // Extends the sign without a branch: for 16 bits, 0xFFFE ^ 0x8000 is 0x7FFE, and subtracting
    // 0x8000 gives -2.
    const uint64_t sign = uint64_t{1} << (width - 1);
    return static_cast<int64_t>((v ^ sign) - sign);
  }
  // Integers are signed; 16-bit values always are, even where unsigned is meant.
  int64_t Integer(LONG precision) { return Signed(precision); }
  // At 16 bits the result can be negative: 40000 comes back as -25536. Code that uses it as an
  // index has to test the lower bound too.
  int64_t Unsigned(LONG precision) { return precision == 16 ? Signed(16) : static_cast<int64_t>(Bits(precision)); }
  LONG Enum() { return static_cast<LONG>(Signed(16)); }
  double Real(const RealPrecision& p) {
    if (p.form == 0) {
      if (p.whole + p.fraction > 32) {
        const uint64_t bits = Bits(64);
        double d = 0;
        std::memcpy(&d, &bits, sizeof d);
        // Infinities and NaN become 0 so they cannot spread through the scaling into coordinates.
        return std::isfinite(d) ? d : 0;
      }
      const auto bits = static_cast<uint32_t>(Bits(32));
      float f = 0;
      std::memcpy(&f, &bits, sizeof f);
      return std::isfinite(f) ? f : 0;
    }
    // The whole part is signed and the fraction is added upward: -1.5 is stored as -2 and 32768,
    // giving -2 + 32768/65536.
    const LONG width = p.whole > 16 ? 32 : 16;
    const double whole = static_cast<double>(Signed(width));
    const double fraction = static_cast<double>(Bits(width));
    return whole + fraction / std::ldexp(1.0, width);
  }
  double Vdc() {
    return s.vdcType == 0 ? static_cast<double>(Integer(s.vdcIntegerPrecision)) : Real(s.vdcReal);
  }
  CgmPoint Point() {
    // Two statements keep x ahead of y in the data; as arguments of one call, their evaluation
    // order would not be fixed.
    const double x = Vdc();
    const double y = Vdc();
    return Map(x, y);
  }
  CgmPoint Map(double x, double y) const {
    // One magnitude serves both axes, so proportions survive. With an extent of 200 by 100 the
    // scale is 2.16: y = 100 maps to 432 - 216 = 216 and y = 0 to 432, since y grows downward in
    // the result.
    const double px = (x - s.extent[0]) * s.absScale;
    double py = (y - s.extent[1]) * s.scale;
    if (s.extent[3] > s.extent[1]) py = kSide - py;
    return {px, py};
  }
  // A direction in metafile coordinates turned the way points are.
  CgmPoint Direction(double dx, double dy) const {
    // Only signs change here, with no offset or scaling, because the result is used as a
    // direction. The sign tests must match those in Map, or arcs would bulge to the wrong side.
    return {dx, s.extent[3] > s.extent[1] ? -dy * (s.scale < 0 ? -1 : 1) : dy * (s.scale < 0 ? -1 : 1)};
  }
  // Scales three components to 0..1 within the colour value range, inverts them and moves the
  // shared part into black. With the default range, 128, 64, 0 gives c 0.498, m 0.749, y 1, so k
  // is 0.498 and the rest 0, 0.251, 0.502.
  impCmyk Direct() {
    double f[3];
    for (int i = 0; i < 3; ++i) {
      const double v = static_cast<double>(Unsigned(s.colorPrecision));
      const double span = s.colorMax[i] - s.colorMin[i];
      // An empty range would divide by zero, so the component counts as 0. Values outside the
      // range are clamped.
      f[i] = span != 0 ? std::clamp((v - s.colorMin[i]) / span, 0.0, 1.0) : 0.0;
    }
    const float c = static_cast<float>(1 - f[0]);
    const float m = static_cast<float>(1 - f[1]);
    const float y = static_cast<float>(1 - f[2]);
    const float k = std::min({c, m, y});
    return impCmyk{c - k, m - k, y - k, k};
  }
  impCmyk Color() {
    if (s.colorMode != 0) return Direct();
    const int64_t index = Unsigned(s.colorIndexPrecision);
    return index >= 0 && index < static_cast<int64_t>(s.table.size()) ? s.table[static_cast<size_t>(index)] : kWhite;
  }
};

// Sets the builder's attributes for the shape about to be emitted. With edge set, the outline
// comes from the edge attributes, otherwise from the line attributes; interior style 0 means no
// fill.
void ApplyAttributes(CgmReader& r, bool fill, bool edge) {
  const CgmState& s = r.s;
  if (fill && s.interiorStyle != 0) {
    impSetFillColor(r.b, s.fillColor);
  } else {
    impNoFill(r.b);
  }
  if (edge) {
    if (s.edgeVisible != 0) {
      impSetLineColor(r.b, s.edgeColor);
      impSetLineWidth(r.b, static_cast<float>(s.edgeWidth));
    } else {
      impNoLine(r.b);
    }
  } else if (s.lineType != 0) {
    impSetLineColor(r.b, s.lineColor);
    impSetLineWidth(r.b, static_cast<float>(s.lineWidth));
  } else {
    impNoLine(r.b);
  }
}

void MoveTo(CgmReader& r, const CgmPoint& p) {
  const float f[2] = {static_cast<float>(p.x), static_cast<float>(p.y)};
  impMoveTo(r.b, f);
}

void LineTo(CgmReader& r, const CgmPoint& p) {
  const float f[2] = {static_cast<float>(p.x), static_cast<float>(p.y)};
  impLineTo(r.b, f);
}

void Path(CgmReader& r, bool closed) {
  std::vector<CgmPoint> points;
  while (r.more() && !r.overrun) points.push_back(r.Point());
  // All points are read before the builder is touched, so a list that breaks off in the middle of
  // a point draws nothing, and Element then reports the missing data.
  if (r.overrun || points.empty()) return;
  ApplyAttributes(r, closed, closed);
  MoveTo(r, points[0]);
  for (size_t i = 1; i < points.size(); ++i) LineTo(r, points[i]);
  if (closed) impClosePath(r.b);
  impEmit(r.b, imp_emit::kPath, nullptr);
}

void PolygonSet(CgmReader& r) {
  // Set once, ahead of the loop, for all the contours of the set.
  ApplyAttributes(r, true, true);
  bool started = false;
  while (r.more() && !r.overrun) {
    const CgmPoint p = r.Point();
    const LONG flag = r.Enum();
    if (r.overrun) return;
    if (!started) {
      MoveTo(r, p);
      started = true;
    } else {
      LineTo(r, p);
    }
    // Each point carries a flag, and 2 or 3 ends the current contour. Every contour is emitted as
    // a path of its own, and the next point starts a new one with MoveTo.
    if (flag == 2 || flag == 3) {
      impClosePath(r.b);
      impEmit(r.b, imp_emit::kPath, nullptr);
      started = false;
    }
  }
  // The last contour may lack a closing flag; it is closed and emitted here.
  if (started) {
    impClosePath(r.b);
    impEmit(r.b, imp_emit::kPath, nullptr);
  }
}

// Width and height are full sizes, so callers holding radii double them.
void Box(CgmReader& r, LONG kind, const CgmPoint& centre, double width, double height) {
  const float g[4] = {static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(width),
                      static_cast<float>(height)};
  impEmit(r.b, kind, g);
}

double Distance(const CgmPoint& a, const CgmPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Counter-clockwise in metafile coordinates from the start to the end vector:
// the direction of the arc's middle, turned the way points are.
CgmPoint MiddleDirection(const CgmReader& r, double sx, double sy, double ex, double ey) {
  const double a0 = std::atan2(sy, sx);
  // A difference of zero or less gets a full turn added. From (0,1) to (1,0) it is -90 degrees, so
  // the sweep is 270 and the middle lies at 90 + 135 = 225 degrees. Equal vectors give a full
  // circle.
  double sweep = std::atan2(ey, ex) - a0;
  while (sweep <= 0) sweep += 2 * std::numbers::pi;
  const double middle = a0 + sweep / 2;
  return r.Direction(std::cos(middle), std::sin(middle));
}

// Reduces three ways of describing an arc to a centre, two radii and the direction of its middle:
// three points (13, 14), a centre with two vectors and a radius (15, 16), or a centre with two
// diameter end points and two vectors.
void Arc(CgmReader& r, LONG id) {
  CgmPoint centre{};
  double rx = 0;
  double ry = 0;
  CgmPoint middle{};
  if (id == 13 || id == 14) {
    const CgmPoint p1 = r.Point();
    const CgmPoint p2 = r.Point();
    const CgmPoint p3 = r.Point();
    // Proportional to the area of the triangle p1, p2, p3, so it is zero when they lie on one line
    // and no circle exists. It must be tested before the divisions below.
    const double d = 2 * (p1.x * (p2.y - p3.y) + p2.x * (p3.y - p1.y) + p3.x * (p1.y - p2.y));
    if (r.overrun) return;
    if (d == 0) {
      // Three points on a line: a straight segment.
      ApplyAttributes(r, false, false);
      MoveTo(r, p1);
      LineTo(r, p3);
      impEmit(r.b, imp_emit::kPath, nullptr);
      return;
    }
    const double q1 = p1.x * p1.x + p1.y * p1.y;
    const double q2 = p2.x * p2.x + p2.y * p2.y;
    const double q3 = p3.x * p3.x + p3.y * p3.y;
    // Centre of the circle through the three points. For (2,0), (0,2), (-2,0), d is 16, each q is
    // 4 and both sums are 0, so the centre is (0,0) and the radius 2.
    centre = {(q1 * (p2.y - p3.y) + q2 * (p3.y - p1.y) + q3 * (p1.y - p2.y)) / d,
              (q1 * (p3.x - p2.x) + q2 * (p1.x - p3.x) + q3 * (p2.x - p1.x)) / d};
    rx = ry = Distance(centre, p1);
    // The second point lies on the arc and so shows which side it runs on. The points are already
    // mapped, so Direction must not be applied again.
    middle = {p2.x - centre.x, p2.y - centre.y};
  } else if (id == 15 || id == 16) {
    centre = r.Point();
    // Start and end vectors are read unmapped: they are directions from the centre, and Map would
    // add the extent's offset. MiddleDirection turns the result afterwards.
    const double sx = r.Vdc();
    const double sy = r.Vdc();
    const double ex = r.Vdc();
    const double ey = r.Vdc();
    rx = ry = r.Vdc() * r.s.absScale;
    middle = MiddleDirection(r, sx, sy, ex, ey);
  } else {
    centre = r.Point();
    const CgmPoint d1 = r.Point();
    const CgmPoint d2 = r.Point();
    const double sx = r.Vdc();
    const double sy = r.Vdc();
    const double ex = r.Vdc();
    const double ey = r.Vdc();
    // The end points were mapped like the centre, so these distances are already in builder units
    // and need no scaling.
    rx = Distance(centre, d1);
    ry = Distance(centre, d2);
    middle = MiddleDirection(r, sx, sy, ex, ey);
  }
  const bool closed = id == 14 || id == 16 || id == 19;
  // Closed forms end with a closure value. Its content is not used, but reading it makes a missing
  // one count as an overrun.
  if (closed) r.Enum();
  if (r.overrun) return;
  ApplyAttributes(r, closed, closed);
  impEmitArc(r.b, static_cast<float>(centre.x), static_cast<float>(centre.y), static_cast<float>(rx),
             static_cast<float>(ry), static_cast<float>(middle.x), static_cast<float>(middle.y));
}

// Continuous curves (indicator 2) share their end points; discontinuous
// ones (1) give four points each and become separate items.
void PolyBezier(CgmReader& r) {
  const LONG indicator = static_cast<LONG>(r.Unsigned(r.s.indexPrecision));
  std::vector<CgmPoint> points;
  while (r.more() && !r.overrun) points.push_back(r.Point());
  if (r.overrun || points.size() < 4) return;
  // A filled curve is outlined with the edge attributes, an unfilled one with the line attributes.
  const bool filled = r.s.interiorStyle != 0;
  ApplyAttributes(r, filled, filled);
  auto curve = [&](size_t first, size_t count) {
    MoveTo(r, points[first]);
    // The recording mode is changed just while the control points are passed as line points, then
    // restored before the path is emitted.
    const LONG mode = gfxSetRecordingMode(kRecordEvery);
    for (size_t i = first + 1; i < first + count; ++i) LineTo(r, points[i]);
    gfxSetRecordingMode(mode);
    // Passing a parameter block here, where Path passes null, marks the points as curve control
    // points.
    const float bezier = 1;
    impEmit(r.b, imp_emit::kPath, &bezier);
  };
  if (indicator == 1) {
    // Points left over after the last full group of four are dropped: ten points give two curves.
    for (size_t i = 0; i + 4 <= points.size(); i += 4) curve(i, 4);
  } else {
    // The first curve needs four points and each further one three more. With nine points this is
    // 1 + 8 / 3 * 3 = 7, so two curves are drawn and two points ignored.
    curve(0, 1 + (points.size() - 1) / 3 * 3);
  }
}

void ColorTable(CgmReader& r) {
  const int64_t start = r.Unsigned(r.s.colorIndexPrecision);
  if (r.overrun) return;
  if (start < 0 || start > kMaxColorIndex) {
    CGM_FAIL(r, engine_message::kBadData);
    return;
  }
  std::vector<impCmyk>& table = r.s.table;
  // Fills the gap below the start with white, so that the first push_back lands on the right
  // index. With two entries and a start of 5, entries 2 to 4 become white.
  if (static_cast<size_t>(start) >= table.size()) table.resize(static_cast<size_t>(start), kWhite);
  size_t index = static_cast<size_t>(start);
  while (r.more() && !r.overrun) {
    const impCmyk c = r.Direct();
    if (r.overrun) break;
    // Existing entries are overwritten and later ones appended. While appending, index equals the
    // table size; once the table is full, further colours are read and discarded.
    if (index < table.size()) {
      table[index] = c;
    } else if (static_cast<int64_t>(table.size()) <= kMaxColorIndex) {
      table.push_back(c);
    }
    ++index;
  }
  // Entry 1 becomes the current line, edge and fill colour after each such element, replacing any
  // colours set before it.
  const impCmyk first = table.size() > 1 ? table[1] : kWhite;
  r.s.lineColor = r.s.edgeColor = r.s.fillColor = first;
}

void ReadPrecision(CgmReader& r, RealPrecision& p) {
  const LONG form = r.Enum();
  const LONG whole = static_cast<LONG>(r.Integer(r.s.integerPrecision));
  const LONG fraction = static_cast<LONG>(r.Integer(r.s.integerPrecision));
  // Nothing is stored until all three values have been read, so a short element leaves the old
  // precision whole.
  if (r.overrun) return;
  p.form = form == 0 ? 0 : 1;
  p.whole = whole;
  p.fraction = fraction;
}

LONG ReadPrecisionValue(CgmReader& r, LONG current) {
  const LONG v = static_cast<LONG>(r.Integer(r.s.integerPrecision));
  // Other widths keep the current setting. So does an overrun, because Bits then returns 0.
  return v == 8 || v == 16 || v == 24 || v == 32 ? v : current;
}

// Reads the element's parameters into the buffer; false at the end of data.
bool ReadElement(CgmReader& r, LONG& elementClass, LONG& id) {
  BYTE head[2] = {};
  if (impBuilderRead(r.b, 2, head) != 0) return false;
  // The header packs 4 bits of class, 7 of id and 5 of length. 0x4028 is class 4, id 1, with 8
  // parameter bytes.
  const WORD word = static_cast<WORD>(head[0] << 8 | head[1]);
  elementClass = word >> 12;
  id = (word >> 5) & 0x7F;
  LONG length = word & 0x1F;
  r.used = r.at = 0;
  r.overrun = false;
  if (r.buffer.size() > 8192) r.buffer.clear();
  auto take = [&](LONG n) {
    // Data is stored in even lengths, so an odd count has one pad byte that must be read to stay
    // aligned with the next header.
    const LONG padded = (n + 1) & ~1;
    if (r.used + static_cast<size_t>(padded) > kBufferLimit) {
      CGM_FAIL(r, engine_message::kNoMemory);
      return false;
    }
    if (r.buffer.size() < r.used + static_cast<size_t>(padded)) r.buffer.resize(r.used + static_cast<size_t>(padded));
    if (impBuilderRead(r.b, padded, r.buffer.data() + r.used) != 0) return false;
    // Advances by the unpadded count. After 5 bytes, 6 were read, and the next partition
    // overwrites the pad at offset 5.
    r.used += static_cast<size_t>(n);
    return true;
  };
  // A length of 31 announces the long form, where the real lengths follow in partition words.
  if (length != 31) return take(length);
  for (;;) {
    BYTE part[2] = {};
    if (impBuilderRead(r.b, 2, part) != 0) return false;
    const WORD partition = static_cast<WORD>(part[0] << 8 | part[1]);
    length = partition & 0x7FFF;
    // The top bit of a partition word says another follows and the low 15 bits give the length. An
    // empty partition ends the element whatever its top bit says.
    if (length == 0) return true;
    if (!take(length)) return false;
    // Odd partitions keep their pad byte out of the parameters.
    if ((partition & 0x8000) == 0) return true;
  }
}

// Checks a delimiter's or descriptor's state; false when it fails with 2012.
bool InState(CgmReader& r, std::initializer_list<LONG> allowed) {
  for (LONG s : allowed)
    if (r.s.metafileState == s) return true;
  CGM_FAIL(r, engine_message::kBadTag);
  return false;
}

// One element; false when the loop ends.
bool Element(CgmReader& r, LONG c, LONG id) {
  CgmState& s = r.s;
  // Classes and ids without a case are skipped without error; ReadElement has already consumed
  // their parameters.
  switch (c) {
    case 0:
      switch (id) {
        case 1: if (InState(r, {1})) s.metafileState = 2; break;
        // InState is called for the error it records. The loop ends here in either case.
        case 2: InState(r, {2, 5}); return false;
        case 3: if (InState(r, {2, 5})) s.metafileState = 3; break;
        case 4: if (InState(r, {3})) s.metafileState = 4; break;
        case 5: if (InState(r, {4, 3})) s.metafileState = 5; break;
        default: break;
      }
      break;
    case 1:
      // This break leaves the outer switch with the error recorded, so the function returns false
      // at the end.
      if (id >= 1 && id <= 9 && !InState(r, {2})) break;
      switch (id) {
        case 3: s.vdcType = r.Enum() == 1 ? 1 : 0; break;
        case 4: s.integerPrecision = ReadPrecisionValue(r, s.integerPrecision); break;
        case 5: ReadPrecision(r, s.real); break;
        case 6: s.indexPrecision = ReadPrecisionValue(r, s.indexPrecision); break;
        case 7: s.colorPrecision = ReadPrecisionValue(r, s.colorPrecision); break;
        case 8: s.colorIndexPrecision = ReadPrecisionValue(r, s.colorIndexPrecision); break;
        case 9: s.maxColorIndex = r.Unsigned(s.colorIndexPrecision); break;
        case 10:
          // The range is read with the colour precision in force, so an element changing that
          // precision has to come first.
          for (double& v : s.colorMin) v = static_cast<double>(r.Unsigned(s.colorPrecision));
          for (double& v : s.colorMax) v = static_cast<double>(r.Unsigned(s.colorPrecision));
          break;
        default: break;
      }
      break;
    case 2:
      if (id >= 1 && id <= 3 && !InState(r, {3})) break;
      switch (id) {
        case 1:
          s.scalingMode = r.Enum();
          // The factor is read as a 32-bit floating value whatever real precision the metafile has
          // declared.
          s.metricFactor = r.Real(RealPrecision{0, 9, 23});
          break;
        case 2: s.colorMode = r.Enum(); break;
        case 3: s.widthMode = r.Enum(); break;
        case 6: {
          double e[4];
          for (double& v : e) v = r.Vdc();
          // The corners go through a local array so that a truncated element leaves the previous
          // extent and scale in place.
          if (r.overrun) break;
          std::copy(std::begin(e), std::end(e), s.extent);
          const double dx = e[2] - e[0];
          const double dy = e[3] - e[1];
          // The longer side decides the scale and keeps its sign. A zero extent falls back to a
          // scale of 1 instead of dividing by zero.
          const double span = std::fabs(dx) >= std::fabs(dy) ? dx : dy;
          s.scale = span != 0 ? kSide / span : 1;
          s.absScale = std::fabs(s.scale);
          break;
        }
        case 7: {
          const impCmyk c = r.Direct();
          // Appended to the table, so in an empty table it becomes entry 0. A later COLOUR TABLE
          // starting at 1 leaves it there.
          if (!r.overrun && s.table.size() <= static_cast<size_t>(kMaxColorIndex)) s.table.push_back(c);
          break;
        }
        default: break;
      }
      break;
    case 3:
      if ((id == 1 || id == 2) && !InState(r, {4})) break;
      if (id == 1) s.vdcIntegerPrecision = ReadPrecisionValue(r, s.vdcIntegerPrecision);
      if (id == 2) ReadPrecision(r, s.vdcReal);
      break;
    case 4:
      switch (id) {
        case 1: Path(r, false); break;
        case 7: Path(r, true); break;
        case 8: PolygonSet(r); break;
        case 11: {
          const CgmPoint a = r.Point();
          const CgmPoint b = r.Point();
          if (r.overrun) break;
          ApplyAttributes(r, true, true);
          // The corners may come in any order: the centre is their mean and the sizes are absolute
          // differences.
          Box(r, imp_emit::kRectangle, {(a.x + b.x) / 2, (a.y + b.y) / 2}, std::fabs(b.x - a.x), std::fabs(b.y - a.y));
          break;
        }
        case 12: {
          const CgmPoint centre = r.Point();
          const double radius = r.Vdc() * s.absScale;
          if (r.overrun) break;
          ApplyAttributes(r, true, true);
          Box(r, imp_emit::kEllipse, centre, 2 * radius, 2 * radius);
          break;
        }
        case 17: {
          const CgmPoint centre = r.Point();
          const CgmPoint d1 = r.Point();
          const CgmPoint d2 = r.Point();
          if (r.overrun) break;
          ApplyAttributes(r, true, true);
          Box(r, imp_emit::kEllipse, centre, 2 * Distance(centre, d1), 2 * Distance(centre, d2));
          break;
        }
        case 13: case 14: case 15: case 16: case 18: case 19: Arc(r, id); break;
        case 26: PolyBezier(r); break;
        default: break;
      }
      break;
    case 5:
      switch (id) {
        case 2: s.lineType = static_cast<LONG>(r.Integer(s.indexPrecision)); break;
        case 3: s.lineWidth = r.Vdc() * s.absScale; break;
        case 4: s.lineColor = r.Color(); break;
        case 22: s.interiorStyle = r.Enum(); break;
        case 23: s.fillColor = r.Color(); break;
        case 27: s.edgeType = static_cast<LONG>(r.Integer(s.indexPrecision)); break;
        case 28: s.edgeWidth = r.Vdc() * s.absScale; break;
        case 29: s.edgeColor = r.Color(); break;
        case 30: s.edgeVisible = r.Enum(); break;
        case 34: ColorTable(r); break;
        default: break;
      }
      break;
    default: break;
  }
  // Parameters that ran out are reported here for all elements together, unless an earlier error
  // is already recorded.
  if (r.ok() && r.overrun) CGM_FAIL(r, engine_message::kDataMissing);
  return r.ok();
}

// Sizes the container's first item from the proportions of the extent, not from what was drawn. A
// missing container or an empty one is left alone.
void FitPicture(qxPage* container, const CgmState& s) {
  qxItem* outer = container != nullptr ? container->firstItem : nullptr;
  if (outer == nullptr) return;
  const double w = std::fabs(s.extent[2] - s.extent[0]);
  const double h = std::fabs(s.extent[3] - s.extent[1]);
  RECT box{0, 0, 300, 300};
  if (w >= h && w != 0) {
    // The longer side stays at 300: an extent of 400 by 200 gives a box of 300 by 150. If both
    // sides are zero, the box stays square.
    box.bottom = static_cast<LONG>(300 * h / w);
  } else if (w < h && h != 0) {
    box.right = static_cast<LONG>(300 * w / h);
  }
  objSetItemBounds(outer, &box, outer->boundsFlags & 3, FALSE);
}

}  // namespace

// Returns 0 on success or an error code. The output pointer is cleared first, so it is null after
// a failure.
extern "C" LONG impReadCgm(LONG stream, qxPresentation* presentation, qxPage** out) {
  if (out != nullptr) *out = nullptr;
  LONG length = 0;
  // Away from the start of the stream, the metafile is preceded by its length as four big-endian
  // bytes, which must be positive. At position 0 no length is read and 0 is passed on.
  if (bxGetPos(stream) != 0) {
    BYTE word[4] = {};
    if (bxLread(stream, word, 4) != 4)
      return engSetError(engine_message::kReadFailed, EngWhere(engine_module::kSpcgm, __LINE__));
    length = static_cast<LONG>(static_cast<DWORD>(word[0]) << 24 | word[1] << 16 | word[2] << 8 | word[3]);
    if (length <= 0) return engSetError(engine_message::kBadData, EngWhere(engine_module::kSpcgm, __LINE__));
  }
  impBuilder* builder = nullptr;
  if (LONG failed = impBuilderBegin(&builder, presentation, stream, length)) return failed;
  CgmReader r;
  r.b = builder;
  BYTE first = 0;
  if (impBuilderRead(builder, 1, &first) == 0) {
    // Steps back over the tested byte, since ReadElement needs it as the first half of the opening
    // header. A binary metafile starts with class 0, id 1, whose high byte is 0.
    bxSetPos(stream, -1, 1);
    // Character and clear-text encodings start with a printable byte.
    if (first != 0) CGM_FAIL(r, engine_message::kBadData);
  }
  LONG c = 0;
  LONG id = 0;
  // The order matters: ReadElement loads the buffer that Element decodes. The loop ends on a
  // recorded error, at the end of the data or at the element that ends the metafile.
  while (r.ok() && ReadElement(r, c, id) && Element(r, c, id)) {
  }
  const CgmState state = r.s;
  qxPage* container = nullptr;
  // Reached from every way out of the loop, so the builder is ended after a failure too, and its
  // result is what the caller gets.
  const LONG result = impBuilderEnd(builder, out != nullptr ? &container : nullptr);
  if (result == 0 && container != nullptr) {
    FitPicture(container, state);
    *out = container;
  }
  return result;
}
