/*
 * Turns a shape kind and a frame rectangle into geometry, either straight segments or chains of
 * Bezier control points. The segment builders send their points to gfxMoveTo and gfxLineTo;
 * gfxShapeOutline opens a recording around them with gfxBeginOutline, picks the builder by kind
 * and closes it with gfxEndOutline. In the flips value, bit 1 means left-right and bit 2
 * top-bottom. For polygon kinds, flips travel through one static Mirror record that
 * gfxPolygonShape sets and restores, so these calls share process-wide state.
 */
#include "render/shapes.h"

#include <platform/core.h>
#include <platform/modules.h>
#include <platform/resources.h>
#include <qndul50/fixed.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/bezier.h"
#include "render/draw_state.h"
#include "render/pen_state.h"

namespace {

struct Mirror {
  RECT frame{};
  LONG flips = 0;
  bool on = false;
};

Mirror& mirror() {
  static Mirror m;
  return m;
}

constexpr LONG kMillion = 1000000;

}  // namespace

gfxShapeSettings& gfxShapes() {
  static gfxShapeSettings settings;
  return settings;
}

// The gaps 7 to 10, 14 to 20, 32, 34 and 48 to 59 are rejected. Kinds 1 and 33 pass and get the
// plain rectangle from PolygonPoints.
BOOL objIsShapeKind(LONG kind) {
  return (kind >= 1 && kind <= 6) || (kind >= 11 && kind <= 13) || (kind >= 21 && kind <= 31) || kind == 33 ||
         (kind >= 35 && kind <= 47) || kind == 60;
}

// Angles are degrees clockwise from the top. The radius comes from the longer side and the other
// axis is scaled down from it, which keeps rounding small. In a frame (0, 0, 200, 100), angle 0
// gives (100, 0) and angle 90 gives (200, 50).
POINT gfxEllipsePoint(const RECT& f, LONG a) {
  const LONG w = f.right - f.left;
  const LONG h = f.bottom - f.top;
  if (w > h) {
    const LONG r = w / 2;
    return {f.left + r + MulDiv(bxSIN(a), r, kMillion), f.top + h / 2 + MulDiv(MulDiv(bxCOS(a), -r, kMillion), h, w)};
  }
  const LONG r = h / 2;
  const LONG dx = MulDiv(bxSIN(a), r, kMillion);
  return {f.left + w / 2 + (h != 0 ? MulDiv(dx, w, h) : dx), f.top + r + MulDiv(bxCOS(a), -r, kMillion)};
}

void gfxPolygonOutline(const RECT& frame, LONG sides, LONG start) {
  if (sides <= 0) return;
  const POINT first = gfxEllipsePoint(frame, start);
  gfxMoveTo(first.x, first.y);
  for (LONG i = 1; i < sides; ++i) {
    // Each angle is computed afresh from the start, so rounding doesn't add up: with 7 sides the
    // first two offsets are 51 and 103 degrees.
    const POINT p = gfxEllipsePoint(frame, start + MulDiv(360, i, sides));
    gfxLineTo(p.x, p.y);
  }
  gfxLineTo(first.x, first.y);
}

void gfxStarOutline(const RECT& frame, LONG points, LONG start, LONG innerPercent) {
  const LONG w = frame.right - frame.left;
  const LONG h = frame.bottom - frame.top;
  if (points <= 0 || w <= 0 || h <= 0) return;
  // The percentage is how far the inner vertices are pulled in: at 30, a 100 by 100 frame is inset
  // by 15 on each side, leaving a 70 by 70 inner box. A higher value gives a thinner star.
  const LONG sx = MulDiv(w / 2, innerPercent, 100);
  const LONG sy = MulDiv(h / 2, innerPercent, 100);
  const RECT inner{frame.left + sx, frame.top + sy, frame.right - sx, frame.bottom - sy};
  // Star points take the radius from the height and scale x by width over height.
  auto at = [](const RECT& f, LONG a) {
    const LONG fw = f.right - f.left;
    const LONG fh = f.bottom - f.top;
    const LONG r = fh / 2;
    const LONG dx = MulDiv(bxSIN(a), r, kMillion);
    return POINT{f.left + fw / 2 + (fh != 0 ? MulDiv(dx, fw, fh) : dx), f.top + r + MulDiv(bxCOS(a), -r, kMillion)};
  };
  const POINT first = at(frame, start);
  gfxMoveTo(first.x, first.y);
  for (LONG i = 1; i < 2 * points; ++i) {
    const POINT p = at((i & 1) != 0 ? inner : frame, start + MulDiv(360, i, 2 * points));
    gfxLineTo(p.x, p.y);
  }
  gfxLineTo(first.x, first.y);
  qxShapeOutline* outline = gfxCurrentOutline();
  // The star's points bypass gfxMirrorLineTo, so its flips are applied to the recorded outline,
  // once its bounds have been worked out.
  if (!mirror().on || outline == nullptr || gfxRecordingMode() == kRecordOff) return;
  gfxShapeBounds(outline, FALSE);
  if ((mirror().flips & 1) != 0) gfxFlipOutlineH(outline);
  if ((mirror().flips & 2) != 0) gfxFlipOutlineV(outline);
}

