// The smooth path of the object pass for polygons shaded per pixel: each
// vertex carries its averaged (or grouped) normal, bent to the silhouette
// where it faces the other way from its polygon and encoded in 14 bits,
// into the clip pipeline and the scan converter, whose shaded span lights
// every pixel.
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
// kSmoothDone, kSmoothFailed (a normal, polygon or edge that cannot be had,
// no scan record) or kSmoothStopped (the user stopped).
int PrepareObjectPolygons(const SmoothPassArguments& arguments);
// Main polygons skipped (fewer than 3 sides) or dropped (inside-only rule,
// nothing on a scan line) by the last call, for the tests.
extern int SmoothPolygonsDropped;
