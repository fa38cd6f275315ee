// Per-pixel light evaluation of the smooth path: the diffuse colour (the
// surface colour lit by every light) and the highlight colour added on top,
// in 14-bit fixed-point vectors and 8-bit colours, with each light's kind,
// range attenuation, spot cone, shadow factor and a repeated, saturating
// pull toward the surface colour (diffuse) or white (highlight).
#pragma once

#include <cstdint>
#include <vector>

#include "raster/fixed_vector.h"
#include "raster/frame_lights.h"
#include "raster/raster_records.h"

// Settings of the light evaluation, by light kind (0 bulb, 1 distant, 2 spot).
struct PixelLightSettings {
  bool diffuseAllowed[3] = {true, true, true};
  bool highlightAllowed[3] = {true, true, true};
  // Measure the highlight against the second vector instead of the view.
  bool highlightAgainstSecond[3] = {false, false, false};
  int diffuseMultiplier = 1;
  int highlightMultiplier = 1;
  // Bulbs take per-pixel light vectors like spots.
  bool pointLightsPerPixel = true;
  // Soften the diffuse term through the soft diffuse lobe.
  bool softDiffuse = false;
  // Report highlights within the glint cone as sparkle points.
  bool glints = false;
};
extern PixelLightSettings PixelLights;

// The frame's exact light mode: light directions recomputed in floating
// point from each pixel's 3D point. The frame renderer sets it per frame.
extern std::uint8_t ExactPixelLightMode;

// What the span stage keeps per light for the pixel in hand: the 14-bit
// vector from the light to the pixel and the diffuse dot (-1: no highlight).
struct PixelLightState {
  FixedVector3 fromLight;
  std::int32_t slot;
};
// One per entry of FrameLightTable.
extern std::vector<PixelLightState> PixelLightStates;

struct PixelRecord {
  int x;
  int row;
  std::uint16_t depth;
};

struct PixelLightInput {
  const RasterPolygon* polygon = nullptr;
  PixelRecord pixel{};
  FixedVector3 normal{};
  std::uint8_t colour[4] = {};  // red, green, blue, transparency
  std::uint16_t lightMask = 0xFFFF;
  int highlightLevel = 0;       // 0..255: strength of highlights and reflections
  int selfIllumination = 0;
  bool useSecond = false;
  bool reflection = false;
  std::uint8_t reflectionColour[3] = {};
  float point[3] = {};
  FixedVector3 second{};
  bool shadowPass = true;
  bool rayTrace = false;
  std::uint8_t tracedColour[3] = {};
  int tracedWeight = 0;
};

struct PixelLightResult {
  std::uint8_t diffuse[3];
  std::uint8_t highlight[3];
};

inline constexpr std::uint32_t kPolygonBackSide = 0x4;
inline constexpr std::uint32_t kPolygonTintedHighlight = 0x8;
inline constexpr std::uint32_t kPolygonShadowsOnly = 0x4000;

void EvaluatePixelLight(const PixelLightInput& in, PixelLightResult& out);
// The same with each spot's and per-pixel bulb's direction, attenuation and
// cone factor in floating point from the pixel's own 3D point (taken from
// the pixel record, not from `in.point`), written into the light's record.
void EvaluatePixelLightExact(const PixelLightInput& in, PixelLightResult& out);
// The point of a pixel's centre at its depth, in the camera's own units.
void PixelToViewPoint(const PixelRecord& pixel, float point[3]);
// The spot factor with 13 fraction bits: 0 outside the outer cone.
std::int32_t SpotFactor(const LightEntry& light, const FixedVector3& fromLight);
// 0..255: the diffuse lobe widened by count one-degree steps each way.
int SoftDiffuseLobe(int count, int dot);
int SoftDiffuseLookup(int dot);
// 0..254 from the frame's attenuation tables (light number from 1).
int LightAttenuationIndex(const float point[3], const LightEntry& light, int lightNumber);
// The unit vector from the light to the point, and the attenuation index.
void LightDirectionAndAttenuation(double direction[3], const LightEntry& light, const float point[3], int lightNumber,
                                  int* index);
// The highlight weight of one light before the pull toward white: level
// times shadow factor, the falloff at u, faded below slot 512.
int HighlightWeight(int level, int shadowFactor, int u, int shininess, int slot);
