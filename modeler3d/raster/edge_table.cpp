#include "raster/edge_table.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <utility>

#include "geometry/camera_view.h"
#include "raster/scan_coverage.h"
#include "render/point_projection.h"
#include "render/render_state.h"

std::uint8_t EdgeAntiAliasing = 1;
double DepthScale = 1.0;
std::uint32_t AntiAliasOptions = 0;
std::int32_t ActiveInsertions = 0;
std::int32_t FrameEdgeCount = 0;
std::uint8_t SuppressLayerChains = 0;
std::uint8_t RowOrderedEdges = 0;
double DepthUnscale = 1.0;
OutlinePoint OutlineTable[kOutlineCapacity] = {};
int OutlineCount = 0;

namespace {

constexpr std::int32_t kNearestKey = 0x4000;
constexpr std::int32_t kFarthestKey = 0xBFFF;
constexpr std::uint32_t kLayerZero = 0x2;
constexpr std::uint32_t kLayerPlain = 0x4;
constexpr std::uint32_t kLayerRowParameter = 0x20;
constexpr std::uint32_t kLayerBounded = 0x100;

// A bounded layer's box of map coordinates grows to take in u and v; the
// first edge of a polygon sets it outright.
void WidenLayerBox(LayerRecord& layer, std::int32_t u, std::int32_t v, bool first) {
  if (first) {
    layer.minU = layer.maxU = u;
    layer.minV = layer.maxV = v;
    return;
  }
  layer.minU = std::min(layer.minU, u);
  layer.maxU = std::max(layer.maxU, u);
  layer.minV = std::min(layer.minV, v);
  layer.maxV = std::max(layer.maxV, v);
}

RasterWorkRecord& WorkOf(RecordLink* link) { return *static_cast<RasterWorkRecord*>(link->record); }

// A 16.16 step over dy rows: the whole difference over no rows, saturated
// when a steep difference would overflow.
std::int32_t StepOver(std::int64_t difference, double dy) {
  if (dy == 0) return static_cast<std::int32_t>(difference);
  if (dy <= 1 && std::abs(static_cast<double>(difference)) >= dy * 2147483647.0)
    return difference < 0 ? static_cast<std::int32_t>(0x80000001u) : 0x7FFFFFFF;
  return static_cast<std::int32_t>(std::trunc(static_cast<double>(difference) / dy));
}

void StepPair(std::int32_t pair[2], std::uint16_t start, std::uint16_t end, double dy) {
  pair[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(start) << 16);
  pair[1] = StepOver((std::int64_t{end} - start) * 65536, dy);
}

std::uint16_t IntegerX(const RasterEdge& e) { return static_cast<std::uint16_t>(static_cast<std::uint32_t>(e.x) >> 16); }

void InsertEdge(RasterPolygon& polygon, RasterEdge& edge) {
  RecordLink** slot = &polygon.edgeList;
  for (; *slot; slot = &(*slot)->next) {
    const RasterEdge& other = *static_cast<RasterEdge*>((*slot)->record);
    if (RowOrderedEdges && other.y != edge.y) {
      if (other.y > edge.y) break;
      continue;
    }
    if (IntegerX(other) > IntegerX(edge) || (IntegerX(other) == IntegerX(edge) && other.slope > edge.slope)) break;
  }
  edge.owner->next = *slot;
  *slot = edge.owner;
}

void ActivatePolygon(RasterPolygon& polygon, const RasterEdge& edge) {
  const int depth = static_cast<int>(static_cast<std::uint32_t>(edge.depth) >> 16);
  RecordLink** slot = &ActivePolygonList;
  for (; *slot; slot = &(*slot)->next) {
    ++ActiveInsertions;
    const auto& other = *static_cast<RasterPolygon*>((*slot)->record);
    if (other.edgeList && static_cast<int>(static_cast<std::uint32_t>(static_cast<RasterEdge*>(other.edgeList->record)->depth) >> 16) >= depth) break;
  }
  polygon.owner->next = *slot;
  *slot = polygon.owner;
  polygon.flags |= kPolygonActive;
}

// The edge's end points in camera space: its start point, direction and the
// start copies from which the coverage rows find its 3D point per row.
void PlaceEdgeInSpace(RasterEdge& edge, const PendingEdge& pending) {
  const std::int32_t start[3] = {pending.startX / 4, pending.startY / 4,
                                 static_cast<std::int32_t>(static_cast<std::uint32_t>(pending.startDepth) << 16)};
  const std::int32_t end[3] = {pending.endX / 4, pending.endY / 4,
                               static_cast<std::int32_t>(static_cast<std::uint32_t>(pending.endDepth) << 16)};
  float a[3], b[3];
  UnprojectScreenPoint(start, a);
  UnprojectScreenPoint(end, b);
  for (int i = 0; i < 3; ++i) {
    edge.point[i] = a[i];
    edge.direction[i] = b[i] - a[i];
    edge.start[i] = a[i];
  }
  if (edge.start[2] == 0) edge.start[2] = 0.0001f;
  const float y = a[1] == 0 ? 0.0001f : a[1];
  edge.ratio = PerspectiveOn ? a[0] / y : 0.0f;
  edge.rowsTravelled = 0;
}

// Each layer's (start, end) pairs become (value, step, base) along the edge.
void StartLayerInterpolants(RecordLink* chain, double dy) {
  for (RecordLink* link = chain; link; link = link->next) {
    RasterWorkRecord& record = WorkOf(link);
    const LayerRecord* layer = record.layer;
    const std::uint32_t flags = layer ? layer->flags : 0;
    for (int q = 0; q < 3; ++q) {
      auto& value = record.coordinate[q];
      std::int64_t start = value[0], end = value[1];
      if (flags & kLayerZero) {
        start = end = 0;
      } else if (!(flags & kLayerPlain)) {
        if (q == 2) {
          start = end = 0;
        } else {
          const std::int32_t origin = layer ? (q == 0 ? layer->minU : layer->minV) : 0;
          const int shift = layer ? (static_cast<std::uint32_t>(layer->maxU) >> (8 * q)) & 0xFF : 0;
          start = (start - origin) * (std::int64_t{1} << shift);
          end = (end - origin) * (std::int64_t{1} << shift);
        }
      }
      std::int64_t step = end - start;
      const bool byRow = (flags & kLayerRowParameter) && (q < 2 || (flags & kLayerPlain));
      if (byRow && dy != 0) step = static_cast<std::int64_t>(std::trunc(static_cast<double>(step) / (dy / 4)));
      value[0] = static_cast<std::int32_t>(start);
      value[1] = static_cast<std::int32_t>(step);
      value[2] = static_cast<std::int32_t>(start);
    }
  }
}

}  // namespace

