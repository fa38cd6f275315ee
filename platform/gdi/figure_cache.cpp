/*
 * Finds the rows of a wide-pen figure by hash and then by full comparison, and stores the rows of
 * figures that come back. find goes first: a hit yields stored rows, a miss yields the hash and
 * whether storing is worthwhile. The caller then passes the same pieces and hash to keep, which
 * fills a free entry or replaces the least recently used one. Both work on the same entries and
 * clock without a lock, so a cache must stay with one thread.
 */
#include "gdi/figure_cache.h"

#include <algorithm>

namespace platform::gdi {

namespace {

uint64_t Mix(uint64_t hash, uint64_t value) {
  hash ^= value + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
  return hash;
}

// The casts through uint32_t stop a negative y from spreading its sign over x's half: Word(1, -1)
// is 0x00000001FFFFFFFF.
uint64_t Word(int x, int y) { return (uint64_t{static_cast<uint32_t>(x)} << 32) | static_cast<uint32_t>(y); }

// Of the sizes and about 32 points of each list: enough to tell figures
// apart, while a whole comparison settles every match.
uint64_t HashOf(const FigurePieces& pieces) {
  const POINT o = pieces.origin();
  uint64_t hash = Mix(static_cast<uint64_t>(pieces.width), pieces.turns_both_ways ? 1 : 2);
  hash = Mix(hash, Word(static_cast<int>(pieces.quad_points.size()), static_cast<int>(pieces.dots.size())));
  for (std::span<const POINT> points : {pieces.quad_points, pieces.dots}) {
    // Adding 1 keeps the step above zero and the samples at 32 or fewer: 31 points give step 1 and
    // 31 samples, 4096 points give step 129 and 32 samples.
    const size_t step = points.size() / 32 + 1;
    for (size_t i = 0; i < points.size(); i += step) hash = Mix(hash, Word(points[i].x - o.x, points[i].y - o.y));
  }
  return hash;
}

// The kept points are already relative, the given ones are not; subtracting o here compares them
// without building a shifted copy.
bool SameRelative(std::span<const POINT> kept, std::span<const POINT> given, POINT o) {
  if (kept.size() != given.size()) return false;
  for (size_t i = 0; i < kept.size(); ++i)
    if (kept[i].x != given[i].x - o.x || kept[i].y != given[i].y - o.y) return false;
  return true;
}

}  // namespace

// The counts have to match too, since the same points split differently are another figure.
bool FigureCache::Same(const Entry& entry, const FigurePieces& pieces) {
  const POINT o = pieces.origin();
  return entry.width == pieces.width && entry.turns_both_ways == pieces.turns_both_ways &&
         std::equal(entry.quad_counts.begin(), entry.quad_counts.end(), pieces.quad_counts.begin(),
                    pieces.quad_counts.end()) &&
         SameRelative(entry.quad_points, pieces.quad_points, o) && SameRelative(entry.dots, pieces.dots, o);
}

FigureCache::Lookup FigureCache::find(const FigurePieces& pieces) {
  Lookup found;
  // An empty figure must leave before HashOf, because origin() would take the front of an empty
  // list. Both cases return keep as false.
  if (pieces.quad_points.size() + pieces.dots.size() > kLargestFigure ||
      (pieces.quad_points.empty() && pieces.dots.empty()))
    return found;
  found.hash = HashOf(pieces);
  for (Entry& entry : entries_)
    if (entry.hash == found.hash && Same(entry, pieces)) {
      entry.used = ++clock_;
      // Points into entries_, so the rows must be used before the next keep, which may move or
      // overwrite them.
      found.rows = &entry.rows;
      return found;
    }
  // Figures share a slot when their hashes agree modulo 512: hashes 5 and 517 both use slot 5, and
  // if they alternate, each erases the other's sighting.
  uint64_t& seen = seen_[found.hash % kSeen];
  found.keep = seen == found.hash;
  seen = found.hash;
  return found;
}

const std::vector<FigureRow>& FigureCache::keep(const FigurePieces& pieces, uint64_t hash,
                                                std::vector<FigureRow> rows) {
  Entry* entry = nullptr;
  if (entries_.size() < kEntries) {
    entry = &entries_.emplace_back();
  } else {
    // Every hit and every store takes a new clock value, so the smallest one marks the entry
    // unused for longest.
    entry = &*std::min_element(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return a.used < b.used; });
  }
  const POINT o = pieces.origin();
  const auto relative = [o](std::span<const POINT> points) {
    std::vector<POINT> out(points.begin(), points.end());
    for (POINT& p : out) p = {p.x - o.x, p.y - o.y};
    return out;
  };
  *entry = {hash,
            ++clock_,
            pieces.width,
            pieces.turns_both_ways,
            relative(pieces.quad_points),
            relative(pieces.dots),
            {pieces.quad_counts.begin(), pieces.quad_counts.end()},
            std::move(rows)};
  return entry->rows;
}

FigureCache& ThreadFigureCache() {
  thread_local FigureCache cache;
  return cache;
}

}  // namespace platform::gdi
