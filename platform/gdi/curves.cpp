#include "gdi/curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::gdi {

void AppendPoint(std::vector<POINT>& out, POINT p) {
  if (out.empty() || out.back().x != p.x || out.back().y != p.y) out.push_back(p);
}

std::vector<POINT> ArcPoints(const RECT& bounds, PointF start, PointF end, bool clockwise) {
  constexpr double kTwoPi = 2 * std::numbers::pi;
  // The outline's pixel centres run half a pixel inside the bounds.
  const double cx = (bounds.left + bounds.right - 1) / 2.0;
  const double cy = (bounds.top + bounds.bottom - 1) / 2.0;
  const double rx = std::max(0.0, (bounds.right - bounds.left - 1) / 2.0);
  const double ry = std::max(0.0, (bounds.bottom - bounds.top - 1) / 2.0);
  const double mx = (bounds.left + bounds.right) / 2.0, my = (bounds.top + bounds.bottom) / 2.0;
  // Parametric angle of the ellipse point on a radial (y grows downwards,
  // so a growing angle turns clockwise on the screen).
  auto angle_of = [&](PointF p) {
    return std::atan2((p.y - my) / std::max(ry, 0.5), (p.x - mx) / std::max(rx, 0.5));
  };
  const double a0 = angle_of(start), a1 = angle_of(end);
  double sweep = clockwise ? a1 - a0 : a0 - a1;
  while (sweep <= 1e-12) sweep += kTwoPi;
  const double radius = std::max(rx, ry);
  const int n = static_cast<int>(std::clamp(std::ceil(sweep * radius / 1.5), 4.0, 20000.0));
  std::vector<POINT> points;
  points.reserve(static_cast<size_t>(n) + 1);
  for (int k = 0; k <= n; ++k) {
    const double a = a0 + (clockwise ? sweep : -sweep) * k / n;
    AppendPoint(points, Rounded({cx + rx * std::cos(a), cy + ry * std::sin(a)}));
  }
  return points;
}

namespace {

void Subdivide(PointF p0, PointF p1, PointF p2, PointF p3, int depth, std::vector<POINT>& out) {
  // Flat enough when the control points lie within a quarter pixel of the chord.
  const double dx = p3.x - p0.x, dy = p3.y - p0.y;
  const double length = std::hypot(dx, dy);
  auto distance = [&](PointF p) {
    if (length < 1e-9) return std::hypot(p.x - p0.x, p.y - p0.y);
    return std::abs((p.x - p0.x) * dy - (p.y - p0.y) * dx) / length;
  };
  if (depth >= 16 || std::max(distance(p1), distance(p2)) <= 0.25) {
    AppendPoint(out, Rounded(p3));
    return;
  }
  auto mid = [](PointF a, PointF b) { return PointF{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
  const PointF p01 = mid(p0, p1), p12 = mid(p1, p2), p23 = mid(p2, p3);
  const PointF p012 = mid(p01, p12), p123 = mid(p12, p23);
  const PointF m = mid(p012, p123);
  Subdivide(p0, p01, p012, m, depth + 1, out);
  Subdivide(m, p123, p23, p3, depth + 1, out);
}

}  // namespace

void FlattenBezier(PointF p0, PointF p1, PointF p2, PointF p3, std::vector<POINT>& out) {
  Subdivide(p0, p1, p2, p3, 0, out);
}

}  // namespace platform::gdi