void gfxArcPoints(const RECT& frame, LONG start, LONG end, BOOL moveFirst, POINT* first) {
  const POINT p0 = gfxEllipsePoint(frame, start);
  if (first != nullptr) *first = p0;
  if (moveFirst) {
    gfxMoveTo(p0.x, p0.y);
  } else {
    gfxLineTo(p0.x, p0.y);
  }
  // One segment per degree, and at least one. end may lie below start: 360 to 270 takes 90 steps
  // of -1 degree.
  const LONG steps = std::max<LONG>(1, std::abs(end - start));
  for (LONG i = 1; i <= steps; ++i) {
    const POINT p = gfxEllipsePoint(frame, start + MulDiv(end - start, i, steps));
    gfxLineTo(p.x, p.y);
  }
}

// c is the side of the box around each corner's ellipse, so the corner radius is c / 2. The arcs
// run anticlockwise from the top of the upper left corner, and each gfxArcPoints call without a
// move also draws the straight edge from the previous arc.
void gfxRoundedOutline(const RECT& f, LONG c) {
  POINT first{};
  gfxArcPoints({f.left, f.top, f.left + c, f.top + c}, 360, 270, TRUE, &first);
  gfxArcPoints({f.left, f.bottom - c, f.left + c, f.bottom}, 270, 180, FALSE, nullptr);
  gfxArcPoints({f.right - c, f.bottom - c, f.right, f.bottom}, 180, 90, FALSE, nullptr);
  gfxArcPoints({f.right - c, f.top, f.right, f.top + c}, 90, 0, FALSE, nullptr);
  gfxLineTo(first.x, first.y);
}

void gfxPieOutline(const RECT& frame, LONG flips) {
  RECT f = frame;
  // A reversed frame is put in order and its flip bit toggled, so the pie still faces the way the
  // frame implied.
  if (f.left > f.right) {
    std::swap(f.left, f.right);
    flips ^= 1;
  }
  if (f.top > f.bottom) {
    std::swap(f.top, f.bottom);
    flips ^= 2;
  }
  const LONG w = f.right - f.left;
  const LONG h = f.bottom - f.top;
  const bool flipH = (flips & 1) != 0;
  const bool flipV = (flips & 2) != 0;
  // The ellipse is twice the frame's size and centred on a frame corner, so one quarter of it
  // fills the frame. Without flips, frame (0, 0, 100, 50) gives ellipse (-100, 0, 100, 100): the
  // arc runs from (0, 0) to (100, 50), then lines go to the centre (0, 50) and back.
  const RECT ellipse{flipH ? f.left : f.left - w, flipV ? f.top - h : f.top, flipH ? f.right + w : f.right,
                     flipV ? f.bottom : f.bottom + h};
  LONG start = 0;
  if (flipH && flipV) {
    start = 180;
  } else if (flipH) {
    start = -90;
  } else if (flipV) {
    start = 90;
  }
  POINT first{};
  gfxArcPoints(ellipse, start, start + 90, TRUE, &first);
  gfxLineTo(flipH ? f.right : f.left, flipV ? f.top : f.bottom);
  gfxLineTo(first.x, first.y);
}

