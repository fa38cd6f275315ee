/*
 * Turns the polygons of one model into raster records, each outline lit with a single colour taken
 * at its first corner. RenderObjectPolygonsFlat walks the polygons in order, collects layers and
 * light for an outline, and sends its corners through the spherical, unclipped or clipped route.
 * Contours that follow an outline add their edges to its record and reuse its colour, so polygon
 * order matters. FillRasterPolygon then completes the record in high quality, using the outline
 * points gathered on the way. The remaining functions test a polygon for gradients and compute
 * shift counts for map coordinates.
 */
#include "render/flat_pass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "geometry/link_lists.h"
#include "geometry/model_records.h"
#include "geometry/model_store.h"
#include "geometry/vector_records.h"
#include "raster/edge_table.h"
#include "raster/material_record.h"
#include "raster/raster_memory.h"
#include "render/clip_pipeline.h"
#include "render/object_state.h"
#include "render/pass_state.h"
#include "render/polygon_layers.h"
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render/vector_routines.h"
#include "render/vertex_light.h"

void FillRasterPolygon(const PolygonShading& shading, RasterPolygon& record) {
  // The flag bits this function owns. They are cleared first, so a reused record keeps no old
  // value in them, and bits outside the set pass through unchanged.
  constexpr std::uint32_t kWritten = 0x1 | kPolygonPerPixel | kPolygonCallerB | kPolygonMetal | kPolygonCallerD |
                                     kPolygonUnlit | kPolygonTransparent | kPolygonPlainSurface | 0x100 |
                                     kPolygonComplete | kPolygonScreenLayer | kPolygonFacing;
  std::uint32_t flags = record.flags & ~kWritten;
  if (ObjectPerPixel) flags |= kPolygonPerPixel;
  if (shading.callerFlagB) flags |= kPolygonCallerB;
  if (MetalShading) flags |= kPolygonMetal;
  if (shading.callerFlagD) flags |= kPolygonCallerD;
  if (UnlitObject) flags |= kPolygonUnlit;
  if (PolygonFeatures & 0x800) flags |= kPolygonTransparent;
  if (PlainSurface) flags |= kPolygonPlainSurface;
  flags |= kPolygonComplete;
  if (PolygonFeatures & 0x200) flags |= kPolygonScreenLayer;
  if (shading.facing) flags |= kPolygonFacing;
  record.flags = flags;
  record.highlight = static_cast<std::uint16_t>(HighlightStrength255);
  record.shininess = static_cast<std::uint16_t>(ShininessInteger);
  record.surfaceId = static_cast<std::uint16_t>(RenderModelIndex);
  record.shadingWord = shading.packedLayers;
  record.appliedLayerCount = static_cast<std::uint16_t>(shading.appliedLayers);
  for (int i = 0; i < 4; ++i) record.baseColour[i] = shading.colour[i];
  record.normal[0] = shading.normal.x;
  record.normal[1] = shading.normal.y;
  record.normal[2] = shading.normal.z;
  if (ObjectPerPixel) {
    record.pixelWord = 0;
    for (int i = 0; i < 3; ++i) record.centre[i] = shading.centre[i];
    record.halfDiagonal = static_cast<float>(shading.halfDiagonal);
  } else {
    std::uint16_t words[6] = {};
    // Without per-pixel shading the space of the three centre floats holds 16-bit words instead,
    // with the flat colour in the first three. The old contents are read first so that the last
    // three words survive the write back.
    std::memcpy(words, record.centre, sizeof words);
    for (int i = 0; i < 3; ++i) words[i] = shading.flatColour[i];
    std::memcpy(record.centre, words, sizeof words);
  }
  record.marker = -1;
  record.spare = 0;

  double a = record.plane[0], b = record.plane[1], c = record.plane[2];
  const double length2 = a * a + b * b + c * c;
  // A plane normal shorter than 0.01 gives no usable direction, so it is dealt with before the
  // division by its length.
  if (length2 < 0.0001) {
    record.plane[2] = 0.0f;
    record.depthStepPerPixel = 0.0f;
    record.depthStepPerColumn = 0.0f;
    return;
  }
  const double length = std::sqrt(length2);
  a /= length;
  b /= length;
  c /= length;
  // Turned so that the depth component is never positive, which lets the slope test below check
  // one sign only.
  if (c > 0) {
    a = -a;
    b = -b;
    c = -c;
  }
  const int count = std::clamp(OutlineCount, 0, kOutlineCapacity);
  // The plane offset is the average over the outline points rather than the value at one corner.
  // With no points the old offset stays.
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    const OutlinePoint& p = OutlineTable[i];
    sum += a * p.x + b * p.y + c * p.depth;
  }
  record.plane[0] = static_cast<float>(a);
  record.plane[1] = static_cast<float>(b);
  record.plane[2] = static_cast<float>(c);
  if (count) record.plane[3] = static_cast<float>(sum / count);
  // On the plane, depth changes by -a/c for each column and -b/c for each row. With a = 0.6 and c
  // = -0.8 that is 0.75 per column, and depthStepPerPixel holds four times as much, 3. A plane
  // seen nearly edge on would give huge steps, so it gets zeros.
  if (c < -0.0001) {
    record.depthStepPerColumn = static_cast<float>(-a / c);
    record.depthStepPerRow = static_cast<float>(-b / c);
    record.depthStepPerPixel = 4 * record.depthStepPerColumn;
  } else {
    record.depthStepPerColumn = record.depthStepPerRow = record.depthStepPerPixel = 0.0f;
  }
}

