// The vertex light model: the colour of a surface point lit by the frame's
// lights, once per flat polygon or per vertex. Lights fill the headroom left
// in each channel, so no sum passes the surface colour (diffuse) or white
// (highlight). Also the facing test and the plane-gradient shading of large
// flat polygons.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "geometry/vector3.h"

using LitColour = std::array<std::uint16_t, 4>;

// Colour C is red, green, blue, transparency in 0..1. The second colour
// (high-quality mode only) and the flat colour (ambient, high quality with
// render option 0x10) are written when asked for.
LitColour EvaluateLightModel(const Vector3& point, const Vector3& normal, const Vector3& facingNormal,
                             const float colour[4], LitColour* second, std::uint16_t flat[3]);
// Adds the second colour to the lit colour per channel, stopping at 255.
void AddSecondColour(LitColour& lit, const LitColour& second);
// 1 when the normal faces the eye; the view vector goes out.
int FacingTest(const Vector3& normal, const Vector3& point, Vector3* view);

struct PlaneGradient {
  double minX;
  double minY;
  double dx;
  double dy;
  // Lit and second colours of the (min x, min y) and (max x, min y)
  // corners, then the (max x, max y) and (min x, max y) corners as
  // differences to the corner below them.
  LitColour lit[4];
  LitColour second[4];
};
inline constexpr int kGradientShaded = 3;
// The polygon's camera-space corners: kGradientShaded with the record
// filled, or 0 when it is too thin or seen edge-on.
int SetupPlaneGradient(std::span<const Vector3> corners, const Vector3& normal, const float colour[4],
                       PlaneGradient* gradient);
LitColour InterpolatePlaneGradient(const Vector3& point, const PlaneGradient& gradient, LitColour* second);
