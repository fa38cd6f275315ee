// Point projection with clip codes, shared by the wire preview and the
// object pass, and the panoramic spherical projection.
#pragma once

#include <cstdint>

#include "geometry/matrix4.h"

// ClipCode bits.
inline constexpr std::uint8_t kClipLeft = 0x1;
inline constexpr std::uint8_t kClipRight = 0x2;
inline constexpr std::uint8_t kClipBelow = 0x4;
inline constexpr std::uint8_t kClipAbove = 0x8;
inline constexpr std::uint8_t kClipNear = 0x10;
inline constexpr std::uint8_t kClipOverflow = 0x40;
inline constexpr std::uint8_t kClipBehindEye = 0x80;

inline constexpr int kProjectCodes = 0x1;
inline constexpr int kProjectScreen = 0x2;

// In: a model-space point. Out: screen x, y (pixels or quarter pixels) and
// the normalised depth, with the integer screen position (ix 0x8000 and iy
// the clip code when the point cannot be drawn).
struct ProjectedPoint {
  float x;
  float y;
  float z;
  std::int16_t ix;
  std::int16_t iy;
};
static_assert(sizeof(ProjectedPoint) == 16);

// The projection state shared with the object pass and the frame.
extern Matrix4 ModelViewMatrix;
extern Matrix4 NormalisedViewMatrix;
extern double ProjectionWindow[4];  // xmin, xmax, ymin, ymax
extern double ProjectionDistance;
extern float ProjectionCentre[2];
extern float ProjectionScale[3];  // half width, half height, camera distance
extern float ProjectionUnit;
extern int SubPixelShift;
extern double NearLimit;
extern double ReducedZoomBounds[4];  // left, top, right, bottom factors
extern int SphericalProjectionOn;
// Read by the frame's later stages after UseWholePixelScale.
extern double FrameDepthSpan;
extern double HalfWindowSize[2];

void SetupPointProjection(const Matrix4& modelView);
int ProjectPoint(ProjectedPoint* point, int flags);
// A camera-space point to (window x, window y, distance).
void SphericalProject(float point[3]);
void ResetSphericalAngles();
// The turn SphericalProject gives camera-space directions before taking
// their longitude and latitude, for the active camera now, as a matrix.
Matrix4 SphericalTurnMatrix();
void UseWholePixelScale();