// Adds the sides of the contours that directly follow the polygon to its own; up to four in total
// answers 0. Without contours the flat argument decides. With them, the answer is 1 if each
// contour of three or more sides has bit 0x20, or if the polygon and its contours make up the
// whole model. A quad with a triangular hole totals 7 and goes on to these tests.
int PolygonGradientTest(std::int16_t model, std::int32_t polygon, std::int32_t polygonCount, int sides, bool flat) {
  int total = sides;
  bool allFlat = true, contours = false;
  std::int32_t p = polygon + 1;
  for (; p < polygonCount; ++p) {
    ModelPolygon next{};
    if (GetModelPolygonCopy(model, p, &next) != 0) return 0;
    if (!(next.flags & 0x2)) break;
    contours = true;
    if (next.sideCount >= 3) {
      total += next.sideCount;
      if (!(next.flags & 0x20)) allFlat = false;
    }
  }
  if (total <= 4) return 0;
  if (!contours) return flat ? 1 : 0;
  return allFlat || (polygon == 0 && p == polygonCount) ? 1 : 0;
}

// The shift that moves the highest set bit of the extent up to bit 27. An extent of 0x10000 has 15
// leading zeros and gives 11; zero would give 28 and is held to 27, and extents from 0x10000000 up
// give 0.
int MapLinkShift(std::uint32_t extent) { return std::clamp(std::countl_zero(extent) - 4, 0, 27); }

void SetMapLinkShifts(std::int32_t minU, std::int32_t maxU, std::int32_t minV, std::int32_t maxV,
                      std::uint8_t shifts[2]) {
  const auto extent = [](std::int32_t low, std::int32_t high) {
    // Subtracting as unsigned avoids signed overflow: the full 32-bit range from lowest to highest
    // gives 0xFFFFFFFF.
    return static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
  };
  shifts[0] = static_cast<std::uint8_t>(MapLinkShift(extent(minU, maxU)));
  shifts[1] = static_cast<std::uint8_t>(MapLinkShift(extent(minV, maxV)));
}

// Counts outlines, not contours. An outline rejected by the inside-only test is taken off again.
std::int32_t FramePolygonCount = 0;

