// A region as y-x banded rectangles: rows of equal-height bands, each a
// sorted list of disjoint spans, as clipping and hit testing need them.
// The form is canonical (spans of a band never touch, and two adjacent bands
// never hold the same spans), so equal regions compare equal.
#pragma once

#include <platform/gdi/records.h>

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

namespace platform::gdi {

// Rows [top, bottom) a shape is wanted in; drawing asks only for the rows
// it can reach, so far-away parts of huge shapes cost nothing.
struct RowRange {
  int top = std::numeric_limits<int>::min();
  int bottom = std::numeric_limits<int>::max();
};

// Where a polygon's rows are sampled. Pixel (x, y) lies at the integer
// point (x, y), as lines and fills of the drawing layer take it; the wide
// pen builds its outlines around cell centres (x + 1/2, y + 1/2) instead.
enum class Sampling { PixelPoints, CellCentres };

class Region {
 public:
  Region() = default;
  explicit Region(const RECT& rect);

  // Pixels inside the polygon by the fill rule (ALTERNATE or WINDING);
  // right and bottom edges are outside, as for every fill.
  static Region FromPolygon(const POINT* points, int count, int fill_mode);
  static Region FromPolyPolygon(std::span<const POINT> points, std::span<const int> counts, int fill_mode,
                                RowRange rows = {}, Sampling sampling = Sampling::PixelPoints);
  // Pixels of bounds whose centres lie inside the inscribed ellipse.
  static Region FromEllipse(const RECT& bounds, RowRange rows = {});
  static Region FromRoundRect(const RECT& bounds, int ellipse_width, int ellipse_height, RowRange rows = {});
  // Builds a region from rectangles in any order; overlaps are merged.
  static Region FromRects(std::span<const RECT> rects);

  bool empty() const { return rects_.empty(); }
  RECT bounds() const { return bounds_; }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int complexity() const;
  const std::vector<RECT>& rects() const { return rects_; }

  bool contains(int x, int y) const;
  bool intersects(const RECT& rect) const;
  // True when one rectangle of the region holds all of rect (a rect that
  // spans several bands answers false even when they cover it).
  bool covers(const RECT& rect) const;
  void offset(int dx, int dy);

  // RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY of a and b.
  static Region Combine(const Region& a, const Region& b, int mode);

  // Calls f(x0, x1) for each span of row y inside the region and inside
  // [x0, x1), left to right.
  template <class F>
  void for_each_span(int y, int x0, int x1, F&& f) const;

  bool operator==(const Region& other) const;

 private:
  friend class RegionBuilder;
  std::vector<RECT> rects_;  // banded: sorted by top, then left
  RECT bounds_{};
};

// Collects a region band by band from the top down. Bands must come in
// increasing y order without overlap; spans of a band sorted and disjoint
// (touching spans are joined).
class RegionBuilder {
 public:
  struct Span {
    int x0, x1;
  };
  void add_band(int top, int bottom, std::span<const Span> spans);
  Region finish();

 private:
  Region region_;
  size_t last_band_ = 0;  // index of the first rect of the last band
  std::vector<Span> joined_;
};

template <class F>
void Region::for_each_span(int y, int x0, int x1, F&& f) const {
  // Bands never overlap, so rectangle bottoms grow with their tops.
  auto it = std::partition_point(rects_.begin(), rects_.end(), [y](const RECT& r) { return r.bottom <= y; });
  for (; it != rects_.end(); ++it) {
    const RECT& r = *it;
    if (r.top > y) break;
    int a = r.left > x0 ? r.left : x0;
    int b = r.right < x1 ? r.right : x1;
    if (a < b) f(a, b);
  }
}

}  // namespace platform::gdi
