/*
 * Shapes the pieces of a freeform outline from the mouse point and writes them as points into one
 * outline array shared by the segments. Track reads the segment's start at points[index], for arcs
 * and splines also the point before it, and keeps the resulting shape in the segment and its
 * fields. GeneratePoints then rebuilds the points from that shape, from index + 1 on, so it has to
 * run again when an earlier point moves. The outline is reached through At and Put, which check
 * the index against the span.
 */
#include "tools/polygon_segments.h"

#include <cmath>
#include <cstdlib>

#include "geometry/polygon_drawing.h"
#include "tools/tool.h"
#include "tools/tool_fields.h"

namespace {

constexpr double kPi = 3.1415927;
constexpr double kHalfPi = 1.5707964;
constexpr double kTwoPi = 6.2831855;
constexpr double kArcStep = 0.2094395;  // 12 degrees
constexpr double kTangentWeight = 0.6;
constexpr double kSmallest = 0.00001;
constexpr int kMostSectionPoints = 200;

double Degrees(double radians) { return radians * 180.0 / kPi; }
double Radians(double degrees) { return degrees * kPi / 180.0; }

// Writes p at points[index] when it fits; whether it did.
bool Put(std::span<OutlinePoint> points, int index, double x, double y) {
  if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return false;
  points[static_cast<std::size_t>(index)] = OutlinePoint{static_cast<float>(x), static_cast<float>(y)};
  return true;
}

// An index outside the span reads as the point (0, 0) instead of failing.
OutlinePoint At(std::span<OutlinePoint> points, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= points.size()) return OutlinePoint{};
  return points[static_cast<std::size_t>(index)];
}

struct Tangent {
  double x, y;
};

// Keeps the sign and lifts the size to at least 0.00001, with 0 becoming positive, so a vertical
// tangent still has an x part and atan2 is not given two zeros.
double NonZero(double v) {
  if (std::fabs(v) >= kSmallest) return v;
  return v < 0 ? -kSmallest : kSmallest;
}

}  // namespace

// LineSegment

int LineSegment::GeneratePoints(std::span<OutlinePoint> points, int index) {
  const OutlinePoint p = At(points, index);
  const double a = Radians(angle);
  return Put(points, index + 1, p.x + length * std::cos(a), p.y + length * std::sin(a)) ? 1 : 0;
}

void LineSegment::Track(Tool& tool, std::span<OutlinePoint> points, int index, OutlinePoint mouse) {
  const OutlinePoint p = At(points, index);
  float l = 0, a = 0;
  PolarFromPoints(p.x, p.y, mouse.x, mouse.y, &l, &a);
  length = l;
  angle = Degrees(a);
  tool.SetFieldFloat(tool_field::kSegmentAngle, static_cast<float>(angle));
  tool.SetFieldFloat(tool_field::kSegmentLength, static_cast<float>(length));
}

// ArcSegment

void ArcSegment::Track(Tool& tool, std::span<OutlinePoint> points, int index, OutlinePoint mouse) {
  const OutlinePoint p = At(points, index);
  // The direction in which the outline arrives at the start point. The first segment has no point
  // before it and leaves along angle 0.
  double a0 = 0;
  if (index > 0) {
    const OutlinePoint before = At(points, index - 1);
    float l = 0, a = 0;
    PolarFromPoints(before.x, before.y, p.x, p.y, &l, &a);
    a0 = a;
  }
  float d = 0, am = 0;
  PolarFromPoints(p.x, p.y, mouse.x, mouse.y, &d, &am);
  // phi is the angle between the arriving direction and the chord to the mouse. A circle touching
  // that direction has a chord of 2 r sin(phi), so a chord of 10 at 30 degrees gives a radius of
  // 10, and at -30 degrees a radius of -10.
  double phi = am - a0;
  double r = phi == 0 ? d : d / std::sin(phi) / 2;
  // The radius carries the side, so phi is made positive. Adding a full turn covers differences
  // across the zero direction: -330 degrees becomes 30.
  if (r < 0) phi = -phi;
  if (phi < 0) phi += kTwoPi;
  // The first movement decides the side the arc turns to.
  if (arcAngle < 0 || (arcAngle == 0 && phi > kHalfPi)) phi -= kPi;
  radius = r;
  // The arc spans twice the angle between tangent and chord: 30 degrees gives 60. On the other way
  // round it is 60 - 360 = -300 on the same circle, and the negative value keeps later calls on
  // that way.
  arcAngle = phi * 360.0 / kPi;
  tool.SetFieldFloat(tool_field::kSegmentAngle, static_cast<float>(arcAngle));
  tool.SetFieldFloat(tool_field::kSegmentLength, static_cast<float>(radius));
}

