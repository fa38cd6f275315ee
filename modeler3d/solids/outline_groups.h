// Reading one outline group of the current object (a polygon and its holes,
// the current polygon range) into outline records in double precision:
// coincident points welded, holes flattened onto the outer polygon's plane,
// and the weld tolerance of the later stages derived from the shortest edge.
#pragma once

#include <cstdint>

#include "animation/solid_faces.h"

// Recomputed by every read: min(shortest edge / 1e7, 0.001) and three times it.
extern double OutlineWeldTolerance;
extern double OutlineTripleWeldTolerance;

// A new region for the current polygon range; null when memory runs out or
// a polygon's first edge cannot be found. The plane of its first loop is
// left for ComputeRegionPlane.
SolidFace* ReadOutlineGroup(int orientation);
// One loop from the current model's edges first .. end - 1, ascending or
// descending; with project set, points are moved onto the plane n . p = offset.
SolidHalfEdge* ReadLoopForward(std::int32_t first, std::int32_t end, double offset, const double n[3], int project);
SolidHalfEdge* ReadLoopBackward(std::int32_t first, std::int32_t end, double offset, const double n[3], int project);
// The unit Newell normal of the region's first loop; -5 when shorter than 1e-4.
int ComputeRegionPlane(const SolidFace* region, double normal[3]);
// The mean of n . p over the first loop's points.
double RegionPlaneOffset(const SolidFace* region, const double n[3]);
