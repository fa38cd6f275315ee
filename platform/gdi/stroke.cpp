#include "gdi/stroke.h"

#include "gdi/coords.h"
#include "gdi/figure_cache.h"
#include "gdi/fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace platform::gdi {

namespace {

std::vector<int> DashesOf(UINT style) {
  switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

int RoundToInt(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// True when the operation applied to its own result changes nothing, for
// every pen and destination bit (copy, fill with black or white, OR, AND...).
bool RepaintKeeps(int rop2) {
  for (const uint32_t pen : {0u, 1u})
    for (const uint32_t dest : {0u, 1u}) {
      const uint32_t once = Rop2(rop2, pen, dest) & 1;
      if ((Rop2(rop2, pen, once) & 1) != once) return false;
    }
  return true;
}

// Gives put(y, x0, x1) the spans of every piece of the figure within rows;
// pieces overlap, so spans may too.
template <class Put>
void ScanPieces(const FigurePieces& figure, RowRange rows, Put&& put) {
  const auto add = [&put](int y, std::span<const Span> row) {
    for (const Span& s : row) put(y, s.x0, s.x1);
  };
  if (figure.turns_both_ways) {
    ScanPolygons(figure.quad_points, figure.quad_counts, WINDING, add, rows, Sampling::CellCentres);
  } else {
    // Only the segments' sides: each is a parallelogram turning the same way
    // (the rounding moves both ends of a side alike), so the winding rule
    // over all of them fills what each fills alone, and one alone is cheap.
    size_t start = 0;
    for (const int& count : figure.quad_counts) {
      ScanPolygons(figure.quad_points.subspan(start, static_cast<size_t>(count)), std::span<const int>(&count, 1),
                   WINDING, add, rows, Sampling::CellCentres);
      start += static_cast<size_t>(count);
    }
  }
  if (figure.dots.empty()) return;
  // Every round join is the same disc: only its rows that can be seen are
  // worked out, once when the disc is no taller than the rows painted.
  const int width = figure.width;
  const int back = (width - 1) / 2;
  const bool cached = int64_t{width} <= int64_t{rows.bottom} - rows.top;
  std::vector<Span> disc;
  if (cached) {
    disc.resize(static_cast<size_t>(width));
    for (int j = 0; j < width; ++j) disc[static_cast<size_t>(j)] = EllipseRow(width, width, j);
  }
  for (const POINT& p : figure.dots) {
    const int64_t top = int64_t{p.y} - back;
    const auto first = static_cast<int>(std::clamp<int64_t>(rows.top - top, 0, width));
    const auto last = static_cast<int>(std::clamp<int64_t>(rows.bottom - top, 0, width));
    for (int j = first; j < last; ++j) {
      const Span s = cached ? disc[static_cast<size_t>(j)] : EllipseRow(width, width, j);
      if (s.x0 >= s.x1) continue;
      put(static_cast<int>(top + j), p.x - back + s.x0, p.x - back + s.x1);
    }
  }
}

// Whether the figure's rows can be kept and painted elsewhere: it lies
// whole within rows, and far enough from the coordinate limit of the scan
// that moving it changes nothing but its place.
bool Keepable(const FigurePieces& figure, RowRange rows) {
  constexpr int64_t kNear = int64_t{1} << 26;
  int64_t top = INT64_MAX, bottom = INT64_MIN;
  const auto within = [](const POINT& p) {
    return std::llabs(int64_t{p.x}) < kNear && std::llabs(int64_t{p.y}) < kNear;
  };
  for (const POINT& p : figure.quad_points) {
    if (!within(p)) return false;
    top = std::min<int64_t>(top, p.y);
    bottom = std::max<int64_t>(bottom, p.y);
  }
  const int back = (figure.width - 1) / 2;
  for (const POINT& p : figure.dots) {
    if (!within(p)) return false;
    top = std::min<int64_t>(top, int64_t{p.y} - back);
    bottom = std::max<int64_t>(bottom, int64_t{p.y} - back + figure.width);
  }
  return top >= rows.top && bottom <= rows.bottom;
}

// Spans sorted by row and then left edge, those that overlap or touch joined.
std::vector<FigureRow> Joined(std::vector<FigureRow> spans) {
  std::sort(spans.begin(), spans.end(),
            [](const FigureRow& a, const FigureRow& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  std::vector<FigureRow> joined;
  for (const FigureRow& s : spans) {
    if (!joined.empty() && joined.back().y == s.y && s.x0 <= joined.back().x1)
      joined.back().x1 = std::max(joined.back().x1, s.x1);
    else
      joined.push_back(s);
  }
  return joined;
}

// The pieces' pixels as one region, a band for each row.
Region JoinRows(std::vector<FigureRow> spans) {
  RegionBuilder builder;
  const std::vector<FigureRow> rows = Joined(std::move(spans));
  std::vector<Span> band;
  for (size_t i = 0; i < rows.size();) {
    const int y = rows[i].y;
    band.clear();
    for (; i < rows.size() && rows[i].y == y; ++i) band.push_back({rows[i].x0, rows[i].x1});
    builder.add_band(y, y + 1, band);
  }
  return builder.finish();
}
}  // namespace

Stroker::Stroker(DeviceContext& dc) : dc_(dc), rop2_(dc.state.rop2) {
  paint_ = PenPaint(dc);
  const Pen* pen = ObjectAs<Pen>(dc.state.pen, OBJ_PEN);
  if (!pen || !paint_) return;
  const UINT style = pen->logpen.lopnStyle & 0xF;
  const int logical_width = pen->logpen.lopnWidth.x;
  width_ = logical_width <= 1 ? 1 : std::max(1, LengthToDeviceX(dc, logical_width));
  inside_frame_ = style == PS_INSIDEFRAME;
  end_cap_ = pen->end_cap;
  join_ = pen->join;
  // Styled pens are dashed only when cosmetic; wider ones draw solid.
  if (width_ == 1) {
    dashes_ = DashesOf(style);
    for (int d : dashes_) dash_period_ += d;
    if (!dashes_.empty() && dc.state.bk_mode == OPAQUE) {
      gap_paint_.emplace();
      gap_paint_->value = DeviceValue(dc, dc.state.bk_color);
    }
  }
  reach_ = ReachBounds(dc);
  painter_.emplace(dc, *paint_, rop2_);
}

void Stroker::polyline(std::span<const POINT> points, bool closed) {
  DrawnBatch batch(dc_);
  if (!visible() || points.empty()) return;
  const size_t n = points.size();
  const size_t segments = closed ? n : n - 1;
  if (width_ == 1) {
    for (size_t i = 0; i < segments; ++i) cosmetic_segment(points[i], points[(i + 1) % n]);
    painter_->flush();
    return;
  }
  // Room for a side per segment and at most a join or cap per point, still
  // growing by doubling when many lines gather into one figure.
  const auto room = [](auto& pieces, size_t more) {
    if (pieces.capacity() < pieces.size() + more) pieces.reserve(std::max(pieces.size() + more, 2 * pieces.capacity()));
  };
  room(quad_points_, 4 * (segments + n));
  room(quad_counts_, segments + n);
  room(dots_, n);
  for (size_t i = 0; i < segments; ++i) wide_segment(points[i], points[(i + 1) % n]);
  for (size_t i = 0; i < n; ++i) {
    const bool end = !closed && (i == 0 || i + 1 == n);
    if (end) {
      if (end_cap_ == PS_ENDCAP_ROUND) wide_dot(points[i]);
      else if (end_cap_ == PS_ENDCAP_SQUARE && n > 1) square_cap(points[i == 0 ? 1 : n - 2], points[i]);
    } else if (join_ == PS_JOIN_ROUND) {
      wide_dot(points[i]);
    } else {
      angled_join(points[(i + n - 1) % n], points[i], points[(i + 1) % n]);
    }
  }
}

void Stroker::square_cap(POINT from, POINT end) {
  const double dx = static_cast<double>(end.x) - from.x, dy = static_cast<double>(end.y) - from.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  const double h = width_ / 2.0;
  const double ux = dx / length * h, uy = dy / length * h;
  const double ex = end.x + 0.5, ey = end.y + 0.5;
  turns_both_ways_ = true;
  quad_points_.push_back({RoundToInt(ex - uy), RoundToInt(ey + ux)});
  quad_points_.push_back({RoundToInt(ex - uy + ux), RoundToInt(ey + ux + uy)});
  quad_points_.push_back({RoundToInt(ex + uy + ux), RoundToInt(ey - ux + uy)});
  quad_points_.push_back({RoundToInt(ex + uy), RoundToInt(ey - ux)});
  quad_counts_.push_back(4);
}

void Stroker::angled_join(POINT a, POINT p, POINT b) {
  const double d1x = static_cast<double>(p.x) - a.x, d1y = static_cast<double>(p.y) - a.y;
  const double d2x = static_cast<double>(b.x) - p.x, d2y = static_cast<double>(b.y) - p.y;
  const double l1 = std::hypot(d1x, d1y), l2 = std::hypot(d2x, d2y);
  if (l1 == 0 || l2 == 0) return;
  const double h = width_ / 2.0;
  // The outer side of the turn is the one the next segment leaves.
  const double side = (-d1y * d2x + d1x * d2y) > 0 ? -1.0 : 1.0;
  const double n1x = -d1y / l1 * h * side, n1y = d1x / l1 * h * side;
  const double n2x = -d2y / l2 * h * side, n2y = d2x / l2 * h * side;
  turns_both_ways_ = true;
  const double px = p.x + 0.5, py = p.y + 0.5;
  const POINT centre{RoundToInt(px), RoundToInt(py)};
  const POINT first{RoundToInt(px + n1x), RoundToInt(py + n1y)};
  const POINT second{RoundToInt(px + n2x), RoundToInt(py + n2y)};
  const double denominator = h * h + n1x * n2x + n1y * n2y;
  constexpr double kMiterLimit = 10.0;
  if (join_ == PS_JOIN_MITER && denominator > 0) {
    const double scale = h * h / denominator;
    const double tx = (n1x + n2x) * scale, ty = (n1y + n2y) * scale;
    if (std::hypot(tx, ty) <= kMiterLimit * h) {
      quad_points_.insert(quad_points_.end(), {centre, first, {RoundToInt(px + tx), RoundToInt(py + ty)}, second});
      quad_counts_.push_back(4);
      return;
    }
  }
  quad_points_.insert(quad_points_.end(), {centre, first, second});
  quad_counts_.push_back(3);
}

void Stroker::cosmetic_segment(POINT a, POINT b) {
  const int64_t dx = int64_t{b.x} - a.x, dy = int64_t{b.y} - a.y;
  const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
  if (steps == 0) return;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const int64_t major_start = x_major ? a.x : a.y;
  const int64_t major_sign = (x_major ? dx : dy) < 0 ? -1 : 1;
  const int64_t minor_start = x_major ? a.y : a.x;
  const int64_t minor_delta = x_major ? dy : dx;
  // Only the steps whose major coordinate lies within reach are walked.
  const int64_t lo = x_major ? reach_.left : reach_.top;
  const int64_t hi = x_major ? reach_.right : reach_.bottom;
  int64_t first = 0, last = steps;  // [first, last)
  if (major_sign > 0) {
    first = std::max<int64_t>(first, lo - major_start);
    last = std::min<int64_t>(last, hi - major_start);
  } else {
    first = std::max<int64_t>(first, major_start - (hi - 1));
    last = std::min<int64_t>(last, major_start - lo + 1);
  }
  // Undashed pixels that share a row are painted as one span.
  const bool runs = x_major && !dash_period_;
  int run_y = 0, run_x0 = 0, run_x1 = 0;
  auto flush = [&] {
    if (run_x0 < run_x1) painter_->span(run_y, run_x0, run_x1);
    run_x0 = run_x1 = 0;
  };
  // Minor coordinate rounded to nearest, halves towards +infinity:
  // floor((2 minor_delta i + steps) / 2 steps), stepped in integers with
  // rest = numerator - offset * 2 steps in [0, 2 steps).
  const int64_t denominator = 2 * steps;
  const int64_t start_num = 2 * minor_delta * first + steps;
  int64_t offset = start_num / denominator;
  if (start_num % denominator != 0 && start_num < 0) --offset;
  int64_t rest = start_num - offset * denominator;
  // |minor_delta| <= steps: a step moves the offset by -1, 0 or 1 before the carry.
  const int64_t step_offset = minor_delta < 0 ? -1 : 2 * minor_delta / denominator;
  const int64_t step_rest = 2 * minor_delta - step_offset * denominator;
  auto step = [&] {
    offset += step_offset;
    rest += step_rest;
    if (rest >= denominator) {
      rest -= denominator;
      ++offset;
    }
  };
  // A level undashed line is one span.
  if (x_major && minor_delta == 0 && !dash_period_) {
    if (first < last) {
      const int64_t from = major_start + major_sign * first, to = major_start + major_sign * (last - 1);
      painter_->span(static_cast<int>(minor_start), static_cast<int>(std::min(from, to)),
                     static_cast<int>(std::max(from, to) + 1));
    }
    dash_position_ += steps;
    return;
  }
  // Steep undashed lines on a plain 32-bit surface: pixel by pixel straight
  // into the rows, the addresses and bounds kept in registers.
  if (!x_major && !dash_period_ && first < last)
    if (const std::optional<SpanPainter::DirectRows> direct = painter_->direct_rows()) {
      const SpanPainter::DirectRows rows = *direct;
      const RECT limit = rows.limit;
      RECT drawn{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
      for (int64_t i = first; i < last; ++i) {
        const int64_t y = major_start + major_sign * i;
        const int64_t x = minor_start + offset;
        step();
        if (x < limit.left || x >= limit.right || y < limit.top || y >= limit.bottom) continue;
        std::memcpy(rows.row0 + (y + rows.origin.y) * rows.step + 4 * (x + rows.origin.x), &rows.value, 4);
        drawn = {std::min<LONG>(drawn.left, static_cast<LONG>(x)), std::min<LONG>(drawn.top, static_cast<LONG>(y)),
                 std::max<LONG>(drawn.right, static_cast<LONG>(x + 1)), std::max<LONG>(drawn.bottom, static_cast<LONG>(y + 1))};
      }
      painter_->painted(drawn);
      dash_position_ += steps;
      return;
    }
  for (int64_t i = first; i < last; ++i) {
    const int64_t major = major_start + major_sign * i;
    const int64_t minor = minor_start + offset;
    step();
    const int x = static_cast<int>(x_major ? major : minor);
    const int y = static_cast<int>(x_major ? minor : major);
    if (runs) {
      if (run_x0 < run_x1 && y == run_y && (x == run_x1 || x + 1 == run_x0)) {
        run_x0 = std::min(run_x0, x);
        run_x1 = std::max(run_x1, x + 1);
      } else {
        flush();
        run_y = y;
        run_x0 = x;
        run_x1 = x + 1;
      }
      continue;
    }
    if (dash_period_) {
      int64_t phase = (dash_position_ + i) % dash_period_;
      size_t k = 0;
      while (phase >= dashes_[k]) phase -= dashes_[k++];
      if (k % 2) {
        if (gap_paint_) PaintPixel(dc_, x, y, *gap_paint_, rop2_);
        continue;
      }
    }
    painter_->pixel(x, y);
  }
  flush();
  dash_position_ += steps;
}

void Stroker::wide_segment(POINT a, POINT b) {
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double length = std::hypot(dx, dy);
  if (length == 0) return;
  // The path runs through pixel centres; the sides lie half a width away.
  const double nx = -dy / length * width_ / 2, ny = dx / length * width_ / 2;
  const double ax = a.x + 0.5, ay = a.y + 0.5, bx = b.x + 0.5, by = b.y + 0.5;
  // Listed in one turning direction so the winding rule joins overlaps.
  quad_points_.push_back({RoundToInt(ax + nx), RoundToInt(ay + ny)});
  quad_points_.push_back({RoundToInt(bx + nx), RoundToInt(by + ny)});
  quad_points_.push_back({RoundToInt(bx - nx), RoundToInt(by - ny)});
  quad_points_.push_back({RoundToInt(ax - nx), RoundToInt(ay - ny)});
  quad_counts_.push_back(4);
}

void Stroker::wide_dot(POINT p) { dots_.push_back(p); }

void Stroker::finish() {
  if (!paint_ || (quad_counts_.empty() && dots_.empty())) return;
  DrawnBatch batch(dc_);
  const RowRange rows{reach_.top, reach_.bottom};
  const FigurePieces figure{width_, turns_both_ways_, quad_points_, quad_counts_, dots_};
  FigureCache& cache = ThreadFigureCache();
  FigureCache::Lookup kept;
  if (Keepable(figure, rows)) kept = cache.find(figure);
  const POINT o = figure.origin();
  if (!kept.rows && kept.keep) {
    std::vector<FigureRow> spans;
    ScanPieces(figure, rows, [&spans, o](int y, int x0, int x1) { spans.push_back({y - o.y, x0 - o.x, x1 - o.x}); });
    kept.rows = &cache.keep(figure, kept.hash, Joined(std::move(spans)));
  }
  if (kept.rows) {
    // Joined rows touch each pixel once, whatever the operation.
    for (const FigureRow& r : *kept.rows) painter_->span(r.y + o.y, r.x0 + o.x, r.x1 + o.x);
    painter_->flush();
  } else if (RepaintKeeps(rop2_)) {
    // Painting a pixel twice leaves what painting it once does: the pieces
    // go straight to the surface however they overlap.
    ScanPieces(figure, rows, [this](int y, int x0, int x1) { painter_->span(y, x0, x1); });
    painter_->flush();
  } else {
    // Otherwise they are joined first so that each pixel is touched once.
    std::vector<FigureRow> spans;
    ScanPieces(figure, rows, [&spans](int y, int x0, int x1) { spans.push_back({y, x0, x1}); });
    PaintRegion(dc_, JoinRows(std::move(spans)), *paint_, rop2_);
  }
  quad_points_.clear();
  quad_counts_.clear();
  dots_.clear();
  turns_both_ways_ = false;
}

}  // namespace platform::gdi