// The projection's centre and scale are in quarter pixels while the frame runs.
void UnprojectScreenPoint(const std::int32_t screen[3], float result[3]) {
  // The depth word is a 16-bit key in its upper half: unsigned, so keys
  // beyond 0x7FFF stay beyond the middle of the range.
  double z = (static_cast<double>(static_cast<std::uint32_t>(screen[2])) - 0x40000000) * DepthUnscale *
                 (1.0 / 2147483648.0) +
             DepthRange[0];
  double scaleZ = 1;
  if (PerspectiveOn) {
    z = -1 / z;
    scaleZ = z;
  }
  result[0] = static_cast<float>(scaleZ * ((screen[0] / 65536.0 - ProjectionCentre[0] / 4) / (ProjectionScale[0] / 4)));
  result[1] = static_cast<float>(scaleZ * ((screen[1] / 65536.0 - ProjectionCentre[1] / 4) / (ProjectionScale[1] / 4)));
  result[2] = static_cast<float>(z);
}

void ScaleToView(const float point[3], float out[3]) {
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  GetProjectionFactors(&xmin, &xmax, &ymin, &ymax);
  out[0] = static_cast<float>(point[0] * (xmax - xmin) / 2);
  out[1] = static_cast<float>(point[1] * (ymax - ymin) / 2);
  out[2] = static_cast<float>(point[2] * CameraDistance);
}

std::int32_t EncodeDepth(double z) {
  const double key = PerspectiveOn ? -1 / z : z;
  if (key < DepthRange[0]) return kNearestKey;
  if (key > DepthRange[1]) return kFarthestKey;
  return kNearestKey + static_cast<std::int32_t>((key - DepthRange[0]) / DepthScale * 65535.0);
}

