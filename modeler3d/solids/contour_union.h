// The non-zero union of closed rings in the plane: the rings' edges are cut
// where they cross, every piece that separates filled from empty space (by
// the rings' winding number on either side) is kept, and the pieces are
// linked into loops that run counter-clockwise round filled space (outer
// boundaries) and clockwise round empty space inside it (holes).
#pragma once

#include <vector>

struct UnionPoint {
  double x;
  double y;
};
using UnionRing = std::vector<UnionPoint>;

// Whether an edge of one ring crosses an edge of another, each passing
// strictly through the other (touching and shared edges do not count).
bool RingsCrossEachOther(const std::vector<UnionRing>& rings);

// The boundary loops of the region where the rings' winding number is not 0.
// Corners of the rings are kept where the boundary passes them; crossings
// become corners where the boundary turns there.
std::vector<UnionRing> NonZeroUnion(const std::vector<UnionRing>& rings);