int ArcSegment::GeneratePoints(std::span<OutlinePoint> points, int index) {
  const OutlinePoint p = At(points, index);
  double a0 = 0;
  if (index > 0) {
    const OutlinePoint before = At(points, index - 1);
    float l = 0, a = 0;
    PolarFromPoints(before.x, before.y, p.x, p.y, &l, &a);
    a0 = a;
  }
  double theta = Radians(arcAngle);
  if (radius < 0) theta = -theta;
  // The centre lies at right angles to the arriving direction, on the side given by the radius'
  // sign; this makes the arc leave without a corner.
  const double cx = p.x - radius * std::sin(a0), cy = p.y + radius * std::cos(a0);
  const double step = theta < 0 ? -kArcStep : kArcStep;
  // The step has theta's sign, so the quotient is not negative. An arc of 30 degrees gives m = 3:
  // points at 12 and 24 degrees from the loop, then the end at 30.
  const int m = static_cast<int>(theta / step) + 1;
  int written = 0;
  for (int k = 1; k < m; ++k) {
    if (!Put(points, index + k, cx + radius * std::sin(a0 + k * step), cy - radius * std::cos(a0 + k * step))) return written;
    ++written;
  }
  if (!Put(points, index + m, cx + radius * std::sin(a0 + theta), cy - radius * std::cos(a0 + theta))) return written;
  return m;
}

// SplineSegment

void SplineSegment::Track(Tool& tool, std::span<OutlinePoint> points, int index, OutlinePoint mouse) {
  if (straight && index == 0) firstSection = 2;
  // The first call lays out the control points. At index 0 they are start and mouse; further on,
  // the outline's previous point goes in front, so that the curve can leave in its direction, and
  // the mouse is control point 2.
  if (count == 0) {
    const OutlinePoint p = At(points, index);
    count = index == 0 ? 1 : 2;
    control[static_cast<std::size_t>(count)] = mouse;
    control[static_cast<std::size_t>(count - 1)] = p;
    if (index != 0) control[0] = At(points, index - 1);
    startIndex = index;
    startPosition = p;
  } else {
    control[static_cast<std::size_t>(count)] = mouse;
    // The outline before the spline moved it (the whole drawing was moved).
    const OutlinePoint p = At(points, startIndex);
    if (!(p == startPosition)) {
      const float dx = p.x - startPosition.x, dy = p.y - startPosition.y;
      for (int i = 0; i <= count; ++i) {
        control[static_cast<std::size_t>(i)].x += dx;
        control[static_cast<std::size_t>(i)].y += dy;
      }
      // Remembering the new start makes one move of the outline shift the control points once.
      startPosition = p;
    }
  }
  const OutlinePoint& last = control[static_cast<std::size_t>(count)];
  const OutlinePoint& before = control[static_cast<std::size_t>(count - 1)];
  // The end tangent needs a point beyond the last one: from (6, 1) and (10, 4) it is (14, 7).
  // EndSegment's limit on count keeps this slot inside the array.
  control[static_cast<std::size_t>(count + 1)] = OutlinePoint{2 * last.x - before.x, 2 * last.y - before.y};
  if (straight) LineSegment::Track(tool, points, index, mouse);
}