void AddPolygonEdge(const ScreenVertex& first, const ScreenVertex& second, const std::uint16_t firstColour[3],
                    const std::uint16_t secondColour[3], RasterPolygon* polygon, int appliedLayers,
                    const std::uint16_t firstNormal[3], const std::uint16_t secondNormal[3],
                    RecordLink* firstLayers, RecordLink* secondLayers, double firstDepth, double secondDepth) {
  const std::int32_t d0 = EncodeDepth(firstDepth), d1 = EncodeDepth(secondDepth);
  const bool sameRow = (first.y >> 16) == (second.y >> 16);
  const bool halvesDiffer = ((first.y >> 15) & 1) != ((second.y >> 15) & 1);
  if (!sameRow || (EdgeAntiAliasing && halvesDiffer)) {
    PendingEdge* edge = AllocPendingEdge();
    if (!edge) return;
    const bool swap = second.y < first.y;
    const ScreenVertex& top = swap ? second : first;
    const ScreenVertex& bottom = swap ? first : second;
    const std::uint16_t* topColour = swap ? secondColour : firstColour;
    const std::uint16_t* bottomColour = swap ? firstColour : secondColour;
    const std::uint16_t* topNormal = swap ? secondNormal : firstNormal;
    const std::uint16_t* bottomNormal = swap ? firstNormal : secondNormal;
    edge->startX = top.x;
    edge->startY = top.y;
    edge->endX = bottom.x;
    edge->endY = bottom.y;
    for (int c = 0; c < 3; ++c) {
      edge->firstStart[c] = topColour[c];
      edge->firstEnd[c] = bottomColour[c];
      edge->secondStart[c] = EdgeAntiAliasing ? topNormal[c] : 0;
      edge->secondEnd[c] = EdgeAntiAliasing ? bottomNormal[c] : 0;
    }
    edge->firstStart[3] = edge->firstEnd[3] = 0;
    edge->texture = nullptr;
    edge->layers = nullptr;
    if (appliedLayers > 0 && !SuppressLayerChains) {
      if (!EdgeAntiAliasing) std::copy(firstNormal, firstNormal + 3, edge->secondStart);
      RasterWorkRecord* last = AllocRasterRecords(appliedLayers);
      if (!last) return;
      edge->layers = last->owner;
      RecordLink* from = swap ? secondLayers : firstLayers;
      RecordLink* to = swap ? firstLayers : secondLayers;
      const bool firstEdge = polygon->pendingEdgeCount == 0 && !polygon->edgeList;
      for (RecordLink* link = edge->layers; link && from && to; link = link->next, from = from->next, to = to->next) {
        RasterWorkRecord& record = WorkOf(link);
        record.layer = WorkOf(from).layer;
        for (int q = 0; q < 3; ++q) {
          record.coordinate[q][0] = WorkOf(from).coordinate[0][q];
          record.coordinate[q][1] = WorkOf(to).coordinate[0][q];
          record.coordinate[q][2] = 0;
        }
        if (record.layer && (record.layer->flags & kLayerBounded)) {
          WidenLayerBox(*record.layer, record.coordinate[0][0], record.coordinate[1][0], firstEdge);
          WidenLayerBox(*record.layer, record.coordinate[0][1], record.coordinate[1][1], false);
        }
      }
    }
    ++polygon->pendingEdgeCount;
    edge->polygon = polygon;
    if (!EdgeAntiAliasing) edge->secondEnd[0] = static_cast<std::uint16_t>(appliedLayers);
    edge->startDepth = swap ? d1 : d0;
    edge->endDepth = swap ? d0 : d1;
    const int row = EdgeAntiAliasing ? (top.y >> 16) >> 2 : top.y >> 16;
    if (row < 0 || static_cast<std::size_t>(row) >= PolygonBuckets.size() ||
        !PushBucketEntry(&PolygonBuckets[static_cast<std::size_t>(row)], reinterpret_cast<std::uintptr_t>(edge))) {
      --polygon->pendingEdgeCount;
      FreePendingEdge(edge);
      if (RasterOutOfMemory) return;
    } else {
      ++FrameEdgeCount;
    }
  }
  const double x0 = first.x / 65536.0, y0 = first.y / 65536.0, x1 = second.x / 65536.0, y1 = second.y / 65536.0;
  if (OutlineCount < kOutlineCapacity) {
    const bool down = (!sameRow || (EdgeAntiAliasing && halvesDiffer)) && second.y < first.y;
    OutlineTable[OutlineCount++] = {static_cast<float>(down ? x1 : x0), static_cast<float>(down ? y1 : y0),
                                    static_cast<float>(down ? d1 : d0)};
  }
  polygon->plane[0] += static_cast<float>((d0 + d1) * (y0 - y1));
  polygon->plane[1] += static_cast<float>((x0 + x1) * (d0 - d1));
  polygon->plane[2] += static_cast<float>((x0 - x1) * (y0 + y1));
}

