/*
 * Projects the vertices of a clipped polygon to the screen and joins them into raster edges.
 * ProjectClipVertex is called per vertex in outline order; it reuses the stored projection of
 * scene vertices and computes that of crossing points, whose screen-projected layers also get new
 * coordinates. The stage in CurrentClipState remembers the preceding vertex, so each call after
 * the first adds one edge. The clip bounds are kept both in pixels and as fractions of the half
 * window, and are set or reset together.
 */
#include "render/raster_projection.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "geometry/camera_view.h"
#include "geometry/link_records.h"
#include "geometry/scalar_math.h"
#include "raster/edge_table.h"
#include "raster/raster_memory.h"
#include "render/clip_pipeline.h"
#include "render/pass_state.h"
#include "render/point_projection.h"
#include "render/render_state.h"
#include "render/scene_vertex.h"

int ScreenClipLeft = 0;
int ScreenClipRight = 0;
int ScreenClipBottom = 0;
int ScreenClipTop = 0;
double WindowLimitLeft = 1.0;
double WindowLimitRight = 1.0;
double WindowLimitBottom = 1.0;
double WindowLimitTop = 1.0;
std::span<SceneVertex> CurrentSceneVertices;

// The limits are distances from the window's centre in half windows. With a width of 800, left 200
// gives (400 - 200) / 400 = 0.5 and right 599 also gives 0.5; the + 1 is there because right and
// top are inclusive. The full window gives 1.0 on all sides, as after a reset.
void SetScreenClipBounds(int left, int bottom, int right, int top) {
  const double hw = DisplayProducerWidth() * 0.5;
  const double hh = DisplayProducerHeight() * 0.5;
  WindowLimitLeft = (hw - left) / hw;
  WindowLimitRight = (right + 1 - hw) / hw;
  WindowLimitBottom = (hh - bottom) / hh;
  WindowLimitTop = (top + 1 - hh) / hh;
  ScreenClipLeft = left;
  ScreenClipBottom = bottom;
  ScreenClipRight = right;
  ScreenClipTop = top;
}

void ResetScreenClipBounds() {
  ScreenClipLeft = ScreenClipRight = ScreenClipBottom = ScreenClipTop = 0;
  WindowLimitLeft = WindowLimitRight = WindowLimitBottom = WindowLimitTop = 1.0;
}

// Returns 16.16 fixed point and pulls values within 0.0005 of a whole number onto it, so that
// rounding noise does not move an edge: 12.9997 becomes 13. Otherwise 12.4 gives 812646 with exact
// edges and 12 * 65536 without. The value must fit the 16 integer bits.
std::int32_t SnapScreenCoordinate(double value, bool exactEdges) {
  const double c = std::floor(value + 0.999999);
  const double f = std::floor(value);
  if (c - value < 0.0005) return static_cast<std::int32_t>(c) * 65536;
  if (value - f < 0.0005) return static_cast<std::int32_t>(f) * 65536;
  if (exactEdges) return static_cast<std::int32_t>(value * 65536);
  return static_cast<std::int32_t>(value) * 65536;
}

namespace {

constexpr std::uint32_t kLayerScreenProjected = 0x20;
constexpr std::uint32_t kLayerMirror = 0x100;

// A crossing point's screen-projected layers (mirror pictures, view
// maps) take their coordinates from where the point lands on the screen
// (sub-pixel units), through the map's screen scales and offsets in pixels,
// rather than from the vertex the clip started from.
void ProjectScreenLayers(ClipVertex& vertex, double sx, double sy) {
  // Outside high quality the layer's maxU holds the packed picture size, which the widening below
  // would destroy.
  if (!HighQualityFlag || SphericalProjectionOn) return;
  int n = 0;
  for (RecordLink* c = vertex.map.chain; c && n < PolygonMapLinkCount; c = c->next, ++n) {
    auto& work = *static_cast<RasterWorkRecord*>(c->record);
    LayerRecord* layer = work.layer;
    if (!layer || !(layer->flags & kLayerScreenProjected)) continue;
    const LinkRecord* link = GetLinkRecord(layer->mapEntry);
    if (!link) continue;
    // Scales and offsets run on across two vectors: both scales and the x offset are in the first,
    // the y offset begins the second.
    const double xScale = link->vectors831to833[0].x, yScale = link->vectors831to833[0].y;
    const double xOffset = link->vectors831to833[0].z, yOffset = link->vectors831to833[1].x;
    const auto fixed = [](double value, double scale) {
      const double q = scale != 0 ? std::trunc(value / scale * 65536) : 0;
      // Clamping comes before the integer conversion, which is undefined for a double out of
      // range; the mask then keeps 31 bits.
      const double held = std::clamp(q, -2147483648.0, 2147483647.0);
      return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(held)) & 0x7FFFFFFFu);
    };
    // The factor 0.25 turns quarter pixels into pixels: sx = 400 with offset 20 and scale 160
    // gives 80 / 160, stored as 32768.
    const std::int32_t u = fixed(sx * 0.25 - xOffset, xScale), v = fixed(sy * 0.25 - yOffset, yScale);
    work.coordinate[0][0] = u;
    work.coordinate[0][1] = v;
    if (!ContourPolygon && !((layer->flags & kLayerMirror) && !MirrorFrameFlag)) {
      layer->minU = std::min(layer->minU, u);
      layer->maxU = std::max(layer->maxU, u);
      layer->minV = std::min(layer->minV, v);
      layer->maxV = std::max(layer->maxV, v);
    }
  }
}

}  // namespace

