// Joining the closed paths of the outline path store that share an edge and
// have one colour, and building one flat object per remaining path (an
// outer polygon and up to two holes) facing the camera.
#pragma once

#include <cstdint>

#include "animation/outline_paths.h"
#include "geometry/vector3.h"

inline constexpr std::uint16_t kJoinRefused = 0xFFFF;

// The next polygon, edge and vertex index of the scratch model being built.
struct BuilderCounters {
  std::int32_t polygon = 0;
  std::int32_t edge = 0;
  std::int32_t vertex = 0;
  std::int16_t model = -2;
};

extern "C" {

void JoinStorePaths();
std::uint16_t JoinAtSharedEdge(std::int16_t p, std::int16_t q, std::int16_t x, std::int16_t y);
void WalkLoop(std::int16_t start, int forward);
int BuildStoreObjects();
int AppendLoop(BuilderCounters* counters, std::int16_t start, int forward, double depth);
void OutlinePointTo3D(float x, float y, double depth, Vector3* out);
int BuildPoolPolygon(const PathPools* pools, BuilderCounters* counters);

}  // extern "C"

// The colour that replaces the scene's default object colour: the
// configured colour for new objects, read once per pass over a drawing.
void TakeConfiguredColor(std::uint8_t rgb[3]);