namespace {

constexpr std::uint32_t kPolygonOwnColour = 0x1;
constexpr std::uint32_t kPolygonContour = 0x2;
constexpr std::uint32_t kPolygonReversed = 0x40;
constexpr std::uint32_t kPolygonMirrorSkipped = 0x400;

Vector3 Transformed(const Matrix4& m, const Vector3& v) {
  Vector3 out{};
  return m.TransformPoint(out, v);
}

// The polygon's own colour bytes (red, green, blue, transparency).
void OwnColour(const ModelPolygon& polygon, std::uint8_t out[4]) {
  // Red sits in the lowest byte, so 0x80FF4020 gives red 0x20, green 0x40, blue 0xFF and
  // transparency 0x80.
  const auto value = static_cast<std::uint32_t>(polygon.value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace

void RenderObjectPolygonsFlat(const FlatPassArguments& arguments) {
  const std::int16_t model = arguments.model;
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return;
  // The clip state lives on this stack frame and is published through the global pointer. Exits
  // from the loop below are breaks, not returns, so that the previous pointer is always put back
  // at the end.
  ClipPipelineState pipeline;
  ClipPipelineState* const keptPipeline = CurrentClipState;
  CurrentClipState = &pipeline;
  PolygonMapLinkCount = 0;
  PolygonShadingFlags = 0;

  Matrix4 rotation = ModelToCamera;
  // Normals are directions, so they must be turned without being moved.
  rotation.ClearTranslation();
  ModelPolygon main{};
  RasterPolygon* mainRaster = nullptr;
  bool mainDropped = false;
  Vector3 normal{};
  LitColour lit{}, second{};
  AppliedLayers layers;
  std::uint16_t flat[3] = {};
  std::int32_t edgeOffset = 0;
  for (std::int32_t i = 0; i < record.polygonCount; ++i) {
    ModelPolygon polygon{};
    if (GetModelPolygonCopy(model, i, &polygon) != 0) break;
    // A polygon's corners start where those of the previous one end. The offset advances before
    // anything can skip the polygon: after polygons of 4 and 3 sides the next starts at edge 7,
    // even if neither was drawn.
    const std::int32_t first = edgeOffset;
    edgeOffset += polygon.sideCount;
    if (polygon.sideCount < 3) continue;
    const bool contour = (polygon.flags & kPolygonContour) != 0;
    if (MirrorFrameFlag) {
      if (polygon.flags & kPolygonMirrorSkipped) {
        // The bit is noted on the main polygon so that the contours after it are skipped as well;
        // the next outline replaces it.
        main.flags |= kPolygonMirrorSkipped;
        continue;
      }
      if (contour && (main.flags & kPolygonMirrorSkipped)) continue;
    }
    if (PollRenderAbort(-1) != 0) break;
    pipeline.BeginPolygon();
    if (!contour) {
      ++FramePolygonCount;
      main = polygon;
      mainDropped = false;
    } else {
      // The contours of a dropped outline have no raster record to join, so they are dropped with
      // it.
      if (mainDropped) continue;
      main.flags = (main.flags & ~kPolygonReversed) | (polygon.flags & kPolygonReversed);
    }
    ModelEdge edge{};
    Vector3 vertex{};
    if (GetModelEdgeCopy(model, first, &edge) != 0 || GetModelVertexCopy(model, edge.vertex, &vertex) != 0) break;
    if (arguments.shadingMode == 0 && arguments.cornerNormalsValid) {
      // In this mode the first corner's stored vector serves as the normal; otherwise it is
      // computed for outlines only, and a contour keeps the one of its outline.
      normal = Transformed(rotation, edge.edgeVector);
      NormalizeInPlace(&normal);
    } else if (!contour) {
      ComputePolygonNormalInFrame(&normal, model, i, first, ModelToCamera);
      // The normal is flipped when exactly one of the two holds, the reversed bit or a mirrored
      // object; when both hold they cancel out.
      if (((main.flags & kPolygonReversed) != 0) != arguments.mirrored) normal = {-normal.x, -normal.y, -normal.z};
    }
    const Vector3 point = Transformed(ModelToCamera, vertex);
    int facing = 0;
    if (!contour && ((HighQualityFlag && ObjectPerPixel) || arguments.insideOnly)) {
      Vector3 view{};
      facing = FacingTest(normal, point, &view);
      if (arguments.insideOnly && facing) {
        --FramePolygonCount;
        mainDropped = true;
        continue;
      }
    }

    ContourPolygon = contour ? 1 : 0;
    if (!contour) {
      PolygonFeatures = 0;
      if (!CollectPolygonLayers(LayerPass::kFlat, model, polygon, main.flags, &layers)) break;
      PolygonMapLinkCount = layers.count;
    }

    // The colour of the polygon at its first corner; a colour map supplies
    // the colour itself. A contour keeps its main polygon's colour, so that
    // the spans between a hole's edges and the outline's stay flat.
    std::uint8_t base[4];
    std::copy(arguments.colour, arguments.colour + 4, base);
    if (polygon.flags & kPolygonOwnColour) OwnColour(polygon, base);
    if (!contour && !PlainSurface) {
      float c[4] = {1.0f, 1.0f, 1.0f, arguments.colour[3] / 255.0f};
      // Without a colour layer the polygon's own colour is lit. With one, white is lit instead and
      // only the object's transparency is kept, because the layer brings the colour. The 0x800
      // feature set here marks the record transparent later and keeps the second colour from being
      // added.
      if (!layers.colourBits) {
        if (base[3] != 0) PolygonFeatures |= 0x800;
        for (int k = 0; k < 4; ++k) c[k] = base[k] / 255.0f;
      }
      lit = EvaluateLightModel(point, normal, normal, c, &second, flat);
      if (HighQualityFlag && !(PolygonFeatures & 0x800)) AddSecondColour(lit, second);
    } else if (HighQualityFlag && PlainSurface) {
      for (int k = 0; k < 3; ++k) lit[k] = second[k] = 0;
    }
    if (!HighQualityFlag && layers.count) {
      second[0] = static_cast<std::uint16_t>(layers.packed);
      second[1] = 0xFFFF;
    }

    if (!contour) {
      mainRaster = AllocPolygonRecord();
      if (!mainRaster) break;
      // Assigning a fresh record would wipe the owner link that came with the allocation, so it is
      // carried across. The outline count restarts here because the plane average must see this
      // polygon's points alone.
      RecordLink* owner = mainRaster->owner;
      *mainRaster = RasterPolygon{};
      mainRaster->owner = owner;
      OutlineCount = 0;
      mainRaster->layerList = layers.count && !PlainSurface ? layers.list : nullptr;
    }
    // A contour writes into the record of its outline, and that is how its edges become holes in
    // the same polygon.
    RasterPolygon* const raster = mainRaster;
    RasterNode* nodes = nullptr;

    ClipVertex last{};
    for (int k = 0; k < polygon.sideCount && !RasterOutOfMemory; ++k) {
      ModelEdge corner{};
      Vector3 v{};
      if (GetModelEdgeCopy(model, first + k, &corner) != 0 || GetModelVertexCopy(model, corner.vertex, &v) != 0) break;
      ClipVertex cv{};
      // The spherical route starts from camera space, the other two from clip space.
      cv.position = Transformed(SphericalProjectionOn ? ModelToCamera : ModelToClip, v);
      cv.colour = lit;
      cv.polygonReference = first + k;
      cv.sceneVertex = corner.vertex;
      cv.secondary = second;
      cv.polygon = raster;
      if (layers.count) {
        cv.map.chain = CornerLayerRecords(LayerPass::kFlat, record, corner, layers, !contour, &nodes);
        if (!cv.map.chain) break;
        cv.mapList = nodes;
      }
      // The last corner handed on is remembered because flushing the clip pipeline needs it to
      // finish the polygon.
      last = cv;
      if (SphericalProjectionOn)
        AddSphericalVertex(cv);
      else if (NoClipping)
        ProjectClipVertex(cv);
      else
        ClipToLeftPlane(cv);
    }
    if (!RasterOutOfMemory) FlushClipPipeline(last);
    if (HighQualityFlag && !contour) SetLayerShiftCounts(layers);
    // Corners sent to the pipeline point into these nodes, so they are freed only after the flush.
    // Freeing comes before the memory check so that it also happens when memory has run out.
    FreeRasterNodeList(nodes);
    if (RasterOutOfMemory) break;
    if (contour) continue;
    // No pending edges and no edge list means that nothing of the outline reached the raster. Its
    // record is given back, and the dropped mark keeps later contours from writing into it.
    if (raster->pendingEdgeCount == 0 && !raster->edgeList) {
      FreePolygonRecordWithLinks(raster);
      mainDropped = true;
      continue;
    }
    if (HighQualityFlag) {
      // Seen from behind, a polygon shaded per pixel is lit on its seen side.
      const PolygonShading shading{ObjectPerPixel && !facing ? 1 : 0,
                                   arguments.centre,
                                   arguments.halfDiagonal,
                                   base,
                                   flat,
                                   layers.packed,
                                   layers.count,
                                   normal,
                                   0,
                                   facing};
      FillRasterPolygon(shading, *raster);
    } else {
      // In lower quality the record gets only its layers and the simple flag; the plane and depth
      // steps are not computed on this path.
      raster->appliedLayerCount = static_cast<std::uint16_t>(layers.count);
      raster->layerList = layers.count ? layers.list : nullptr;
      raster->spare = 0;
      if (PlainSurface) raster->flags |= kPolygonSimple;
    }
  }
  CurrentClipState = keptPipeline;
  ContourPolygon = 0;
}
