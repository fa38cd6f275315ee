// Which points of one list coincide (within 0.001 in x and in y) with points
// of another, for every point at once: a sweep over x with a tree of y
// ranks, n log n however many points share a place.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "filters/meta_elements.h"

// Points closer than this in x and in y coincide.
inline constexpr double kCornerTolerance = 0.001;

// For each query point, the largest index of a member point that coincides
// with it, or -1 when none does; the member at index skip (-1 for none)
// takes no part. Points that are not finite coincide with nothing.
std::vector<int> LastCoincidingMembers(const std::vector<MetaPointRecord>& queries,
                                       const std::vector<MetaPointRecord>& members, int skip);

// The points of many outlines filed by cells a little wider than the
// tolerance, so that the points coinciding with one lie in the 3 x 3 cells
// round it; points too far out for a cell number are kept in a list apart.
class CornerGrid {
 public:
  // Owners are added in rising order.
  void Add(int owner, const std::vector<MetaPointRecord>& points);
  // Calls found(owner, index) for every point of an owner above after that
  // coincides with p, index being its place in its owner's points (a point
  // may come more than once).
  template <class Found>
  void OwnersNear(const MetaPointRecord& p, int after, Found&& found) const {
    ForLaterFiled(p, after, [&](auto f, auto end) {
      for (; f != end; ++f)
        if (std::fabs(f->point.x - p.x) <= kCornerTolerance && std::fabs(f->point.y - p.y) <= kCornerTolerance)
          found(f->owner, f->index);
    });
  }
  // How many points of owners above after OwnersNear would look at for p.
  std::size_t CountNear(const MetaPointRecord& p, int after) const {
    std::size_t count = 0;
    ForLaterFiled(p, after, [&](auto f, auto end) { count += static_cast<std::size_t>(end - f); });
    return count;
  }

 private:
  struct Filed {
    int owner;
    int index;
    MetaPointRecord point;
  };
  // Calls visit(first, end) over the points of owners above after in the
  // cells round p (and the far list when p is near the edge).
  template <class Visit>
  void ForLaterFiled(const MetaPointRecord& p, int after, Visit&& visit) const {
    const auto later = [&](const std::vector<Filed>& filed) {
      visit(std::upper_bound(filed.begin(), filed.end(), after, [](int a, const Filed& e) { return a < e.owner; }),
            filed.end());
    };
    if (NearTheEdge(p)) later(far_);
    std::int64_t x = 0, y = 0;
    if (!CellOf(p, &x, &y)) return;
    for (std::int64_t dx = -1; dx <= 1; ++dx)
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        const auto cell = cells_.find(Key(x + dx, y + dy));
        if (cell != cells_.end()) later(cell->second);
      }
  }
  static bool CellOf(const MetaPointRecord& p, std::int64_t* x, std::int64_t* y);
  static bool NearTheEdge(const MetaPointRecord& p);
  static std::uint64_t Key(std::int64_t x, std::int64_t y);
  std::unordered_map<std::uint64_t, std::vector<Filed>> cells_;
  std::vector<Filed> far_;
};
