/*
 * Clips polygons one vertex at a time and passes what remains on to projection or an output
 * callback. A vertex runs through the left plane, the mirror plane (mirror frames only), upper y,
 * right, lower y and, by option, the near plane; each stage keeps its first and previous vertex in
 * CurrentClipState. BeginPolygon has to come before the first vertex and FlushClipPipeline after
 * the last, since the flush handles the closing edge. With spherical projection AddSphericalVertex
 * takes the vertices instead, splits wide edges by angle and adds them to the edge table. Both
 * paths stop passing points on once RasterOutOfMemory is set.
 */
#include "render/clip_pipeline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/camera_view.h"
#include "geometry/model_store.h"
#include "geometry/model_tables.h"
#include "geometry/object_store.h"
#include "geometry/scalar_math.h"
#include "raster/edge_table.h"
#include "raster/raster_memory.h"
#include "render/object_state.h"
#include "render/point_projection.h"
#include "render/pass_state.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render/scene_vertex.h"

ClipPipelineState* CurrentClipState = nullptr;
std::uint32_t ClipOptionBits = 1;
float MirrorPlane[4] = {0, 0, 0, 0};
std::uint32_t PolygonShadingFlags = 0;
int PolygonMapLinkCount = 0;
std::uint8_t ContourPolygon = 0;

void ClipPipelineState::BeginPolygon() {
  // Clearing the flags is enough: the stages read their stored vertices only after a flag says
  // they were set. The chosen `output` stays.
  for (ClipStageState& stage : stages) stage.hasFirst = 0;
  projection.hasFirst = 0;
  spherical.hasPrevious = 0;
  spherical.active = 0;
  spherical.crossings = 0;
}

double SphericalSubdivisionAngle = std::numbers::pi / 37;