// Reflects within the frame: with left 10 and right 110, x = 30 becomes 90. gfxMirrorLineTo must
// keep the same rule or a path would come apart.
void gfxMirrorMoveTo(LONG x, LONG y) {
  const Mirror& m = mirror();
  if (m.on && (m.flips & 1) != 0) x = m.frame.left + m.frame.right - x;
  if (m.on && (m.flips & 2) != 0) y = m.frame.top + m.frame.bottom - y;
  gfxMoveTo(x, y);
}

void gfxMirrorLineTo(LONG x, LONG y) {
  const Mirror& m = mirror();
  if (m.on && (m.flips & 1) != 0) x = m.frame.left + m.frame.right - x;
  if (m.on && (m.flips & 2) != 0) y = m.frame.top + m.frame.bottom - y;
  gfxLineTo(x, y);
}

namespace {

void Path(std::initializer_list<POINT> points) {
  bool first = true;
  for (const POINT& p : points) {
    if (first) {
      gfxMirrorMoveTo(p.x, p.y);
    } else {
      gfxMirrorLineTo(p.x, p.y);
    }
    first = false;
  }
}

void PolygonPoints(const RECT& f, LONG kind) {
  const LONG L = f.left, T = f.top, R = f.right, B = f.bottom;
  const LONG W = R - L, H = B - T;
  if (kind >= 44 && kind <= 47 && (W == 0 || H == 0)) return;
  switch (kind) {
    case 21: {
      const LONG e = H >> 2, g = L + (W >> 1);
      Path({{L, T + e}, {L, B - e}, {g, B - e}, {g, B}, {R, T + (H >> 1)}, {g, T}, {g, T + e}, {L, T + e}});
      return;
    }
    case 22: {
      const LONG e = L + (W >> 2), f2 = R - (W >> 2), g = T + (H >> 1);
      Path({{e, T}, {f2, T}, {f2, g}, {R, g}, {L + (W >> 1), B}, {L, g}, {e, g}, {e, T}});
      return;
    }
    case 23: {
      // Multiplying before dividing loses less: for W = 9, 2 * W / 5 is 3, whereas 2 * (W / 5)
      // would be 2.
      const LONG e = B - H / 5, f2 = 2 * W / 5, g = 2 * H / 5;
      Path({{L, T}, {L, e}, {R - f2, e}, {R - f2, B}, {R, B - g}, {R - f2, B - 2 * g}, {R - f2, e - g},
            {L + f2, e - g}, {L + f2, T}, {L, T}});
      return;
    }
    case 24: {
      const LONG e = W / 5, f2 = L + 2 * e, g = H / 5;
      Path({{f2, T}, {L, T + 2 * g}, {f2, B - g}, {L + e, B}, {R, B}, {R, T + g}, {R - e, T + 2 * g}, {f2, T}});
      return;
    }
    case 25: Path({{L, T}, {L + (W >> 1), T + (H >> 1)}, {L, B}, {R, T + (H >> 1)}, {L, T}}); return;
    case 26: Path({{L, T}, {L, B}, {R, B}, {L, T}}); return;
    case 27: {
      const LONG e = W >> 2;
      Path({{L + e, T}, {L, B}, {R - e, B}, {R, T}, {L + e, T}});
      return;
    }
    case 28:
      // Points on a grid of 11 by 9 parts; 11 * W / 11 lands exactly on the right edge. Kind 29 is
      // this figure with the two axes exchanged.
      Path({{L, T}, {L + 3 * W / 11, T + 6 * H / 9}, {L + 8 * W / 11, T + 7 * H / 9}, {L + 8 * W / 11, T + 9 * H / 9},
            {L + 11 * W / 11, T + 6 * H / 9}, {L + 8 * W / 11, T + 3 * H / 9}, {L + 8 * W / 11, T + 5 * H / 9},
            {L + 5 * W / 11, T + 4 * H / 9}, {L + 4 * W / 11, T}, {L, T}});
      return;
    case 29:
      Path({{L, T}, {L + 6 * W / 9, T + 3 * H / 11}, {L + 7 * W / 9, T + 8 * H / 11}, {L + 9 * W / 9, T + 8 * H / 11},
            {L + 6 * W / 9, T + 11 * H / 11}, {L + 3 * W / 9, T + 8 * H / 11}, {L + 5 * W / 9, T + 8 * H / 11},
            {L + 4 * W / 9, T + 5 * H / 11}, {L, T + 4 * H / 11}, {L, T}});
      return;
    case 44: {
      const LONG c = L + W / 2, f2 = H / 2;
      Path({{c, T}, {R, T + f2}, {c, B}, {L, T + f2}, {c, T}});
      return;
    }
    case 45: {
      const LONG d = W / 3, f2 = H / 2;
      Path({{L, B}, {L, T}, {R - d, T}, {R, T + f2}, {R - d, B}, {L, B}});
      return;
    }
    case 46: {
      const LONG d = W / 3;
      Path({{L, B}, {L + d, T}, {R - d, T}, {R, B}, {L, B}});
      return;
    }
    case 47: Path({{L, B}, {L + W / 2, T}, {R, B}, {L, B}}); return;
    // Kinds 11 and 13 read gfxShapes(), so its settings must be in place before the shape is
    // built.
    case 11: gfxPolygonOutline(f, gfxShapes().sides, 0); return;
    case 13: gfxStarOutline(f, gfxShapes().starPoints, 0, gfxShapes().innerPercent); return;
    default: Path({{L, T}, {L, B}, {R, B}, {R, T}, {L, T}}); return;
  }
}

}  // namespace

