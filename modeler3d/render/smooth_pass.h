// The smooth path of the object pass: each vertex has its averaged (or
// grouped) normal, bent to the silhouette where it faces the other way from
// its polygon; shaded per pixel the normal itself goes on, encoded in 14
// bits, into the clip pipeline and the scan converter, whose shaded span
// lights every pixel; otherwise the vertex's lit colour does.
#pragma once

#include <array>
#include <cstdint>

#include "geometry/vector3.h"
#include "render/flat_pass.h"

// A unit component c encoded as trunc(c x 8191) + 8191.
std::array<std::uint16_t, 3> EncodeNormal(const Vector3& n);

inline constexpr int kSmoothDone = 0;
inline constexpr int kSmoothFailed = -1;
inline constexpr int kSmoothStopped = -3;

struct SmoothPassArguments {
  FlatPassArguments object;
  bool grouped = false;
};
// 1 and the refraction index of the first of the model's links whose map
// entry is a refracting surface, when render option 0x4 or 0x8 is on.
bool FindRefractingLayer(std::int16_t model, double* refraction);

// kSmoothDone, kSmoothFailed (a normal, polygon or edge that cannot be had,
// no scan record) or kSmoothStopped (the user stopped), or a code of the
// ray scene passed on. Vertices carry encoded normals under per-pixel
// shading, else their lit colours; every corner carries its surface layers'
// map coordinates. A refracting object's polygons are also triangulated
// into its ray scene.
int PrepareObjectPolygons(const SmoothPassArguments& arguments);
// Main polygons skipped (fewer than 3 sides) or dropped (inside-only rule,
// nothing on a scan line) by the last call, for the tests.
extern int SmoothPolygonsDropped;
