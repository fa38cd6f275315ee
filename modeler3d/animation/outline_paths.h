// The outline path store: closed paths of an imported drawing gathered point
// by point (collect mode) for joining, or each painted path turned straight
// into an object (direct mode); Bezier curves flattened into 12 pieces.
#pragma once

#include <cstdint>

#include "geometry/pools.h"

inline constexpr int kPathMaxPoints = 1000;
inline constexpr int kPathMaxHoles = 10;
inline constexpr std::int32_t kPathPointLimit = 32767;  // point links are 16-bit
inline constexpr std::uint16_t kPathPoolFailure = 0xFFFF;
inline constexpr std::uint16_t kPathUnknownOperator = 1024;
inline constexpr int kPathCloseOperator = 64;

struct OutlinePath {
  std::uint8_t done;
  std::int16_t parent;
  std::int16_t firstPoint;
  std::int16_t pointCount;
  std::int16_t holeStart[2];
  std::int16_t holeCount;
  std::int16_t holes[kPathMaxHoles];
  std::uint8_t corner[kPathMaxPoints];
  std::int16_t points[kPathMaxPoints];
};

struct OutlinePoint {
  float x;
  float y;
  std::uint8_t visits;
  std::uint8_t joined;
  std::int16_t previous;
  std::int16_t next;
};

struct PathStore {
  PoolHandle paths = -1;
  PoolHandle colors = -1;  // four bytes per path
  PoolHandle points = -1;
  std::int32_t pathCapacity = 0;
  std::int32_t pathCount = 0;
  std::int32_t pointCapacity = 0;
  std::int32_t pointCount = 0;
  std::int32_t current = 0;
  std::int16_t lastPoint = -1;
  std::uint8_t color[4] = {};
  std::uint8_t cornerFlag = 0;
  bool joined = false;
  bool takeColor = false;
  bool directMode = false;
  std::uint8_t configuredColor[3] = {};
};

extern PathStore OutlineStore;

struct PathPools {
  PoolHandle points = -1;  // x, y floats
  std::int32_t pointCount = 0;
  std::int32_t pointCapacity = 0;
  PoolHandle segments = -1;  // two int16 point indices
  std::int32_t segmentCount = 0;
  std::int32_t segmentCapacity = 0;
  std::int32_t stackIndex = 0;
  bool end = false;
};

OutlinePath* PathAt(std::int32_t index);
OutlinePoint* PathPointAt(std::int32_t index);
std::uint8_t* PathColorAt(std::int32_t index);

extern "C" {

std::uint16_t ReadPaintedPath(std::int16_t* handle, std::uint8_t color[4]);
void NewPath();
// 1, or 0 when the path or the store is full.
int StartSubpath(float x, float y, std::uint8_t corner);
int AddPathPoint(float x, float y, std::uint8_t corner);
void GetCurrentPoint(float* x, float* y);
void MarkLastPointCorner();
void ResetPathStore();
std::int32_t AddPoolPoint(PathPools* pools, float x, float y);
std::int32_t AddPoolSegment(PathPools* pools, std::int16_t from, std::int16_t to);
std::uint16_t ReadSubpath(PathPools* pools);

}  // extern "C"