namespace {

using StageFunction = void (*)(ClipVertex&);

void ToLastStage(ClipVertex& vertex) {
  if (CurrentClipState->output)
    CurrentClipState->output(vertex);
  else
    ProjectClipVertex(vertex);
}

// The optional stages are chosen here while vertices pass, and again by the flush; both must
// decide alike, or a stage would be left unclosed.
StageFunction AfterLeft() { return MirrorFrameFlag ? ClipToMirrorPlane : ClipToUpperYPlane; }
StageFunction AfterLowerY() { return (ClipOptionBits & 0x1) ? ClipToNearPlane : ToLastStage; }

constexpr std::uint32_t kLayerMapW = 0x4;
constexpr std::uint32_t kLayerScreenProjected = 0x20;
constexpr std::uint32_t kLayerBounded = 0x100;

const RasterWorkRecord& Work(const RecordLink* link) { return *static_cast<const RasterWorkRecord*>(link->record); }

// The crossing point's map coordinates, one work record per layer on a node
// of the polygon's list: each layer's u, v (and w for picture maps) at t
// from V toward P. Screen-projected layers keep V's values here; the
// projection stage gives them theirs from the point's screen position.
void InterpolateMapCoordinates(const ClipVertex& v, const ClipVertex& p, double t, ClipVertex& x) {
  if (!v.map.chain || !p.map.chain || PolygonMapLinkCount <= 0) return;
  RasterWorkRecord* last = AllocRasterRecords(PolygonMapLinkCount);
  RasterNode* node = last ? AllocRasterNode() : nullptr;
  if (!node) return;
  node->chain = last->owner;
  // The new node goes in front of the polygon's list, whose head travels in the vertices' mapList;
  // that is why RunStage copies mapList back after each call.
  node->next = x.mapList;
  x.mapList = node;
  x.map.chain = node->chain;
  const RecordLink* a = v.map.chain;
  const RecordLink* b = p.map.chain;
  for (RecordLink* c = node->chain; c; c = c->next) {
    auto& out = *static_cast<RasterWorkRecord*>(c->record);
    out = RasterWorkRecord{c, {}, a ? Work(a).layer : nullptr};
    if (!a || !b) continue;
    const std::int32_t* from = Work(a).coordinate[0];
    const std::int32_t* to = Work(b).coordinate[0];
    LayerRecord* layer = out.layer;
    const bool screen = layer && (layer->flags & kLayerScreenProjected) && !SphericalProjectionOn;
    for (int q = 0; q < 3; ++q) {
      const bool stepped = !screen && (q < 2 || (layer && (layer->flags & kLayerMapW)));
      // The difference is taken in double, as two 32-bit coordinates may lie further apart than 32
      // bits hold; from 1000 to 3000 at t 0.25 gives 1500.
      out.coordinate[0][q] =
          stepped ? from[q] + static_cast<std::int32_t>(t * (static_cast<double>(to[q]) - from[q])) : from[q];
    }
    // Fast mode keeps the picture's size where the bounds would be.
    const bool widen = layer && HighQualityFlag && !screen && !ContourPolygon &&
                       !((layer->flags & kLayerBounded) && !MirrorFrameFlag);
    if (widen) {
      layer->minU = std::min(layer->minU, out.coordinate[0][0]);
      layer->maxU = std::max(layer->maxU, out.coordinate[0][0]);
      layer->minV = std::min(layer->minV, out.coordinate[0][1]);
      layer->maxV = std::max(layer->maxV, out.coordinate[0][1]);
    }
    a = a->next;
    b = b->next;
  }
}

// The crossing point on the edge from V back to the previous vertex P at t.
ClipVertex Crossing(const ClipVertex& v, const ClipVertex& p, double t) {
  ClipVertex x = v;
  x.position = {static_cast<float>(v.position.x + t * (p.position.x - v.position.x)),
                static_cast<float>(v.position.y + t * (p.position.y - v.position.y)),
                static_cast<float>(v.position.z + t * (p.position.z - v.position.z))};
  if (SubPixelMode) {
    const std::int32_t t16 = static_cast<std::int32_t>(t * 65535);
    for (int i = 0; i < 4; ++i) x.colour[i] = static_cast<std::uint16_t>(LerpFixed16(v.colour[i], p.colour[i], t16));
    if (PolygonShadingFlags) {
      for (int i = 0; i < 3; ++i)
        x.secondary[i] = static_cast<std::uint16_t>(LerpFixed16(v.secondary[i], p.secondary[i], t16));
    }
  }
  // V's records and numbers must not stay on a made point: it gets its own records below, and the
  // -1 makes PanoramaPoint project it afresh.
  x.map = {};
  x.polygonReference = -1;
  x.sceneVertex = -1;
  InterpolateMapCoordinates(v, p, t, x);
  return x;
}

// One stage: `inside` says where V lies and `crossingT` gives the crossing
// fraction from V toward the previous vertex.
template <class CrossingT>
void RunStage(ClipStage index, ClipVertex& v, bool inside, CrossingT crossingT, StageFunction next) {
  ClipStageState& stage = CurrentClipState->stages[index];
  // The first vertex is only stored; the flush feeds it again to close the outline. For a triangle
  // with A inside, B outside and C inside, B passes on the crossing of AB, C passes on the
  // crossing of BC and then C itself, and the flush passes on A, so four vertices go on.
  if (!stage.hasFirst) {
    stage.first = v;
    stage.hasFirst = 1;
  } else {
    if (inside != (stage.previousInside != 0)) {
      ClipVertex x = Crossing(v, stage.previous, crossingT(v, stage.previous));
      if (RasterOutOfMemory) return;
      next(x);
      v.mapList = x.mapList;
    }
    if (!RasterOutOfMemory && inside) {
      // A copy goes on, so that later stages cannot alter the V stored below; only the head of the
      // map list is taken back.
      ClipVertex pass = v;
      next(pass);
      v.mapList = pass.mapList;
    }
  }
  stage.previousInside = inside ? 1 : 0;
  stage.previous = v;
}

double GuardDenominator(double den) {
  // Near-zero differences become 1e-10 with their sign kept, so the divisions stay finite.
  if (std::fabs(den) <= 1e-10) return den < 0 ? -1e-10 : 1e-10;
  return den;
}

// Rows count upwards with y: the top limit bounds positive y, the bottom
// limit negative y, as the vertex clip codes and the screen clip bounds have them.
double WindowLimit(ClipStage stage) {
  if (!IsRegionPass()) return 1.0;
  switch (stage) {
    case kStageLeft: return WindowLimitLeft;
    case kStageUpperY: return WindowLimitTop;
    case kStageRight: return WindowLimitRight;
    default: return WindowLimitBottom;
  }
}

// The four side planes: coordinate x (axis 0) or y (axis 1), sign s, inside
// on the side that `below` names (c <= Q when true).
void SidePlane(ClipStage index, ClipVertex& v, int axis, double s, bool below, StageFunction next) {
  const double k = WindowLimit(index);
  const auto coordinate = [axis](const ClipVertex& c) { return axis == 0 ? c.position.x : c.position.y; };
  // In perspective the plane passes through the eye, so its limit grows with depth. For the left
  // plane with s -1 and k 1, x -12 at z 10 has the limit -10 and is outside; with the previous
  // vertex at x -6, z 10, t is -2 / -6 = 1/3, which gives x -10.
  const auto boundary = [&](const ClipVertex& c) { return PerspectiveOn ? s * k * c.position.z : s * k; };
  const double c = coordinate(v);
  const double q = boundary(v);
  const bool inside = below ? c <= q : c >= q;
  const auto crossingT = [&](const ClipVertex& a, const ClipVertex& p) {
    double den = coordinate(a) - coordinate(p);
    if (PerspectiveOn) den -= s * k * (a.position.z - p.position.z);
    return (coordinate(a) - boundary(a)) / GuardDenominator(den);
  };
  RunStage(index, v, inside, crossingT, next);
}

double MirrorValue(const ClipVertex& v) {
  return MirrorPlane[0] * double{v.position.x} + MirrorPlane[1] * double{v.position.y} +
         MirrorPlane[2] * double{v.position.z} + MirrorPlane[3];
}

}  // namespace