int SplineSegment::GeneratePoints(std::span<OutlinePoint> points, int index) {
  if (straight) return LineSegment::GeneratePoints(points, index);
  int total = 0;
  // Section i ends at control point i-1 and needs point i for its end tangent. With count 4 and
  // one extra section, 3 to 5 run from control point 1 to 4.
  for (int i = firstSection; i <= count + extraSections && i < kSplineControlCapacity; ++i) {
    const int written = GenerateSection(points, index + total, i);
    total += written;
    if (index + total + 1 >= static_cast<int>(points.size())) break;
  }
  // The shortening asked for by RemoveLast holds for one call.
  extraSections = 1;
  return total;
}

// A cubic Hermite curve between two control points, whose coordinates are first cut to whole
// numbers.
int SplineSegment::GenerateSection(std::span<OutlinePoint> points, int index, int i) const {
  const auto cp = [&](int n) { return control[static_cast<std::size_t>(n < 0 ? 0 : n)]; };
  const OutlinePoint a{std::trunc(cp(i - 2).x), std::trunc(cp(i - 2).y)};
  const OutlinePoint b{std::trunc(cp(i - 1).x), std::trunc(cp(i - 1).y)};
  float len = 0, ang = 0;
  PolarFromScreenPoints(static_cast<std::int32_t>(a.x), static_cast<std::int32_t>(a.y), static_cast<std::int32_t>(b.x),
                        static_cast<std::int32_t>(b.y), &len, &ang);
  // A section with no control point before it starts along its own chord. The others use the chord
  // between the neighbours on both sides, as the previous section's end does, which keeps the
  // joint smooth.
  Tangent t0 = i < 3 ? Tangent{kTangentWeight * len * std::cos(ang), kTangentWeight * len * std::sin(ang)}
                     : Tangent{kTangentWeight * (b.x - cp(i - 3).x), kTangentWeight * (b.y - cp(i - 3).y)};
  Tangent t1{kTangentWeight * (cp(i).x - a.x), kTangentWeight * (cp(i).y - a.y)};
  t0.x = NonZero(t0.x);
  t1.x = NonZero(t1.x);
  double turn = std::fabs(std::atan2(t1.y, t1.x) - std::atan2(t0.y, t0.x));
  if (turn > kPi) turn = kTwoPi - turn;
  turn += 1;
  // Longer and more sharply turning sections get more points. A length of 100 without a turn gives
  // u = 0.2, then 8, then c = 12, so 11 points. At length 0 c is still 7, so c - 1 can divide.
  const double u = std::fabs(len) * turn / 500;
  int c = static_cast<int>(15 * u + 5);
  c = static_cast<int>(1.5 * c);
  if (c > kMostSectionPoints) c = kMostSectionPoints;
  int written = 0;
  // j starts at 1 because the start point is already in the outline; at j = c - 1 the weights
  // leave exactly b.
  for (int j = 1; j < c; ++j) {
    const double t = static_cast<double>(j) / (c - 1);
    const double t2 = t * t, t3 = t2 * t;
    const double h00 = 2 * t3 - 3 * t2 + 1, h01 = -2 * t3 + 3 * t2, h10 = t3 - 2 * t2 + t, h11 = t3 - t2;
    if (!Put(points, index + j, a.x * h00 + b.x * h01 + t0.x * h10 + t1.x * h11,
             a.y * h00 + b.y * h01 + t0.y * h10 + t1.y * h11))
      return written;
    ++written;
  }
  return c - 1;
}

int SplineSegment::RemoveLast() {
  --count;
  extraSections = 0;
  return count < 3 ? 1 : 0;
}

// A release fixes the current control point and opens the next slot for the mouse; a change of
// kind drops the slot still following it. Either way the segment stops being drawn as a straight
// line.
int SplineSegment::EndSegment(int flag) {
  // The last control slot holds the mirror point: the spline takes no more.
  if (flag == 0 && count + 2 < kSplineControlCapacity) ++count;
  else if (flag == 1 && count > 0) --count;
  straight = 0;
  return 1;
}

// Puts the outline's second point in place of the mirror point, so the end tangent aims into the
// outline's beginning. When the array is full the mirror point stays.
int SplineSegment::CloseAt(std::span<OutlinePoint> points) {
  if (count + 1 < kSplineControlCapacity) control[static_cast<std::size_t>(count + 1)] = At(points, 1);
  return 1;
}