// Returns 34 points, the start plus three for each of 11 segments. Repeated points put a segment's
// controls on its ends, which makes it straight. A (0, 0, 120, 120) frame gives E = 100 and r =
// 25, with the tail running from (25, 120) to the body's lower edge between x = 37 and 49.
std::vector<POINT> gfxBalloonChain(const RECT& f) {
  const LONG L = f.left, T = f.top, R = f.right, B = f.bottom;
  const LONG E = T + MulDiv(B - T, 5, 6);
  const LONG r = std::min(E - T, R - L) / 4;
  const auto k = static_cast<LONG>(r * 0.55228475);
  const LONG s = L + r + r / 2;
  const LONG t = L + r + 2 * (r / 2);
  return {{L + r, B},     {L + r, B},     {s, E},         {s, E},         {s, E},         {L + r, E},
          {L + r, E},     {L + r - k, E}, {L, E - r + k}, {L, E - r},     {L, E - r},     {L, T + r},
          {L, T + r},     {L, T + r - k}, {L + r - k, T}, {L + r, T},     {L + r, T},     {R - r, T},
          {R - r, T},     {R - r + k, T}, {R, T + r - k}, {R, T + r},     {R, T + r},     {R, E - r},
          {R, E - r},     {R, E - r + k}, {R - r + k, E}, {R - r, E},     {R - r, E},     {t, E},
          {t, E},         {t, E},         {L + r, B},     {L + r, B}};
}

