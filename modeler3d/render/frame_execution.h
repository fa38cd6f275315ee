// One frame of the scene: the re-entry guard, the empty-scene test, the
// clear to the background with the wire preview, or the software frame with
// its render region and the per-object scan-line extents; and the timed map
// pass of the render pre-pass.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/matrix4.h"
#include "geometry/object_record.h"

// The rows one object can reach; 0x7FFF / -1 when it reaches none.
struct ObjectScanExtent {
  std::int16_t firstLine;
  std::int16_t lastLine;
  std::int16_t groupFirstLine;
  std::int16_t groupLastLine;
};
static_assert(sizeof(ObjectScanExtent) == 8);

// The extents of the last frame, by object handle.
extern std::vector<ObjectScanExtent> ObjectScanExtents;
// The last frame's result (kFrameDone, kFrameNotPrepared for a region too
// large or extents not readable, kFrameOutOfMemory, or the frame renderer's
// own code), so that a failed frame is told apart from a fast one.
extern int LastFrameResult;
// Set when a double-resolution frame does not fit the raster limits.
extern std::uint8_t FrameTooLargeFlag;
// Left edge of the viewport before doubling; -1 while the frame is not doubled.
extern int DoubledViewportLeft;
inline constexpr int kMaxRasterHeight = 8192;
// Bit of the raster option byte that asks for double resolution.
inline constexpr std::uint8_t kRasterDoubleResolution = 0x2;

// Milliseconds; 0 at once while a frame runs.
int RenderFrame();
int ExecuteFrame();
int RunTimedScenePass(int total, int* counter);
void ClearDisplayToBackground();
int SetupRenderRegion();
int PrepareObjectExtents();
int ComputeChildExtents(std::int16_t first, const Matrix4& parent, int parentDrawn, ObjectScanExtent* group);
int ComputeObjectExtent(const ObjectRecord& object, const Matrix4& toCamera, ObjectScanExtent* extent);
// The camera matrix scaled so that x / z and y / z run from -1 to 1 across
// the view; plain camera space for the spherical projection.
Matrix4 NormalisedCameraMatrix();
