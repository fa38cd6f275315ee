#include "gdi/region.h"

#include "gdi/scan.h"

#include <algorithm>
#include <limits>

namespace platform::gdi {

namespace {

struct Band {
  int top, bottom;
  size_t begin, end;  // rects of the band
};

std::vector<Band> BandsOf(const std::vector<RECT>& rects) {
  std::vector<Band> bands;
  for (size_t i = 0; i < rects.size();) {
    size_t j = i;
    while (j < rects.size() && rects[j].top == rects[i].top) ++j;
    bands.push_back({rects[i].top, rects[i].bottom, i, j});
    i = j;
  }
  return bands;
}

bool Apply(int mode, bool a, bool b) {
  switch (mode) {
    case RGN_AND: return a && b;
    case RGN_OR: return a || b;
    case RGN_XOR: return a != b;
    case RGN_DIFF: return a && !b;
    default: return a;
  }
}

// Walks the span boundaries of both rows in order (each row's boundaries
// strictly increase, as spans never touch) and keeps what mode selects.
void CombineSpans(std::span<const RECT> a, std::span<const RECT> b, int mode, std::vector<Span>& out) {
  out.clear();
  const size_t na = 2 * a.size(), nb = 2 * b.size();
  auto boundary = [](std::span<const RECT> rects, size_t k) {
    return static_cast<int>(k % 2 ? rects[k / 2].right : rects[k / 2].left);
  };
  size_t ka = 0, kb = 0;
  bool inside = false;
  int start = 0;
  while (ka < na || kb < nb) {
    const int xa = ka < na ? boundary(a, ka) : std::numeric_limits<int>::max();
    const int xb = kb < nb ? boundary(b, kb) : std::numeric_limits<int>::max();
    const int x = std::min(xa, xb);
    if (xa == x) ++ka;
    if (xb == x) ++kb;
    const bool now = Apply(mode, ka % 2 == 1, kb % 2 == 1);
    if (now && !inside) start = x;
    if (!now && inside) out.push_back({start, x});
    inside = now;
  }
}

}  // namespace

void RegionBuilder::add_band(int top, int bottom, std::span<const Span> spans) {
  if (top >= bottom) return;
  std::vector<RECT>& rects = region_.rects_;
  // Join touching spans first so equal bands look equal.
  std::vector<Span>& joined = joined_;
  joined.clear();
  for (const Span& s : spans) {
    if (s.x0 >= s.x1) continue;
    if (!joined.empty() && joined.back().x1 >= s.x0)
      joined.back().x1 = std::max(joined.back().x1, s.x1);
    else
      joined.push_back(s);
  }
  if (joined.empty()) return;
  const size_t last_count = rects.size() - last_band_;
  if (!rects.empty() && rects.back().bottom == top && last_count == joined.size()) {
    bool same = true;
    for (size_t i = 0; i < joined.size() && same; ++i)
      same = rects[last_band_ + i].left == joined[i].x0 && rects[last_band_ + i].right == joined[i].x1;
    if (same) {
      for (size_t i = last_band_; i < rects.size(); ++i) rects[i].bottom = bottom;
      return;
    }
  }
  last_band_ = rects.size();
  for (const Span& s : joined) rects.push_back({s.x0, top, s.x1, bottom});
}

Region RegionBuilder::finish() {
  Region result = std::move(region_);
  region_ = Region();
  last_band_ = 0;
  const std::vector<RECT>& rects = result.rects_;
  if (rects.empty()) {
    result.bounds_ = {};
    return result;
  }
  RECT b{rects.front().left, rects.front().top, rects.front().right, rects.back().bottom};
  for (const RECT& r : rects) {
    b.left = std::min(b.left, r.left);
    b.right = std::max(b.right, r.right);
  }
  result.bounds_ = b;
  return result;
}

Region::Region(const RECT& rect) {
  if (rect.left < rect.right && rect.top < rect.bottom) {
    rects_.push_back(rect);
    bounds_ = rect;
  }
}

Region Region::FromPolygon(const POINT* points, int count, int fill_mode) {
  if (!points || count < 3) return Region();
  const int counts[1] = {count};
  return FromPolyPolygon({points, static_cast<size_t>(count)}, counts, fill_mode);
}

Region Region::FromPolyPolygon(std::span<const POINT> points, std::span<const int> counts, int fill_mode,
                               RowRange rows, Sampling sampling) {
  RegionBuilder builder;
  ScanPolygons(
      points, counts, fill_mode, [&](int y, std::span<const Span> spans) { builder.add_band(y, y + 1, spans); }, rows,
      sampling);
  return builder.finish();
}

Region Region::FromEllipse(const RECT& bounds, RowRange rows) {
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  RegionBuilder builder;
  const int first = static_cast<int>(std::clamp<int64_t>(int64_t{rows.top} - bounds.top, 0, height));
  const int end = static_cast<int>(std::clamp<int64_t>(int64_t{rows.bottom} - bounds.top, 0, height));
  for (int j = first; j < end && width > 0; ++j) {
    const Span s = EllipseRow(width, height, j);
    const Span shifted{bounds.left + s.x0, bounds.left + s.x1};
    builder.add_band(bounds.top + j, bounds.top + j + 1, {&shifted, 1});
  }
  return builder.finish();
}

Region Region::FromRoundRect(const RECT& bounds, int ellipse_width, int ellipse_height, RowRange rows) {
  const int width = bounds.right - bounds.left;
  const int height = bounds.bottom - bounds.top;
  if (width <= 0 || height <= 0) return Region();
  const int ew = std::clamp(ellipse_width < 0 ? -ellipse_width : ellipse_width, 0, width);
  const int eh = std::clamp(ellipse_height < 0 ? -ellipse_height : ellipse_height, 0, height);
  if (ew < 2 || eh < 2) return Region(bounds);
  RegionBuilder builder;
  const int first = static_cast<int>(std::clamp<int64_t>(int64_t{rows.top} - bounds.top, 0, height));
  const int end = static_cast<int>(std::clamp<int64_t>(int64_t{rows.bottom} - bounds.top, 0, height));
  for (int j = first; j < end; ++j) {
    // Rows of the top and bottom corners follow the corner ellipse; the
    // rows between are whole.
    int corner_row = -1;
    if (j < eh / 2)
      corner_row = j;
    else if (height - 1 - j < eh / 2)
      corner_row = eh - (height - j);
    Span s{bounds.left, bounds.right};
    if (corner_row >= 0) {
      const Span e = EllipseRow(ew, eh, corner_row);
      s = {bounds.left + e.x0, bounds.right - ew + e.x1};
    }
    builder.add_band(bounds.top + j, bounds.top + j + 1, {&s, 1});
  }
  return builder.finish();
}

Region Region::FromRects(std::span<const RECT> rects) {
  std::vector<int> ys;
  for (const RECT& r : rects)
    if (r.left < r.right && r.top < r.bottom) ys.insert(ys.end(), {static_cast<int>(r.top), static_cast<int>(r.bottom)});
  std::sort(ys.begin(), ys.end());
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  RegionBuilder builder;
  std::vector<Span> spans;
  for (size_t i = 0; i + 1 < ys.size(); ++i) {
    spans.clear();
    for (const RECT& r : rects)
      if (r.left < r.right && r.top <= ys[i] && r.bottom > ys[i]) spans.push_back({r.left, r.right});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
    builder.add_band(ys[i], ys[i + 1], spans);
  }
  return builder.finish();
}

bool Region::operator==(const Region& other) const {
  auto same = [](const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  };
  return std::equal(rects_.begin(), rects_.end(), other.rects_.begin(), other.rects_.end(), same);
}

int Region::complexity() const {
  if (rects_.empty()) return NULLREGION;
  return rects_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::contains(int x, int y) const {
  bool inside = false;
  for_each_span(y, x, x + 1, [&](int, int) { inside = true; });
  return inside;
}

bool Region::intersects(const RECT& rect) const {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
  auto it = std::partition_point(rects_.begin(), rects_.end(), [&](const RECT& r) { return r.bottom <= rect.top; });
  for (; it != rects_.end() && it->top < rect.bottom; ++it)
    if (it->left < rect.right && it->right > rect.left) return true;
  return false;
}

bool Region::covers(const RECT& rect) const {
  auto it = std::partition_point(rects_.begin(), rects_.end(), [&](const RECT& r) { return r.bottom <= rect.top; });
  for (; it != rects_.end() && it->top <= rect.top; ++it)
    if (it->left <= rect.left && it->right >= rect.right && it->bottom >= rect.bottom) return true;
  return false;
}

void Region::offset(int dx, int dy) {
  if (rects_.empty()) return;
  for (RECT& r : rects_) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  bounds_.left += dx;
  bounds_.right += dx;
  bounds_.top += dy;
  bounds_.bottom += dy;
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  if (mode == RGN_COPY) return a;
  // Quick answers that need no sweep.
  if (mode == RGN_AND && (a.empty() || b.empty())) return Region();
  if ((mode == RGN_OR || mode == RGN_XOR) && b.empty()) return a;
  if ((mode == RGN_OR || mode == RGN_XOR) && a.empty()) return b;
  if (mode == RGN_DIFF && (a.empty() || b.empty())) return a;

  const std::vector<Band> bands_a = BandsOf(a.rects_);
  const std::vector<Band> bands_b = BandsOf(b.rects_);
  RegionBuilder builder;
  std::vector<Span> out;
  auto rects_of = [](const std::vector<RECT>& rects, const Band* band) {
    return band ? std::span<const RECT>(rects).subspan(band->begin, band->end - band->begin) : std::span<const RECT>();
  };
  // Steps down through the band edges of both regions in order.
  size_t ia = 0, ib = 0;
  int y = std::min(bands_a.front().top, bands_b.front().top);
  while (true) {
    while (ia < bands_a.size() && bands_a[ia].bottom <= y) ++ia;
    while (ib < bands_b.size() && bands_b[ib].bottom <= y) ++ib;
    if (ia == bands_a.size() && ib == bands_b.size()) break;
    int next = std::numeric_limits<int>::max();
    const Band* band_a = nullptr;
    const Band* band_b = nullptr;
    if (ia < bands_a.size()) {
      if (bands_a[ia].top <= y) band_a = &bands_a[ia];
      next = std::min(next, band_a ? band_a->bottom : bands_a[ia].top);
    }
    if (ib < bands_b.size()) {
      if (bands_b[ib].top <= y) band_b = &bands_b[ib];
      next = std::min(next, band_b ? band_b->bottom : bands_b[ib].top);
    }
    // Rows where the result is known to be empty are skipped.
    const bool empty = (!band_a && !band_b) || (mode == RGN_AND && !(band_a && band_b)) || (mode == RGN_DIFF && !band_a);
    if (!empty) {
      CombineSpans(rects_of(a.rects_, band_a), rects_of(b.rects_, band_b), mode, out);
      builder.add_band(y, next, out);
    }
    y = next;
  }
  return builder.finish();
}

}  // namespace platform::gdi
