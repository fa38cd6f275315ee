// The wire and box preview of the scene: every shown object drawn as lines
// through the display producer (meshes as polygon outlines or bounding
// boxes, parts as point grids, lights and cameras as symbols), optionally
// fading with depth; and the measuring walk that gathers the scene's box.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "geometry/matrix4.h"
#include "geometry/object_record.h"
#include "geometry/vector3.h"
#include "render/point_projection.h"

class ImageBase;

inline constexpr int kPreviewDraw = 1;
inline constexpr int kPreviewMeasure = 0;
inline constexpr int kPreviewNoPartGrids = 2;
inline constexpr int kPreviewNoOutlines = 3;
inline constexpr int kBoxPolygonThreshold = 6;

extern double PreviewDepthNear;
extern double PreviewDepthFar;
extern double PreviewDepthSpan;
extern std::uint8_t DepthCueing;
extern std::uint8_t EraseMode;
extern std::uint8_t SingleEdgeMode;
extern int PreviewStyle;
extern std::uint8_t FastPreview;
extern std::uint32_t LastPreviewPoll;
extern Vector3 SceneBoxMin;
extern Vector3 SceneBoxMax;

void DrawScenePreview(int mode);
int WalkPreviewTree(const Matrix4& parent, std::int16_t first, int mode, int selectedOnly, int inherited);
int DrawObjectWire(const ObjectRecord& object, const Matrix4& world);
int DrawObjectWireByHandle(std::int16_t handle, const Matrix4& world);
void DrawPartGrid(std::int16_t handle, const Matrix4& world);
// Rows of rowLength points, then the columns across them; part flag 0x200
// closes the rows, 0x400 the columns.
void DrawPointGrid(std::span<const ProjectedPoint> points, int rowLength, std::uint32_t partFlags);
void DrawBox(const Vector3& minimum, const Vector3& maximum);
void DrawBoxEdges(int cued, const ProjectedPoint corners[8]);
int ProjectModelVertices(std::int16_t model, int vertexCount);
int DrawPolygonOutlines(std::int16_t model, int polygonCount);
int DrawPolygonOutlinesCued(std::int16_t model, int polygonCount);
// 1 when a equals b, the pair is already drawn or lies beyond the matrix;
// otherwise marks it and answers 0.
int TestAndMarkPair(int a, int b);
// Sets up an empty drawn-pair matrix for the vertex count.
void ClearDrawnPairs(int vertexCount);
void ResetWirePreview();

// While a render driver call draws, the scene's overlay producer (which the
// light and camera symbols draw through) is pointed at the buffer being
// rendered: its consumers and cookies and its height, put back afterwards.
class SymbolRoute {
 public:
  SymbolRoute();
  ~SymbolRoute();
  SymbolRoute(const SymbolRoute&) = delete;
  SymbolRoute& operator=(const SymbolRoute&) = delete;

 private:
  bool routed_ = false;
  int height_ = 0;
  int flags_ = 0;
  std::vector<std::pair<ImageBase*, int>> saved_;
};