// The left and lower y planes use sign -1 and keep c >= limit, the other two use sign 1 and keep c
// <= limit; a point exactly on a plane is inside.
void ClipToLeftPlane(ClipVertex& vertex) { SidePlane(kStageLeft, vertex, 0, -1.0, false, AfterLeft()); }
void ClipToUpperYPlane(ClipVertex& vertex) { SidePlane(kStageUpperY, vertex, 1, 1.0, true, ClipToRightPlane); }
void ClipToRightPlane(ClipVertex& vertex) { SidePlane(kStageRight, vertex, 0, 1.0, true, ClipToLowerYPlane); }
void ClipToLowerYPlane(ClipVertex& vertex) { SidePlane(kStageLowerY, vertex, 1, -1.0, false, AfterLowerY()); }

void ClipToNearPlane(ClipVertex& vertex) {
  const double nearLimit = NearClipDepth;
  const auto crossingT = [nearLimit](const ClipVertex& v, const ClipVertex& p) {
    return (v.position.z - nearLimit) / GuardDenominator(double{v.position.z} - p.position.z);
  };
  RunStage(kStageNear, vertex, vertex.position.z >= nearLimit, crossingT, ToLastStage);
}

void ClipToMirrorPlane(ClipVertex& vertex) {
  const auto crossingT = [](const ClipVertex& v, const ClipVertex& p) {
    const double gv = MirrorValue(v);
    const double den = gv - MirrorValue(p);
    // The inside test accepts values just under 0.0001, so both ends can be positive: 0.00005 at V
    // and 0.001 at P give -0.053, which fabs turns into a forward fraction. Nearly equal values
    // put the crossing at V.
    return std::fabs(den) <= 1e-10 ? 0.0 : std::fabs(gv / den);
  };
  RunStage(kStageMirror, vertex, MirrorValue(vertex) < 0.0001, crossingT, ClipToUpperYPlane);
}

void FlushClipPipeline(ClipVertex& last) {
  ClipPipelineState& state = *CurrentClipState;
  if (SphericalProjectionOn) {
    if (state.spherical.hasPrevious) FlushSphericalPipeline(last);
    return;
  }
  const auto feed = [&](ClipStage index, StageFunction stage) {
    // hasFirst is looked at only when the stage's turn comes, as closing an earlier stage can give
    // this one its first vertex.
    if (!state.stages[index].hasFirst || RasterOutOfMemory) return;
    ClipVertex first = state.stages[index].first;
    // The stored vertex carries the map list head of its own time, so the current one replaces it;
    // otherwise nodes added since would drop off the list.
    first.polygon = last.polygon;
    first.mapList = last.mapList;
    stage(first);
    last.mapList = first.mapList;
  };
  // Stages close in the order vertices pass them: closing one may still send a crossing and a
  // vertex into the next, which has to have them before it closes itself.
  feed(kStageLeft, ClipToLeftPlane);
  if (MirrorFrameFlag) feed(kStageMirror, ClipToMirrorPlane);
  feed(kStageUpperY, ClipToUpperYPlane);
  feed(kStageRight, ClipToRightPlane);
  feed(kStageLowerY, ClipToLowerYPlane);
  if (ClipOptionBits & 0x1) feed(kStageNear, ClipToNearPlane);
  if (state.projection.hasFirst && !RasterOutOfMemory) {
    ClipVertex first = state.projection.first;
    first.polygon = last.polygon;
    first.mapList = last.mapList;
    ToLastStage(first);
    last.mapList = first.mapList;
  }
}