// Builds a closed polygon that the caller frees. Type 1 has a head at the end and type 3 at both
// ends; type 2 becomes type 1 with the ends swapped by toggling both flip bits. Null comes back
// when the frame has neither width nor height, or when no outline can be begun.
qxShapeOutline* gfxLineOutline(const RECT& frame, LONG flips, LONG arrowType, LONG headLength, LONG headWidth,
                               LONG notch, LONG penWidth) {
  if (frame.right == frame.left && frame.bottom == frame.top) return nullptr;
  if (headLength == 0) headLength = 1;
  if (notch == 0) notch = 1;
  if (arrowType == 2) {
    arrowType = 1;
    flips ^= 3;
  }
  const bool flipH = (flips & 1) != 0, flipV = (flips & 2) != 0;
  const double sx = flipH ? frame.right - 1 : frame.left, sy = flipV ? frame.bottom - 1 : frame.top;
  const double ex = flipH ? frame.left : frame.right - 1, ey = flipV ? frame.top : frame.bottom - 1;
  double length = std::hypot(ex - sx, ey - sy);
  // A one-pixel frame has equal ends; 0.5 avoids dividing by zero below.
  if (length == 0) length = 0.5;
  const double ux = (ex - sx) / length, uy = (ey - sy) / length;
  const double nx = -uy, ny = ux;
  // Each side of the shaft lies half the pen away from the line.
  const double half = penWidth > 0 ? penWidth / 2.0 : 0;
  const bool startHead = arrowType == 3, endHead = arrowType == 1 || arrowType == 3;
  // The shaft meets the head nearer the tip than the barbs: length 10 and notch 3 join at 7 from
  // the tip, with the barbs at 10.
  const double joinStart = startHead ? headLength - notch : 0, joinEnd = endHead ? headLength - notch : 0;
  auto at = [&](double along, double across, bool fromEnd) {
    const double bx = fromEnd ? ex - ux * along : sx + ux * along;
    const double by = fromEnd ? ey - uy * along : sy + uy * along;
    return POINT{static_cast<LONG>(bx + nx * across), static_cast<LONG>(by + ny * across)};
  };
  qxShapeOutline* outline = gfxBeginOutline(11);
  if (outline == nullptr) return nullptr;
  const POINT first = at(joinStart, half, false);
  // The points go round once, along one side and back along the other. Two heads give the longest
  // list: five points for the closed shaft and three for each head, 11 in all.
  std::vector<POINT> points{first};
  if (startHead) {
    points.insert(points.end(), {at(headLength, headWidth / 2.0, false), at(0, 0, false), at(headLength, -headWidth / 2.0, false)});
  }
  points.push_back(at(joinStart, -half, false));
  points.push_back(at(joinEnd, -half, true));
  if (endHead) {
    points.insert(points.end(), {at(headLength, -headWidth / 2.0, true), at(0, 0, true), at(headLength, headWidth / 2.0, true)});
  }
  points.push_back(at(joinEnd, half, true));
  points.push_back(first);
  const LONG mode = gfxSetRecordingMode(kRecordEvery);
  for (const POINT& p : points) gfxRecordPoint(p.x, p.y, nullptr);
  gfxSetRecordingMode(mode);
  gfxEndOutline();
  return outline;
}

namespace {

// Read byte by byte, so the data needs no alignment. The top byte is widened to DWORD first to
// keep the shift out of the sign bit.
LONG Long(const BYTE* at) { return static_cast<LONG>(at[0] | at[1] << 8 | at[2] << 16 | static_cast<DWORD>(at[3]) << 24); }

// A template: reference width and height, then 3n + 1 control points, 32-bit little-endian.
std::vector<POINT> TemplateChain(LONG kind, const RECT& frame) {
  const HMODULE self = platform::ModuleForAddress(reinterpret_cast<const void*>(&gfxSpecialShapeChain));
  const HRSRC found = FindResourceA(self, MAKEINTRESOURCEA(kShapeTemplateBase + kind), RT_RCDATA);
  const DWORD size = found != 0 ? SizeofResource(self, found) : 0;
  const auto* data = static_cast<const BYTE*>(found != 0 ? LockResource(LoadResource(self, found)) : nullptr);
  // The smallest template has two sizes and four points, 8 + 32 bytes. With the later test on the
  // count, a 64-byte resource passes with 7 points, while a 48-byte one with 5 is refused.
  if (data == nullptr || size < 8 + 4 * 8 || (size - 8) % 8 != 0) return {};
  const LONG refW = Long(data), refH = Long(data + 4);
  const DWORD count = (size - 8) / 8;
  if (refW <= 0 || refH <= 0 || count % 3 != 1) return {};
  const LONG w = frame.right - frame.left, h = frame.bottom - frame.top;
  std::vector<POINT> chain(count);
  for (DWORD i = 0; i < count; ++i) {
    const BYTE* p = data + 8 + 8 * i;
    chain[i] = {frame.left + MulDiv(Long(p), w, refW), frame.top + MulDiv(Long(p + 4), h, refH)};
  }
  return chain;
}

}  // namespace

// The chain is empty for other kinds and for a missing or malformed template, and the functions
// that draw it then do nothing. Flips reflect the finished chain within the frame.
std::vector<POINT> gfxSpecialShapeChain(LONG kind, const RECT& frame, LONG flips) {
  std::vector<POINT> chain;
  if (kind == 30) chain = gfxBalloonChain(frame);
  else if (kind >= 35 && kind <= 43) chain = TemplateChain(kind, frame);
  for (POINT& p : chain) {
    if ((flips & 1) != 0) p.x = frame.left + frame.right - p.x;
    if ((flips & 2) != 0) p.y = frame.top + frame.bottom - p.y;
  }
  return chain;
}

