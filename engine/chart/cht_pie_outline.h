// The outline of a pie slice in cubic Bézier pieces of at most a quarter
// turn, shared by the 2D and 3D pies; angles in tenths of a degree.
#pragma once

#include <platform/core.h>

#include <qndul50/fixed.h>

#include <algorithm>

#include "chart/chart.h"

namespace cht_pie {

constexpr double kArcControl = 0.55228475;  // a quarter circle's Bézier control length
constexpr LONG kQuarter = 900;

inline LONG SinOf(LONG tenths) { return chtSin(((tenths / 10) % 360 + 360) % 360); }
inline LONG CosOf(LONG tenths) { return chtCos(((tenths / 10) % 360 + 360) % 360); }

struct Ellipse {
  POINT centre;
  LONG rx, ry;
  POINT At(LONG tenths) const {
    return {centre.x + bxFixMul(rx, CosOf(tenths)), centre.y + bxFixMul(ry, SinOf(tenths))};
  }
  LONG ControlX(LONG piece) const { return MulDiv(static_cast<LONG>(rx * kArcControl), piece, kQuarter); }
  LONG ControlY(LONG piece) const { return MulDiv(static_cast<LONG>(ry * kArcControl), piece, kQuarter); }
};

// Writes the points of a slice outline through `add(i, POINT)`.
template <class Add>
class Outline {
 public:
  explicit Outline(Add add) : add_(add) {}
  void Point(POINT p) { add_(written_++, p); }
  void Edge(POINT from, POINT to) {
    Point(from);
    Point(to);
    Point(to);
  }
  // The arc from a0 to a1 in quarters, the last piece the remainder, walked
  // forwards, or backwards from a1 when `back`.
  void Arc(const Ellipse& e, LONG a0, LONG a1, bool back) {
    const LONG sign = back ? -1 : 1;
    for (LONG b0 = back ? a1 : a0, left = a1 - a0; left > 0;) {
      const LONG piece = std::min(left, kQuarter);
      const LONG b1 = b0 + sign * piece;
      const LONG lx = e.ControlX(piece), ly = e.ControlY(piece);
      const POINT p0 = e.At(b0), p1 = e.At(b1);
      Point({p0.x - sign * bxFixMul(lx, SinOf(b0)), p0.y + sign * bxFixMul(ly, CosOf(b0))});
      Point({p1.x + sign * bxFixMul(lx, SinOf(b1)), p1.y - sign * bxFixMul(ly, CosOf(b1))});
      Point(p1);
      left -= piece;
      b0 = b1;
    }
  }
  // The whole slice from a0 to a1 between the two ellipses.
  void Slice(const Ellipse& outer, const Ellipse& inner, LONG a0, LONG a1) {
    Point(inner.At(a0));
    Edge(inner.At(a0), outer.At(a0));
    Arc(outer, a0, a1, false);
    Edge(outer.At(a1), inner.At(a1));
    if (inner.rx != 0 || inner.ry != 0) Arc(inner, a0, a1, true);
  }
  LONG Written() const { return written_; }

 private:
  Add add_;
  LONG written_ = 0;
};

// Room for a slice of `sweep` tenths, doubled with a hole.
inline LONG SliceRoom(LONG sweep, bool hole) { return (10 + 3 * ((sweep - 1) / kQuarter)) * (hole ? 2 : 1); }

}  // namespace cht_pie