namespace {

double Length(const Vector3& p) {
  return std::sqrt(double{p.x} * p.x + double{p.y} * p.y + double{p.z} * p.z);
}

// Where a vertex lands on the panorama: a scene vertex as the object pass
// projected it, a made one projected here.
SphericalPoint PanoramaPoint(const ClipVertex& v) {
  if (v.sceneVertex >= 0 && static_cast<std::size_t>(v.sceneVertex) < CurrentSceneVertices.size()) {
    const SceneVertex& scene = CurrentSceneVertices[static_cast<std::size_t>(v.sceneVertex)];
    return {scene.screenX, scene.screenY, scene.clipDepth, v};
  }
  float p[3] = {v.position.x, v.position.y, v.position.z};
  SphericalProject(p);
  const double x = ProjectionScale[0] * p[0] / (ProjectionWindow[1] - ProjectionWindow[0]) * 2 + ProjectionCentre[0];
  const double y = ProjectionScale[1] * p[1] / (ProjectionWindow[3] - ProjectionWindow[2]) * 2 + ProjectionCentre[1];
  return {x, y, p[2], v};
}

void EmitEdge(const SphericalPoint& from, SphericalPoint& to) {
  if (RasterOutOfMemory) return;
  const bool exact = (AntiAliasOptions & 0x1) != 0;
  const auto screen = [&](const SphericalPoint& p) {
    if (HighQualityFlag) return ScreenVertex{SnapScreenCoordinate(p.x, exact), SnapScreenCoordinate(p.y, exact), -1};
    return ScreenVertex{TruncToShort(p.x + 0.5) * 65536, TruncToShort(p.y + 0.5) * 65536, -1};
  };
  AddPolygonEdge(screen(to), screen(from), to.vertex.colour.data(), from.vertex.colour.data(), to.vertex.polygon,
                 PolygonMapLinkCount, to.vertex.secondary.data(), from.vertex.secondary.data(), to.vertex.map.chain,
                 from.vertex.map.chain, to.depth, from.depth);
}

// The panorama's borders in the frame's units.
struct Borders {
  double left;
  double right;
  double top;
  double bottom;
};

Borders PanoramaBorders() {
  // SubPixelMode counts four units a pixel, and the region's last column and row are included:
  // columns 0 to 99 give borders 0 and 100, or 0 and 400.
  const double s = SubPixelMode ? 4.0 : 1.0;
  return {RenderRegion.left * s, (RenderRegion.right + 1) * s, RenderRegion.top * s, (RenderRegion.bottom + 1) * s};
}

// A point on a border with the attributes of the crossing it belongs to.
SphericalPoint OnBorder(double x, double y, const SphericalPoint& crossing) {
  SphericalPoint p = crossing;
  p.x = x;
  p.y = y;
  return p;
}

// The edge from the previous point to this one, split at the seam when it
// runs more than half round the panorama.
void EmitSphericalEdge(SphericalStageState& sp, SphericalPoint& current) {
  const Borders b = PanoramaBorders();
  const double width = b.right - b.left, middle = b.left + width / 2;
  SphericalPoint& previous = sp.last;
  if (std::fabs(current.x - previous.x) <= width / 2) {
    EmitEdge(previous, current);
    return;
  }
  const bool previousRight = previous.x > middle;
  // The point on the right is shifted one width left, so that both lie about the left border. With
  // borders 0 and 400, previous 390 and current 10, px is -10, cx 10 and t 0.5, and the edge
  // becomes 390 to 400 and 0 to 10.
  const double px = previousRight ? previous.x - width : previous.x;
  const double cx = previousRight ? current.x : current.x - width;
  const double t = std::clamp((b.left - cx) / GuardDenominator(px - cx), 0.0, 1.0);
  SphericalPoint at{};
  at.vertex = Crossing(current.vertex, previous.vertex, t);
  at.y = current.y + t * (previous.y - current.y);
  at.depth = current.depth + t * (previous.depth - current.depth);
  SphericalPoint previousSide = OnBorder(previousRight ? b.right : b.left, at.y, at);
  SphericalPoint currentSide = OnBorder(previousRight ? b.left : b.right, at.y, at);
  EmitEdge(previous, previousSide);
  EmitEdge(currentSide, current);
  // Two crossings make a pair: the outline is open on both borders between them, and these edges
  // close it there. An unpaired last crossing is left to FlushSphericalPipeline.
  if (++sp.crossings % 2 == 0) {
    SphericalPoint leftFrom = OnBorder(b.left, sp.crossing.y, sp.crossing), leftTo = OnBorder(b.left, at.y, at);
    SphericalPoint rightFrom = OnBorder(b.right, sp.crossing.y, sp.crossing), rightTo = OnBorder(b.right, at.y, at);
    EmitEdge(leftFrom, leftTo);
    EmitEdge(rightFrom, rightTo);
  }
  sp.crossing = at;
}

void EmitSphericalVertex(SphericalStageState& sp, const ClipVertex& v) {
  SphericalPoint point = PanoramaPoint(v);
  if (!sp.active) {
    sp.active = 1;
    sp.first = point;
    sp.last = point;
    return;
  }
  EmitSphericalEdge(sp, point);
  sp.last = point;
}

void SubdivideSphericalEdge(SphericalStageState& sp, const ClipVertex& p, const ClipVertex& q, int depth) {
  if (RasterOutOfMemory) return;
  const double lp = Length(p.position), lq = Length(q.position);
  // A vertex at the eye has no direction and counts as angle 0, so its edge is not split.
  const double dot = lp > 0 && lq > 0 ? (double{p.position.x} * q.position.x + double{p.position.y} * q.position.y +
                                         double{p.position.z} * q.position.z) /
                                            (lp * lq)
                                      : 1.0;
  // Rounding can push the cosine slightly past 1, where acos has no value.
  const double angle = std::acos(std::clamp(dot, -1.0, 1.0));
  if (angle > SphericalSubdivisionAngle && depth < 16) {
    // The bisector of the angle cuts the edge in the ratio of the two lengths, so each part covers
    // half the angle: lengths 1 and 3 cut it at 0.25.
    const double w = lp / (lp + lq);
    if (w > 1e-6 && w <= 0.999999) {
      // Crossing() interpolates from its first vertex toward its second.
      const ClipVertex made = Crossing(p, q, w);
      SubdivideSphericalEdge(sp, p, made, depth + 1);
      SubdivideSphericalEdge(sp, made, q, depth + 1);
      return;
    }
  }
  // Points made by the split are emitted here, in order from p to q; a scene vertex is left to
  // AddSphericalVertex, or to the flush when it closes the outline.
  if (q.sceneVertex == -1) EmitSphericalVertex(sp, q);
}

}  // namespace

