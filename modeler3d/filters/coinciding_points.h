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
// round it. From 2^50 out, where doubles lie further apart than the
// tolerance, a coordinate coincides only with itself and is a cell of its
// own. Points that are not finite coincide with nothing and are not filed.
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

 private:
  struct Filed {
    int owner;
    int index;
    MetaPointRecord point;
  };
  // A coordinate's cell number, and whether the coordinate is its own cell.
  struct Cell {
    std::int64_t number;
    bool own;
  };
  // Calls visit(first, end) over the points of owners above after in the
  // cells round p.
  template <class Visit>
  void ForLaterFiled(const MetaPointRecord& p, int after, Visit&& visit) const {
    Cell x{}, y{};
    if (!CellOf(p.x, &x) || !CellOf(p.y, &y)) return;
    const std::int64_t xReach = x.own ? 0 : 1, yReach = y.own ? 0 : 1;
    for (std::int64_t dx = -xReach; dx <= xReach; ++dx)
      for (std::int64_t dy = -yReach; dy <= yReach; ++dy) {
        const auto cell = cells_.find(Key(x.number + dx, y.number + dy));
        if (cell == cells_.end()) continue;
        const std::vector<Filed>& filed = cell->second;
        visit(std::upper_bound(filed.begin(), filed.end(), after, [](int a, const Filed& e) { return a < e.owner; }),
              filed.end());
      }
  }
  static bool CellOf(double coordinate, Cell* cell);
  static std::uint64_t Key(std::int64_t x, std::int64_t y);
  std::unordered_map<std::uint64_t, std::vector<Filed>> cells_;
};
