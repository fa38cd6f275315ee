#include "filters/coinciding_points.h"

#include <algorithm>
#include <cmath>
#include <bit>

namespace {

bool Near(double a, double b) { return std::fabs(a - b) <= kCornerTolerance; }

// The finite points' indices in order of x.
std::vector<int> ByX(const std::vector<MetaPointRecord>& points, int skip) {
  std::vector<int> order;
  order.reserve(points.size());
  for (int i = 0; i < static_cast<int>(points.size()); ++i)
    if (i != skip && std::isfinite(points[static_cast<size_t>(i)].x) && std::isfinite(points[static_cast<size_t>(i)].y))
      order.push_back(i);
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return points[static_cast<size_t>(a)].x < points[static_cast<size_t>(b)].x;
  });
  return order;
}

// Largest value over a range of slots, each slot set or cleared on its own.
class MaxTree {
 public:
  explicit MaxTree(size_t slots) : size_(std::bit_ceil(std::max<size_t>(slots, 1))), nodes_(2 * size_, -1) {}
  void Set(size_t slot, int value) {
    size_t i = slot + size_;
    nodes_[i] = value;
    for (i /= 2; i > 0; i /= 2) nodes_[i] = std::max(nodes_[2 * i], nodes_[2 * i + 1]);
  }
  // The largest value of slots lo .. hi - 1.
  int Max(size_t lo, size_t hi) const {
    int best = -1;
    for (lo += size_, hi += size_; lo < hi; lo /= 2, hi /= 2) {
      if (lo & 1) best = std::max(best, nodes_[lo++]);
      if (hi & 1) best = std::max(best, nodes_[--hi]);
    }
    return best;
  }

 private:
  size_t size_;
  std::vector<int> nodes_;
};

}  // namespace

std::vector<int> LastCoincidingMembers(const std::vector<MetaPointRecord>& queries,
                                       const std::vector<MetaPointRecord>& members, int skip) {
  std::vector<int> found(queries.size(), -1);
  const std::vector<int> queryOrder = ByX(queries, -1);
  const std::vector<int> memberOrder = ByX(members, skip);
  if (queryOrder.empty() || memberOrder.empty()) return found;
  // Each member's slot in the tree is its rank in y.
  std::vector<int> byY = memberOrder;
  std::sort(byY.begin(), byY.end(), [&](int a, int b) {
    return members[static_cast<size_t>(a)].y < members[static_cast<size_t>(b)].y;
  });
  std::vector<double> ys(byY.size());
  std::vector<size_t> slot(members.size());
  for (size_t r = 0; r < byY.size(); ++r) {
    ys[r] = members[static_cast<size_t>(byY[r])].y;
    slot[static_cast<size_t>(byY[r])] = r;
  }
  MaxTree tree(byY.size());
  // The members within the tolerance of the query's x are those in the tree.
  size_t added = 0, removed = 0;
  for (const int q : queryOrder) {
    const MetaPointRecord& p = queries[static_cast<size_t>(q)];
    for (; added < memberOrder.size(); ++added) {
      const int m = memberOrder[added];
      const double x = members[static_cast<size_t>(m)].x;
      if (x > p.x && !Near(x, p.x)) break;
      tree.Set(slot[static_cast<size_t>(m)], m);
    }
    for (; removed < added; ++removed) {
      const int m = memberOrder[removed];
      const double x = members[static_cast<size_t>(m)].x;
      if (x >= p.x || Near(x, p.x)) break;
      tree.Set(slot[static_cast<size_t>(m)], -1);
    }
    const auto lo = std::partition_point(ys.begin(), ys.end(), [&](double y) { return y < p.y && !Near(y, p.y); });
    const auto hi = std::partition_point(lo, ys.end(), [&](double y) { return y <= p.y || Near(y, p.y); });
    found[static_cast<size_t>(q)] =
        tree.Max(static_cast<size_t>(lo - ys.begin()), static_cast<size_t>(hi - ys.begin()));
  }
  return found;
}

namespace {

// Doubles from here out lie at least 0.25 apart, further than the
// tolerance; cell numbers below it stay well inside 64 bits.
constexpr double kOwnCells = 0x1p50;

}  // namespace

bool CornerGrid::CellOf(double coordinate, Cell* cell) {
  if (!std::isfinite(coordinate)) return false;
  if (std::fabs(coordinate) >= kOwnCells) {
    // The bit pattern of such a coordinate, read as a number, lies beyond
    // every cell number of the nearer ones.
    *cell = {std::bit_cast<std::int64_t>(coordinate), true};
    return true;
  }
  constexpr double kCell = kCornerTolerance * 1.0001;
  *cell = {static_cast<std::int64_t>(std::floor(coordinate / kCell)), false};
  return true;
}

std::uint64_t CornerGrid::Key(std::int64_t x, std::int64_t y) {
  return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
}

void CornerGrid::Add(int owner, const std::vector<MetaPointRecord>& points) {
  for (size_t i = 0; i < points.size(); ++i) {
    Cell x{}, y{};
    if (CellOf(points[i].x, &x) && CellOf(points[i].y, &y))
      cells_[Key(x.number, y.number)].push_back({owner, static_cast<int>(i), points[i]});
  }
}