void AddSphericalVertex(ClipVertex& vertex) {
  SphericalStageState& sp = CurrentClipState->spherical;
  if (sp.hasPrevious) {
    SubdivideSphericalEdge(sp, sp.previousVertex, vertex, 0);
  } else {
    sp.hasPrevious = 1;
    sp.firstVertex = vertex;
  }
  EmitSphericalVertex(sp, vertex);
  sp.previousVertex = vertex;
}

void FlushSphericalPipeline(ClipVertex&) {
  SphericalStageState& sp = CurrentClipState->spherical;
  SubdivideSphericalEdge(sp, sp.previousVertex, sp.firstVertex, 0);
  if (!sp.active) return;
  EmitSphericalEdge(sp, sp.first);
  if (sp.crossings % 2 == 0) return;
  // Round a pole: along the left border to the cap row, across it and back
  // up the right border.
  const Borders b = PanoramaBorders();
  // The cap is the border nearer to the crossing: between 0 and 200, a crossing at y 30 takes 0
  // and one at 150 takes 200.
  const double cap = b.top + (b.bottom - b.top) / 2 >= sp.crossing.y ? b.top : b.bottom;
  SphericalPoint leftFrom = OnBorder(b.left, sp.crossing.y, sp.crossing), leftCap = OnBorder(b.left, cap, sp.crossing);
  SphericalPoint rightCap = OnBorder(b.right, cap, sp.crossing), rightTo = OnBorder(b.right, sp.crossing.y, sp.crossing);
  EmitEdge(leftFrom, leftCap);
  EmitEdge(leftCap, rightCap);
  EmitEdge(rightCap, rightTo);
}

void SetSphericalSubdivisionAngle() {
  std::uint64_t room = EdgeTable.capacity > EdgeTable.count ? EdgeTable.capacity - EdgeTable.count : 0;
  for (std::uint32_t h = 0; h < ObjectTable.count; ++h) {
    const ObjectRecord* object = GetObjectRecordRaw(static_cast<std::int16_t>(h));
    if (!object || !ObjectInUse(*object) || ObjectKind(*object) != kKindMesh || (object->flags & kObjectDrawn)) continue;
    ModelRecord model{};
    if (GetModelRecordCopy(object->dataIndex, &model) == 0) room += model.edgeCount;
  }
  const std::uint64_t edges = EdgeTable.count;
  // With 4000 free entries, 2000 edges in meshes not yet drawn and 1000 edges in the table, c is
  // 12 and the angle pi / 13. No room gives pi, which no angle exceeds, so nothing is split; an
  // empty table gives the starting value of pi / 37.
  const std::uint64_t c = edges == 0 ? 36 : std::min<std::uint64_t>(36, 2 * room / edges);
  SphericalSubdivisionAngle = std::numbers::pi / static_cast<double>(c + 1);
}