void gfxFrameSpecialShape(LONG kind, const RECT& frame, LONG flips) {
  const std::vector<POINT> chain = gfxSpecialShapeChain(kind, frame, flips);
  if (chain.empty()) return;
  gfxDrawBezierShape(kBezierChain, kBezierFrame, chain.data(), frame, static_cast<LONG>(chain.size()), 0, nullptr);
}

void gfxFillSpecialShape(LONG kind, const RECT& frame, LONG flips) {
  const std::vector<POINT> chain = gfxSpecialShapeChain(kind, frame, flips);
  if (chain.empty()) return;
  gfxPenState state{};
  if (gfxState().dc != 0) gfxSetPenState(gfxState().dc, gfxState().lineMode, &state, kWantBrush | kSelectBrush);
  gfxDrawBezierShape(kBezierChain, kBezierFill, chain.data(), frame, static_cast<LONG>(chain.size()), 0, nullptr);
  gfxEndPenState(&state);
}

void gfxPolygonShape(const RECT& frame, LONG kind, LONG flips) {
  Mirror& m = mirror();
  // The old record is put back afterwards, so an enclosing call keeps its own mirroring.
  const Mirror saved = m;
  m = {frame, flips, true};
  PolygonPoints(frame, kind);
  m = saved;
}

// The caller owns the returned outline. A given outline is copied and mapped whatever the kind,
// except for kind 60, whose points are Bezier control points and are drawn as a curve into a new
// recording.
qxShapeOutline* gfxShapeOutline(const RECT& frame, LONG kind, const qxShapeOutline* given, LONG flips) {
  if (given != nullptr && kind != 60) {
    qxShapeOutline* copy = gfxCopyOutline(given);
    if (copy == nullptr) return nullptr;
    gfxMapOutlineBetween(copy, given->bounds, frame);
    if ((flips & 1) != 0) gfxFlipOutlineH(copy);
    if ((flips & 2) != 0) gfxFlipOutlineV(copy);
    return copy;
  }
  qxShapeOutline* outline = gfxBeginOutline(1);
  if (outline == nullptr) return nullptr;
  const LONG w = frame.right - frame.left;
  const LONG h = frame.bottom - frame.top;
  switch (kind) {
    case 2: gfxPolygonOutline(frame, 90, 0); break;
    case 3:
      // A single flip, either way, gives the rising diagonal; both together bring back the falling
      // one.
      if (flips == 1 || flips == 2) {
        gfxMoveTo(frame.left, frame.bottom);
        gfxLineTo(frame.right, frame.top);
      } else {
        gfxMoveTo(frame.left, frame.top);
        gfxLineTo(frame.right, frame.bottom);
      }
      break;
    case 4: gfxRoundedOutline(frame, std::min(w, h) / 4); break;
    case 31: gfxRoundedOutline(frame, std::min(w, h)); break;
    case 12: gfxPieOutline(frame, flips); break;
    case 30:
    case 35:
    case 36:
    case 37:
    case 38:
    case 39:
    case 40:
    case 41:
    case 42:
    case 43: gfxFrameSpecialShape(kind, frame, flips); break;
    case 60:
      if (qxShapeOutline* copy = gfxCopyOutline(given)) {
        // Mapping and flipping act on the control points before the curve is drawn. The copy is
        // temporary; the recorded outline is what gets returned.
        gfxMapOutlineBetween(copy, given->bounds, frame);
        if ((flips & 1) != 0) gfxFlipOutlineH(copy);
        if ((flips & 2) != 0) gfxFlipOutlineV(copy);
        const LONG mode = gfxSetRecordingMode(kRecordBezier);
        gfxDrawBezierShape(kBezierChain, kBezierFrame, copy->points, frame, copy->count, 0, nullptr);
        gfxSetRecordingMode(mode);
        gfxFreeOutline(copy);
      }
      break;
    default: gfxPolygonShape(frame, kind, flips); break;
  }
  gfxEndOutline();
  return outline;
}
