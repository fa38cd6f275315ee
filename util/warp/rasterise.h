// Scan conversion of a target quadrilateral into pixel moves, the source
// position stepped along with the target along edges and rows.
#pragma once

#include "warp/move_sink.h"
#include "warp/quad.h"

namespace qnd::warp {

// Emits one move for every pixel of `target` that lies within the result
// and whose source lies within the source picture. False when the corners
// cannot be ordered top to bottom, the quadrilateral covers no area, or the
// sink refused a batch.
bool RasteriseQuad(const Quad& target, const Quad& source, SIZE result, SIZE sourceSize, MoveSink& sink);

// Maps every pixel of the result through the inverse of the projective
// mapping of the unit square onto `target` and emits the moves from the
// source picture. False for a quadrilateral that has no such mapping
// (coincident or collinear corners) or a refused batch.
bool MapPerspective(const Quad& target, SIZE result, SIZE sourceSize, MoveSink& sink);

}  // namespace qnd::warp
