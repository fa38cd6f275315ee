// Scan conversion of polygons and ellipses into rows of pixel spans. A pixel
// belongs to a shape when its sample point does (for polygons the integer
// point itself, where lines put the pixel too, unless asked otherwise);
// points exactly on a left or top edge are inside and on a right or bottom
// edge outside, so shapes that share an edge share no pixel.
#pragma once

#include "gdi/region.h"
#include "gdi/small_buffer.h"

#include <algorithm>
#include <cstdint>
#include <span>

namespace platform::gdi {

using Span = RegionBuilder::Span;

namespace scan_detail {

// Coordinates are held to 28 bits so the exact crossing arithmetic fits in
// 64 bits.
constexpr int64_t kCoordLimit = int64_t{1} << 28;

inline int64_t ClampCoord(LONG v) { return std::clamp<int64_t>(v, -kCoordLimit, kCoordLimit); }

struct Edge {
  int64_t x_top, y_top, dx, dy;  // dy > 0
  int y_bottom;
  int direction;  // +1 for an edge drawn downwards
};

// An edge on the current row: its crossing pixel, stepped row by row in
// integers. x is the first pixel whose sample point lies at or right of the
// edge, rest = x * 2dy - numerator in [0, 2dy).
struct ActiveEdge {
  int64_t x, rest, step_x, step_rest, denominator;
  int y_bottom;
  int direction;
};

struct Crossing {
  int x;
  int direction;
};

inline int64_t CeilDiv(int64_t num, int64_t den) {  // den > 0
  int64_t q = num / den;
  if (num % den != 0 && num > 0) ++q;
  return q;
}

inline int64_t FloorDiv(int64_t num, int64_t den) {  // den > 0
  int64_t q = num / den;
  if (num % den != 0 && num < 0) --q;
  return q;
}

// The edge's crossing on row y: x(y + h) - h rounded up, with h the sample
// point's offset in the pixel (half = 2h, 0 or 1).
inline ActiveEdge Activate(const Edge& e, int y, int half) {
  const int64_t denominator = 2 * e.dy;
  const int64_t num = 2 * e.x_top * e.dy - half * e.dy + e.dx * (2 * (y - e.y_top) + half);
  ActiveEdge a;
  a.x = CeilDiv(num, denominator);
  a.rest = a.x * denominator - num;
  // Each row adds 2dx to the numerator.
  a.step_x = FloorDiv(2 * e.dx, denominator);
  a.step_rest = 2 * e.dx - a.step_x * denominator;
  a.denominator = denominator;
  a.y_bottom = e.y_bottom;
  a.direction = e.direction;
  return a;
}

inline void Step(ActiveEdge& a) {
  a.x += a.step_x;
  a.rest -= a.step_rest;
  if (a.rest < 0) {
    a.rest += a.denominator;
    ++a.x;
  }
}

// An edge of the polygon from p to q; false for a level one, which no row crosses.
inline bool MakeEdge(const POINT& p, const POINT& q, Edge& e) {
  const int64_t py = ClampCoord(p.y), qy = ClampCoord(q.y);
  if (py == qy) return false;
  const bool down = py < qy;
  const POINT& top = down ? p : q;
  const POINT& bottom = down ? q : p;
  e.x_top = ClampCoord(top.x);
  e.y_top = ClampCoord(top.y);
  e.dx = ClampCoord(bottom.x) - e.x_top;
  e.dy = ClampCoord(bottom.y) - e.y_top;
  e.y_bottom = static_cast<int>(ClampCoord(bottom.y));
  e.direction = down ? 1 : -1;
  return true;
}

// Most shapes drawn are small convex figures (a wide pen's segment is a
// parallelogram): one polygon whose edges run down in one unbroken run and
// up in the other. Each row then crosses exactly one edge of either run, as
// the general scan's rows of two active edges, and is scanned so without
// sorting or a list of active edges. False, having given nothing, for any
// other polygon.
constexpr size_t kMonotoneEdges = 16;

template <class Sink>
bool ScanMonotone(std::span<const POINT> points, int half, Sink& sink, RowRange range) {
  const size_t n = points.size();
  if (n > kMonotoneEdges) return false;
  Edge edges[kMonotoneEdges];
  size_t count = 0;
  for (size_t i = 0; i < n; ++i)
    if (MakeEdge(points[i], points[i + 1 < n ? i + 1 : 0], edges[count])) ++count;
  if (count < 2) return false;
  // The first edge of the downward run, and the number of turns between runs.
  size_t down_start = count;
  int turns = 0;
  for (size_t i = 0, previous = count - 1; i < count; previous = i++) {
    if (edges[previous].direction == edges[i].direction) continue;
    ++turns;
    if (edges[i].direction > 0) down_start = i;
  }
  if (turns != 2) return false;
  // The downward run in order from the top as drawn, the upward one walked
  // backwards from the edge before it.
  const auto next_down = [&](size_t i) { return i + 1 < count ? i + 1 : 0; };
  const auto next_up = [&](size_t i) { return i > 0 ? i - 1 : count - 1; };
  size_t last_down = down_start;
  while (edges[next_down(last_down)].direction > 0) last_down = next_down(last_down);
  int y = std::max(static_cast<int>(edges[down_start].y_top), range.top);
  const int y_end = std::min(edges[last_down].y_bottom, range.bottom);
  if (y >= y_end) return true;
  size_t di = down_start, ui = next_up(down_start);
  while (edges[di].y_bottom <= y) di = next_down(di);
  while (edges[ui].y_bottom <= y) ui = next_up(ui);
  ActiveEdge a = Activate(edges[di], y, half), b = Activate(edges[ui], y, half);
  for (;;) {
    const int until = std::min({a.y_bottom, b.y_bottom, y_end});
    for (; y < until; ++y) {
      const Span row{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::max(a.x, b.x))};
      if (row.x0 < row.x1) sink(y, std::span<const Span>(&row, 1));
      Step(a);
      Step(b);
    }
    if (y >= y_end) return true;
    if (a.y_bottom <= y) a = Activate(edges[di = next_down(di)], y, half);
    if (b.y_bottom <= y) b = Activate(edges[ui = next_up(ui)], y, half);
  }
}

}  // namespace scan_detail

