// Wide-pen figures painted lately, kept as their rows of pixels relative to
// their first point. A figure is what a wide pen gathers before painting
// (the segments' quadrilaterals, the joins, the caps) and its scan depends
// only on where those pieces lie relative to each other, in exact integer
// steps; so a figure drawn again, the same shape repainted or another like
// it elsewhere, is painted from its rows instead of being scanned again. A
// figure is kept from its second sighting on, so that shapes drawn once
// cost no more than before. Each thread has its own.
#pragma once

#include <platform/gdi/records.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace platform::gdi {

// [x0, x1) of row y.
struct FigureRow {
  int y, x0, x1;
};

struct FigurePieces {
  int width = 1;  // of the pen: the size of the round joins
  bool turns_both_ways = false;
  std::span<const POINT> quad_points;
  std::span<const int> quad_counts;
  std::span<const POINT> dots;

  // The first quad point, else the first dot: what kept rows are relative to.
  POINT origin() const { return quad_points.empty() ? dots.front() : quad_points.front(); }
};

class FigureCache {
 public:
  struct Lookup {
    const std::vector<FigureRow>* rows = nullptr;  // kept rows, relative to the origin
    bool keep = false;  // not kept, but seen lately: worth keeping now
    uint64_t hash = 0;
  };
  Lookup find(const FigurePieces& pieces);
  // Keeps rows (sorted, disjoint, relative to the origin) for the figure
  // just looked up; returns them as kept.
  const std::vector<FigureRow>& keep(const FigurePieces& pieces, uint64_t hash, std::vector<FigureRow> rows);

  // Figures larger than this are not kept.
  static constexpr size_t kLargestFigure = 4096;

 private:
  struct Entry {
    uint64_t hash = 0;
    uint64_t used = 0;
    int width = 0;
    bool turns_both_ways = false;
    std::vector<POINT> quad_points, dots;  // relative to the origin
    std::vector<int> quad_counts;
    std::vector<FigureRow> rows;
  };
  static bool Same(const Entry& entry, const FigurePieces& pieces);

  static constexpr size_t kEntries = 64;
  static constexpr size_t kSeen = 512;
  std::vector<Entry> entries_;
  std::vector<uint64_t> seen_ = std::vector<uint64_t>(kSeen, 0);
  uint64_t clock_ = 0;
};

FigureCache& ThreadFigureCache();

}  // namespace platform::gdi
