#include "warp/rasterise.h"

#include <algorithm>
#include <optional>

namespace qnd::warp {

namespace {

constexpr double kNudge = 1e-9;

int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Steps a value linearly from `from` to `to` over `steps` steps, rounding
// each position to nearest with an integer error term.
class LinearStep {
 public:
  LinearStep(int64_t from, int64_t to, int64_t steps, int64_t start) : steps_(steps) {
    const int64_t delta = to - from;
    quotient_ = FloorDiv(delta, steps);
    remainder_ = delta - quotient_ * steps;
    const int64_t scaled = delta * start + steps / 2;
    value_ = from + FloorDiv(scaled, steps);
    error_ = scaled - FloorDiv(scaled, steps) * steps;
  }
  int64_t value() const { return value_; }
  void Next() {
    value_ += quotient_;
    error_ += remainder_;
    if (error_ >= steps_) {
      ++value_;
      error_ -= steps_;
    }
  }

 private:
  int64_t steps_;
  int64_t quotient_ = 0;
  int64_t remainder_ = 0;
  int64_t value_ = 0;
  int64_t error_ = 0;
};

// A point on a target edge with the source position that goes with it.
struct EdgePoint {
  int64_t x;
  int64_t sourceX;
  int64_t sourceY;
};

EdgePoint OnEdge(const POINT& from, const POINT& to, const POINT& sourceFrom, const POINT& sourceTo, LONG y) {
  const int64_t steps = to.y - from.y;
  const int64_t at = y - from.y;
  return {LinearStep(from.x, to.x, steps, at).value(), LinearStep(sourceFrom.x, sourceTo.x, steps, at).value(),
          LinearStep(sourceFrom.y, sourceTo.y, steps, at).value()};
}

// The point of chain a-b-c (a top-most, c bottom-most) on row y.
EdgePoint OnChain(const Quad& t, const Quad& s, size_t a, size_t b, size_t c, LONG y) {
  if (t[b].y > t[a].y && y <= t[b].y) return OnEdge(t[a], t[b], s[a], s[b], y);
  return OnEdge(t[b], t[c], s[b], s[c], y);
}

// The rotation of the corner order that puts the top-most corner first and
// the bottom-most third, none when there is none.
std::optional<size_t> TopFirstRotation(const Quad& t) {
  for (size_t k = 0; k < 4; ++k) {
    const LONG y0 = t[k].y, y1 = t[(k + 1) % 4].y, y2 = t[(k + 2) % 4].y, y3 = t[(k + 3) % 4].y;
    if (y0 <= y1 && y1 <= y2 && y0 <= y3 && y3 <= y2) return k;
  }
  return std::nullopt;
}

bool EmitRow(const EdgePoint& left, const EdgePoint& right, LONG y, SIZE result, SIZE sourceSize, MoveSink& sink) {
  const int64_t first = std::max<int64_t>(left.x, 0);
  const int64_t last = std::min<int64_t>(right.x, result.cx - 1);
  if (first > last) return true;
  const int64_t steps = std::max<int64_t>(right.x - left.x, 1);
  LinearStep sx(left.sourceX, right.sourceX, steps, first - left.x);
  LinearStep sy(left.sourceY, right.sourceY, steps, first - left.x);
  for (int64_t x = first; x <= last; ++x, sx.Next(), sy.Next()) {
    if (sx.value() < 0 || sy.value() < 0 || sx.value() >= sourceSize.cx || sy.value() >= sourceSize.cy) continue;
    if (!sink.Add(static_cast<LONG>(sx.value()), static_cast<LONG>(sy.value()), static_cast<LONG>(x), y)) return false;
  }
  return true;
}

}  // namespace

bool RasteriseQuad(const Quad& target, const Quad& source, SIZE result, SIZE sourceSize, MoveSink& sink) {
  if (DoubleArea(target) == 0) return false;
  const std::optional<size_t> k = TopFirstRotation(target);
  if (!k) return false;
  Quad t, s;
  for (size_t i = 0; i < 4; ++i) {
    t[i] = target[(i + *k) % 4];
    s[i] = source[(i + *k) % 4];
  }
  const LONG top = std::max<LONG>(t[0].y, 0);
  const LONG bottom = std::min<LONG>(t[2].y, result.cy - 1);
  for (LONG y = top; y <= bottom; ++y) {
    EdgePoint a = OnChain(t, s, 0, 1, 2, y);
    EdgePoint b = OnChain(t, s, 0, 3, 2, y);
    if (b.x < a.x) std::swap(a, b);
    if (!EmitRow(a, b, y, result, sourceSize, sink)) return false;
  }
  return sink.Flush();
}

bool MapPerspective(const Quad& target, SIZE result, SIZE sourceSize, MoveSink& sink) {
  const double x0 = target[0].x, y0 = target[0].y, x1 = target[1].x, y1 = target[1].y;
  const double x2 = target[2].x, y2 = target[2].y, x3 = target[3].x, y3 = target[3].y;
  // Forward mapping (u, v) -> (x, y) = ((a u + b v + c) / w, (d u + e v + f) / w), w = g u + h v + 1.
  double a, b, c = x0, d, e, f = y0, g = 0, h = 0;
  const double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
  if (sx == 0 && sy == 0) {
    a = x1 - x0, b = x2 - x1, d = y1 - y0, e = y2 - y1;
  } else {
    const double dx1 = x1 - x2, dx2 = x3 - x2, dy1 = y1 - y2, dy2 = y3 - y2;
    const double den = dx1 * dy2 - dx2 * dy1;
    if (den == 0) return false;
    g = (sx * dy2 - dx2 * sy) / den;
    h = (dx1 * sy - sx * dy1) / den;
    a = x1 - x0 + g * x1, b = x3 - x0 + h * x3, d = y1 - y0 + g * y1, e = y3 - y0 + h * y3;
  }
  const double det = a * (e - f * h) - b * (d - f * g) + c * (d * h - e * g);
  if (det == 0) return false;
  // The inverse, scaled so that w comes out positive for points of the square.
  const double ia = (e - f * h) / det, ib = (c * h - b) / det, ic = (b * f - c * e) / det;
  const double id = (f * g - d) / det, ie = (a - c * g) / det, iff = (c * d - a * f) / det;
  const double ig = (d * h - e * g) / det, ih = (b * g - a * h) / det, ii = (a * e - b * d) / det;
  for (LONG y = 0; y < result.cy; ++y) {
    for (LONG x = 0; x < result.cx; ++x) {
      const double u = ia * x + ib * y + ic, v = id * x + ie * y + iff, w = ig * x + ih * y + ii;
      if (!(u >= 0 && u < w && v >= 0 && v < w)) continue;
      // The nudge keeps exact positions from truncating one pixel short.
      const LONG fromX = std::min(static_cast<LONG>(u / w * sourceSize.cx + kNudge), sourceSize.cx - 1);
      const LONG fromY = std::min(static_cast<LONG>(v / w * sourceSize.cy + kNudge), sourceSize.cy - 1);
      if (!sink.Add(fromX, fromY, x, y)) return false;
    }
  }
  return sink.Flush();
}

}  // namespace qnd::warp