// Rows of one or more closed polygons (counts gives the points of each)
// under ALTERNATE or WINDING, limited to the rows of range. sink(y, spans)
// receives each row's spans, sorted, disjoint and not touching.
template <class Sink>
void ScanPolygons(std::span<const POINT> points, std::span<const int> counts, int fill_mode, Sink&& sink,
                  RowRange range = {}, Sampling sampling = Sampling::PixelPoints) {
  using namespace scan_detail;
  const int half = sampling == Sampling::CellCentres ? 1 : 0;
  if (counts.size() == 1 && counts[0] >= 0 && static_cast<size_t>(counts[0]) <= points.size() &&
      ScanMonotone(points.first(static_cast<size_t>(counts[0])), half, sink, range))
    return;
  SmallBuffer<Edge, 32> edges;
  size_t start = 0;
  for (int count : counts) {
    if (count < 0 || start + static_cast<size_t>(count) > points.size()) break;
    for (int i = 0; i < count; ++i) {
      Edge e;
      if (MakeEdge(points[start + i], points[start + (i + 1) % count], e)) edges.push_back(e);
    }
    start += static_cast<size_t>(count);
  }
  if (edges.empty()) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y_top < b.y_top; });

  int y_max = edges[0].y_bottom;
  for (const Edge& e : edges) y_max = std::max(y_max, e.y_bottom);
  int y = std::max(static_cast<int>(edges[0].y_top), range.top);
  const int y_end = std::min(y_max, range.bottom);

  SmallBuffer<ActiveEdge, 32> active;
  SmallBuffer<Crossing, 32> crossings;
  SmallBuffer<Span, 16> spans;
  size_t next = 0;
  for (; y < y_end; ++y) {
    while (next < edges.size() && edges[next].y_top <= y) active.push_back(Activate(edges[next++], y, half));
    active.erase_if([y](const ActiveEdge& e) { return e.y_bottom <= y; });
    if (active.empty()) {
      // Jump over a gap between separate polygons.
      if (next == edges.size()) break;
      y = static_cast<int>(edges[next].y_top) - 1;
      continue;
    }
    if (active.size() == 2) {
      // Two edges and nothing starting or ending before `until`: each row is
      // at most the one span between them.
      int until = std::min({active[0].y_bottom, active[1].y_bottom, y_end});
      if (next < edges.size()) until = std::min(until, static_cast<int>(edges[next].y_top));
      ActiveEdge& a = active[0];
      ActiveEdge& b = active[1];
      const bool filled = fill_mode != WINDING || a.direction != b.direction;
      for (; y < until; ++y) {
        const Span row{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::max(a.x, b.x))};
        if (filled && row.x0 < row.x1) sink(y, std::span<const Span>(&row, 1));
        Step(a);
        Step(b);
      }
      --y;
      continue;
    }
    crossings.clear();
    for (ActiveEdge& e : active) {
      crossings.push_back({static_cast<int>(e.x), e.direction});
      Step(e);
    }
    const auto by_x = [](const Crossing& a, const Crossing& b) { return a.x < b.x; };
    if (crossings.size() <= 16) {
      for (size_t i = 1; i < crossings.size(); ++i)
        for (size_t j = i; j > 0 && by_x(crossings[j], crossings[j - 1]); --j) std::swap(crossings[j], crossings[j - 1]);
    } else {
      std::sort(crossings.begin(), crossings.end(), by_x);
    }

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
    if (!spans.empty()) sink(y, std::span<const Span>(spans));
  }
}

// Span [x0, x1) of row (0-based, from the top of the box) of the ellipse
// inscribed in a width x height box, relative to the box; empty (x0 == x1)
// when the row misses it.
Span EllipseRow(int width, int height, int row);

}  // namespace platform::gdi