void ProjectClipVertex(ClipVertex& vertex) {
  if (RasterOutOfMemory) return;
  ProjectionStageState& stage = CurrentClipState->projection;
  double sx = 0, sy = 0, depth = 0;
  std::int32_t ix = 0, iy = 0;
  const bool fromScene =
      vertex.sceneVertex >= 0 && static_cast<std::size_t>(vertex.sceneVertex) < CurrentSceneVertices.size();
  if (fromScene) {
    const SceneVertex& scene = CurrentSceneVertices[static_cast<std::size_t>(vertex.sceneVertex)];
    sx = scene.screenX;
    sy = scene.screenY;
    ix = scene.shortX;
    iy = scene.shortY;
    depth = scene.clipDepth;
  } else {
    Vector3& p = vertex.position;
    if (PerspectiveOn) {
      // Holds z away from zero, keeping its sign, so that the divisions below stay finite. This
      // changes the vertex itself, and depth is read from it afterwards.
      if (std::fabs(p.z) <= 1e-10) p.z = p.z < 0 ? -1e-10f : 1e-10f;
      sx = p.x / p.z * ProjectionScale[0] + ProjectionCentre[0];
      sy = p.y / p.z * ProjectionScale[1] + ProjectionCentre[1];
    } else {
      sx = p.x * ProjectionScale[0] + ProjectionCentre[0];
      sy = p.y * ProjectionScale[1] + ProjectionCentre[1];
    }
    depth = p.z;
    // The clip bounds are in pixels and sx, sy in sub-pixel units, hence the shift.
    const double firstColumn = static_cast<double>(ScreenClipLeft) * (1 << SubPixelShift);
    const double firstRow = static_cast<double>(ScreenClipBottom) * (1 << SubPixelShift);
    if (sx < firstColumn) sx = firstColumn;
    if (sy < firstRow) sy = firstRow;
    ix = TruncToShort(sx + 0.5);
    iy = TruncToShort(sy + 0.5);
    // Runs after the clamping so that the layer coordinates match the place where the point is
    // drawn.
    ProjectScreenLayers(vertex, sx, sy);
  }
  ScreenVertex point{};
  if (HighQualityFlag) {
    const bool exact = (AntiAliasOptions & 0x1) != 0;
    point.x = SnapScreenCoordinate(sx, exact);
    point.y = SnapScreenCoordinate(sy, exact);
  } else {
    point.x = static_cast<std::int16_t>(ix) * 65536;
    point.y = static_cast<std::int16_t>(iy) * 65536;
  }
  point.value = vertex.sceneVertex;
  // The first vertex has no predecessor and adds no edge; it is kept in stage.first.
  if (stage.hasFirst) {
    const ScreenVertex previous{stage.previousX, stage.previousY, stage.previousValue};
    AddPolygonEdge(point, previous, vertex.colour.data(), stage.previous.colour.data(), vertex.polygon,
                   PolygonMapLinkCount, vertex.secondary.data(), stage.previous.secondary.data(), vertex.map.chain,
                   stage.previous.map.chain, depth, stage.previousDepth);
  } else {
    stage.hasFirst = 1;
    stage.first = vertex;
  }
  // Must follow AddPolygonEdge, which still needs the old values. The snapped position is stored,
  // so neighbouring edges share exactly the same end point.
  stage.previous = vertex;
  stage.previousX = point.x;
  stage.previousY = point.y;
  stage.previousValue = point.value;
  stage.previousDepth = depth;
}
