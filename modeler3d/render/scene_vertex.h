// The object pass's per-vertex record: the projected screen point, the clip
// depth, the integer screen point (short x 0x8000 with the clip code in
// short y when it cannot be drawn) and the camera-space point.
#pragma once

#include <cstdint>
#include <span>

struct SceneVertex {
  float screenX;
  float screenY;
  float clipDepth;
  std::int16_t shortX;
  std::int16_t shortY;
  float cameraX;
  float cameraY;
  float cameraZ;
};

// The scene vertices of the object being converted; empty between objects.
extern std::span<SceneVertex> CurrentSceneVertices;
