// Geometric checks of outline regions and side faces for the bevel layers:
// edges of a region that cross each other, and a new face that crosses
// faces made before it.
#pragma once

#include "animation/solid_faces.h"

// Non-zero when two edges of the region's loops cross or overlap (edges
// that only share an end point do not count).
int RegionSelfIntersects(const SolidFace* region);
// -5 when the face cuts through a face of the list (both straddle each
// other's plane and overlap along the planes' common line), else 0.
int CheckFaceCrossing(const SolidFace* face, const SolidFace* list);