int ActivateRowEdges(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= PolygonBuckets.size()) return 0;
  BucketEntry*& bucket = PolygonBuckets[static_cast<std::size_t>(row)];
  while (bucket) {
    auto* pending = reinterpret_cast<PendingEdge*>(PopBucketEntry(&bucket));
    RasterEdge* edge = AllocEdgeRecord();
    if (!edge) return 0;
    RecordLink* owner = edge->owner;
    *edge = RasterEdge{};
    edge->owner = owner;
    RasterPolygon& polygon = *pending->polygon;
    edge->count = static_cast<std::int16_t>((pending->endY >> 16) - (pending->startY >> 16));
    edge->y = static_cast<std::uint16_t>(pending->startY >> 16);
    edge->startFraction = static_cast<std::uint16_t>(pending->startY & 0xFFFF);
    edge->endFraction = static_cast<std::uint16_t>(pending->endY & 0xFFFF);
    const double dy = (std::int64_t{pending->endY} - pending->startY) / 65536.0;
    const std::int64_t dx = std::int64_t{pending->endX} - pending->startX;
    edge->x = pending->startX;
    edge->dx = StepOver(dx, dy);
    edge->slope = pending->startY == pending->endY
                      ? 0
                      : static_cast<std::int32_t>(std::trunc(static_cast<double>(dx) /
                                                             static_cast<double>(std::int64_t{pending->endY} - pending->startY) * 65536));
    edge->depth = static_cast<std::int32_t>(static_cast<std::uint32_t>(pending->startDepth) << 16);
    edge->depthStep = StepOver((std::int64_t{pending->endDepth} - pending->startDepth) * 65536, dy);
    const bool simple = (polygon.flags & kPolygonSimple) != 0;
    const bool positions = !simple && (polygon.appliedLayerCount != 0 ||
                                       (PerPixelLightPositions && (polygon.flags & kPolygonPerPixel)));
    if (positions) PlaceEdgeInSpace(*edge, *pending);
    edge->layers = pending->layers;
    if (polygon.appliedLayerCount != 0 && polygon.layerList) StartLayerInterpolants(edge->layers, dy);
    for (int c = 0; c < 3; ++c) StepPair(edge->normal[c], pending->firstStart[c], pending->firstEnd[c], dy);
    std::int32_t fourth[2];
    StepPair(fourth, pending->firstStart[3], pending->firstEnd[3], dy);
    edge->fourth = fourth[0];
    edge->fourthStep = fourth[1];
    const bool perPixel = (polygon.flags & kPolygonPerPixel) && !simple;
    const bool second = perPixel ? (polygon.flags & kPolygonSecondaryStepped) != 0
                                 : !simple && ((polygon.shadingWord & 0x3FC3) || (polygon.flags & kPolygonPlainSecondary));
    if (second)
      for (int c = 0; c < 3; ++c) StepPair(edge->secondary[c], pending->secondStart[c], pending->secondEnd[c], dy);
    if (!(polygon.flags & kPolygonActive)) ActivatePolygon(polygon, *edge);
    InsertEdge(polygon, *edge);
    --polygon.pendingEdgeCount;
    if (pending->texture) FreeTextureEnds(pending->texture);
    FreePendingEdge(pending);
  }
  return 0;
}
