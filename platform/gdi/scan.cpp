#include "gdi/scan.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::gdi {

namespace {

// Coordinates are held to 28 bits so the exact crossing arithmetic fits in
// 64 bits.
constexpr int64_t kCoordLimit = int64_t{1} << 28;

int64_t ClampCoord(LONG v) { return std::clamp<int64_t>(v, -kCoordLimit, kCoordLimit); }

struct Edge {
  int64_t x_top, y_top, dx, dy;  // dy > 0
  int y_bottom;
  int direction;  // +1 for an edge drawn downwards
};

struct Crossing {
  int x;
  int direction;
};

int64_t CeilDiv(int64_t num, int64_t den) {  // den > 0
  int64_t q = num / den;
  if (num % den != 0 && num > 0) ++q;
  return q;
}

// First pixel whose centre lies at or right of the edge on row y.
int CrossingPixel(const Edge& e, int y) {
  // x(y + 0.5) - 0.5, rounded up, in exact integer arithmetic.
  const int64_t num = 2 * e.x_top * e.dy - e.dy + e.dx * (2 * (y - e.y_top) + 1);
  return static_cast<int>(CeilDiv(num, 2 * e.dy));
}

}  // namespace

void ScanPolygons(std::span<const POINT> points, std::span<const int> counts, int fill_mode, const RowSink& sink,
                  RowRange range) {
  std::vector<Edge> edges;
  size_t start = 0;
  for (int count : counts) {
    if (count < 0 || start + static_cast<size_t>(count) > points.size()) break;
    for (int i = 0; i < count; ++i) {
      const POINT& p = points[start + i];
      const POINT& q = points[start + (i + 1) % count];
      const int64_t py = ClampCoord(p.y), qy = ClampCoord(q.y);
      if (py == qy) continue;
      const bool down = py < qy;
      const POINT& top = down ? p : q;
      const POINT& bottom = down ? q : p;
      Edge e;
      e.x_top = ClampCoord(top.x);
      e.y_top = ClampCoord(top.y);
      e.dx = ClampCoord(bottom.x) - e.x_top;
      e.dy = ClampCoord(bottom.y) - e.y_top;
      e.y_bottom = static_cast<int>(ClampCoord(bottom.y));
      e.direction = down ? 1 : -1;
      edges.push_back(e);
    }
    start += static_cast<size_t>(count);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y_top < b.y_top; });

  int y_max = edges.front().y_bottom;
  for (const Edge& e : edges) y_max = std::max(y_max, e.y_bottom);
  int y = std::max(static_cast<int>(edges.front().y_top), range.top);
  const int y_end = std::min(y_max, range.bottom);

  std::vector<const Edge*> active;
  std::vector<Crossing> crossings;
  std::vector<Span> spans;
  size_t next = 0;
  for (; y < y_end; ++y) {
    while (next < edges.size() && edges[next].y_top <= y) active.push_back(&edges[next++]);
    std::erase_if(active, [y](const Edge* e) { return e->y_bottom <= y; });
    if (active.empty()) {
      // Jump over a gap between separate polygons.
      if (next == edges.size()) break;
      y = static_cast<int>(edges[next].y_top) - 1;
      continue;
    }
    crossings.clear();
    for (const Edge* e : active) crossings.push_back({CrossingPixel(*e, y), e->direction});
    std::sort(crossings.begin(), crossings.end(), [](const Crossing& a, const Crossing& b) { return a.x < b.x; });

    spans.clear();
    auto add = [&spans](int x0, int x1) {
      if (x0 >= x1) return;
      if (!spans.empty() && spans.back().x1 >= x0)
        spans.back().x1 = std::max(spans.back().x1, x1);
      else
        spans.push_back({x0, x1});
    };
    if (fill_mode == WINDING) {
      int winding = 0;
      int span_start = 0;
      for (const Crossing& c : crossings) {
        const int before = winding;
        winding += c.direction;
        if (before == 0 && winding != 0) span_start = c.x;
        if (before != 0 && winding == 0) add(span_start, c.x);
      }
    } else {
      for (size_t i = 0; i + 1 < crossings.size(); i += 2) add(crossings[i].x, crossings[i + 1].x);
    }
    if (!spans.empty()) sink(y, spans);
  }
}

Span EllipseRow(int width, int height, int row) {
  if (width <= 0 || height <= 0 || row < 0 || row >= height) return {0, 0};
  // Pixel i is inside when (2i+1-W)^2 H^2 + (2j+1-H)^2 W^2 <= W^2 H^2.
  using Wide = __int128;
  const Wide w = width, h = height;
  const Wide k = Wide{2} * row + 1 - h;
  const Wide rem = w * w * (h * h - k * k);
  if (rem < 0) return {0, 0};
  // Largest t with t^2 H^2 <= rem, then of the parity of W + 1.
  int64_t t = static_cast<int64_t>(std::sqrt(static_cast<long double>(rem)) / height);
  while (Wide{t + 1} * (t + 1) * h * h <= rem) ++t;
  while (t > 0 && Wide{t} * t * h * h > rem) --t;
  if ((t + width + 1) % 2 != 0) --t;
  if (t < 0) return {0, 0};
  const int x0 = static_cast<int>((width - 1 - t) / 2);
  const int x1 = static_cast<int>((width - 1 + t) / 2) + 1;
  return {x0, x1};
}

}  // namespace platform::gdi
