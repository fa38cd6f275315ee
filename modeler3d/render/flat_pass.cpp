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
#include "render/point_projection.h"
#include "render/raster_projection.h"
#include "render/render_state.h"
#include "render/vector_routines.h"
#include "render/vertex_light.h"

void FillRasterPolygon(const PolygonShading& shading, RasterPolygon& record) {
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
    std::memcpy(words, record.centre, sizeof words);
    for (int i = 0; i < 3; ++i) words[i] = shading.flatColour[i];
    std::memcpy(record.centre, words, sizeof words);
  }
  record.marker = -1;
  record.spare = 0;

  double a = record.plane[0], b = record.plane[1], c = record.plane[2];
  const double length2 = a * a + b * b + c * c;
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
  if (c > 0) {
    a = -a;
    b = -b;
    c = -c;
  }
  const int count = std::clamp(OutlineCount, 0, kOutlineCapacity);
  double sum = 0;
  for (int i = 0; i < count; ++i) {
    const OutlinePoint& p = OutlineTable[i];
    sum += a * p.x + b * p.y + c * p.depth;
  }
  record.plane[0] = static_cast<float>(a);
  record.plane[1] = static_cast<float>(b);
  record.plane[2] = static_cast<float>(c);
  if (count) record.plane[3] = static_cast<float>(sum / count);
  if (c < -0.0001) {
    record.depthStepPerColumn = static_cast<float>(-a / c);
    record.depthStepPerRow = static_cast<float>(-b / c);
    record.depthStepPerPixel = 4 * record.depthStepPerColumn;
  } else {
    record.depthStepPerColumn = record.depthStepPerRow = record.depthStepPerPixel = 0.0f;
  }
}

int MapLinkShift(std::uint32_t extent) { return std::clamp(std::countl_zero(extent) - 4, 0, 27); }

void SetMapLinkShifts(std::int32_t minU, std::int32_t maxU, std::int32_t minV, std::int32_t maxV,
                      std::uint8_t shifts[2]) {
  const auto extent = [](std::int32_t low, std::int32_t high) {
    return static_cast<std::uint32_t>(high) - static_cast<std::uint32_t>(low);
  };
  shifts[0] = static_cast<std::uint8_t>(MapLinkShift(extent(minU, maxU)));
  shifts[1] = static_cast<std::uint8_t>(MapLinkShift(extent(minV, maxV)));
}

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
  const auto value = static_cast<std::uint32_t>(polygon.value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void ClampAdd(LitColour& lit, const LitColour& second) {
  for (int i = 0; i < 3; ++i) lit[i] = static_cast<std::uint16_t>(std::min(lit[i] + second[i], 255));
}

// The surface layers applied to one main polygon, in list order.
struct AppliedLayers {
  LayerRecord* list = nullptr;
  int count = 0;
  std::uint32_t colourBits = 0;  // OR of the entries' bits 0-1
  std::uint32_t packed = 0;      // the packed layer word
};

std::uint32_t EntryFlags(std::uint16_t entry) {
  return entry < MaterialTable.size() ? MaterialTable[entry].flags : 0;
}

LayerRecord* NextLayer(const LayerRecord* layer) {
  const RecordLink* next = layer->owner->next;
  return next ? static_cast<LayerRecord*>(next->record) : nullptr;
}

// Behind every record whose key is greater or equal.
void InsertLayer(LayerRecord* layer, LayerRecord** head) {
  if (!*head || (*head)->orderKey < layer->orderKey) {
    layer->owner->next = *head ? (*head)->owner : nullptr;
    *head = layer;
    return;
  }
  LayerRecord* before = *head;
  for (LayerRecord* next = NextLayer(before); next && next->orderKey >= layer->orderKey; next = NextLayer(next))
    before = next;
  RecordLink** slot = &before->owner->next;
  layer->owner->next = *slot;
  *slot = layer->owner;
}

// Takes a layer record for each of the polygon's layers that applies; false
// when the raster memory runs out.
bool CollectLayers(std::int16_t model, const ModelPolygon& polygon, std::uint32_t mainFlags, AppliedLayers* out) {
  *out = {};
  if (!(RenderOptions & 0x2) || PlainSurface) return true;
  const bool hq = HighQualityFlag != 0;
  const std::uint32_t option = RenderOptions;
  std::uint32_t features = 0;
  bool linking = false;
  for (int n = 0; n < polygon.vectorsPerSide; ++n) {
    std::uint16_t entry = 0xFFFF;
    if (GetModelLinkIndex(model, polygon.linkSlot + n, &entry) != 0) continue;
    const std::uint32_t f = EntryFlags(entry);
    LayerRecord* layer = AllocLayerRecord();
    if (!layer) return false;
    RecordLink* owner = layer->owner;
    *layer = LayerRecord{};
    layer->owner = owner;
    owner->next = nullptr;
    layer->layerNumber = static_cast<std::int16_t>(n);
    if (hq) {
      layer->minU = layer->minV = 0x7FFFFFFF;
      layer->maxU = layer->maxV = 0;
    }
    const std::uint32_t kind = (f >> 8) & 3, projection = (f >> 10) & 0xF;
    bool applies = ((option & 0x10) && (f & 0x3)) || (hq && (option & 0x10) && (f & 0x1E000CC)) ||
                   (hq && (option & 0x8) && (kind == 2 || kind == 3)) || (hq && (option & 0x4) && kind == 1);
    if ((kind == 1 && (mainFlags & 0x10)) || (kind == 2 && MapRenderFlag)) applies = false;
    if (!applies) {
      FreeLayerRecord(layer);
      continue;
    }
    layer->mapEntry = static_cast<std::int16_t>(entry);
    if (projection == 7 || kind == 2) {
      layer->flags |= 0x20;
      features |= 0x200;
    }
    if (kind == 2) layer->flags |= 0x100;
    if (f & 0xC0) layer->flags |= 0x10;
    if (f & (3u << 21)) layer->flags |= 0x40;
    if (f & (3u << 23)) layer->flags |= 0x80;
    if (f & 0x3) layer->flags |= 0x8;
    if (projection == 4 || (f & (1u << 26))) layer->flags |= 0x4;
    if (hq) {
      if (kind == 1 || kind == 3) {
        layer->flags |= 0x1;
        if (ObjectPerPixel && !SphericalProjectionOn) layer->flags |= 0x2;
      }
      if (f & 0xC0) features |= 0x20;
      if (kind) features |= 0x8;
      if (f & (3u << 21)) features |= 0x80;
      if (f & (3u << 23)) features |= 0x100;
    } else {
      ImageBuffer* image = nullptr;
      TextureSampleState state{};
      int width = 0, height = 0;
      if (entry < MaterialTable.size()) GetMaterialTexture(&image, &state, MaterialTable[entry], &width, &height);
      layer->maxU = static_cast<std::int32_t>((static_cast<std::uint32_t>(height) << 16) |
                                              (static_cast<std::uint32_t>(width) & 0xFFFF));
    }
    if (f & 0x3) features |= 0x1;
    if (f & 0xC) linking = true;
    out->colourBits |= f & 0x3;
    out->packed |= (f & 0x3) | (f & 0xC0) | (f & 0x300) | (((f >> 21) & 3) << 10) | (((f >> 23) & 3) << 12);
    layer->orderKey = (f & 0x3) && entry < MaterialTable.size() ? MaterialTable[entry].order : 0;
    InsertLayer(layer, &out->list);
    ++out->count;
  }
  if (linking)
    for (LayerRecord* layer = out->list; layer; layer = NextLayer(layer)) {
      const auto entry = static_cast<std::uint16_t>(layer->mapEntry);
      const std::int16_t linked = entry < MaterialTable.size() ? MaterialTable[entry].linkedEntry : -1;
      if (linked == -1) continue;
      for (LayerRecord* other = out->list; other; other = NextLayer(other))
        if (other->mapEntry == linked) layer->linked = other;
    }
  PolygonFeatures |= features;
  if (!(features & (0x1 | 0x20 | 0x80 | 0x100 | 0x8 | 0x200))) {
    out->count = 0;
    out->packed = 0;
  }
  return true;
}

std::int32_t From31Bits(float word) {
  const auto bits = std::bit_cast<std::uint32_t>(word);
  return static_cast<std::int32_t>(bits << 1) >> 1;
}

// One work record per applied layer with the corner's map coordinates, in
// list order, on a node pushed onto the polygon's node list; null when the
// raster memory runs out.
RecordLink* CornerLayers(const ModelRecord& record, const ModelEdge& corner, const AppliedLayers& layers, bool main,
                         RasterNode** nodes) {
  RasterWorkRecord* last = AllocRasterRecords(layers.count);
  RasterNode* node = last ? AllocRasterNode() : nullptr;
  if (!node) return nullptr;
  node->chain = last->owner;
  node->next = *nodes;
  *nodes = node;
  RecordLink* link = last->owner;
  for (LayerRecord* layer = layers.list; layer && link; layer = NextLayer(layer), link = link->next) {
    auto& work = *static_cast<RasterWorkRecord*>(link->record);
    work.layer = layer;
    std::int32_t* values = work.coordinate[0];
    values[0] = values[1] = values[2] = 0;
    if (layer->flags & 0x2) continue;
    ModelNormal words{};
    CopyModelNormalPoolElement(&words, static_cast<std::uint32_t>(record.firstVectorRecord + corner.vectorIndex +
                                                                  layer->layerNumber));
    std::int32_t u = From31Bits(words.x), v = From31Bits(words.y);
    if (layer->flags & 0x4) {
      values[2] = From31Bits(words.z);
    } else if (std::bit_cast<std::uint32_t>(words.x) & 0x80000000u) {
      layer->flags |= 0x1;
    }
    if (!HighQualityFlag) {
      const std::int64_t width = layer->maxU & 0xFFFF, height = (static_cast<std::uint32_t>(layer->maxU) >> 16);
      u = static_cast<std::int32_t>((width * (u >> 2)) >> 12);
      v = static_cast<std::int32_t>((height * (v >> 2)) >> 12);
    } else if (main) {
      layer->minU = std::min(layer->minU, u);
      layer->maxU = std::max(layer->maxU, u);
      layer->minV = std::min(layer->minV, v);
      layer->maxV = std::max(layer->maxV, v);
    }
    values[0] = u;
    values[1] = v;
  }
  return node->chain;
}

}  // namespace

void RenderObjectPolygonsFlat(const FlatPassArguments& arguments) {
  const std::int16_t model = arguments.model;
  ModelRecord record{};
  if (GetModelRecordCopy(model, &record) != 0) return;
  ClipPipelineState pipeline;
  ClipPipelineState* const keptPipeline = CurrentClipState;
  CurrentClipState = &pipeline;
  PolygonMapLinkCount = 0;
  PolygonShadingFlags = 0;

  Matrix4 rotation = ModelToCamera;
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
    const std::int32_t first = edgeOffset;
    edgeOffset += polygon.sideCount;
    if (polygon.sideCount < 3) continue;
    const bool contour = (polygon.flags & kPolygonContour) != 0;
    if (MirrorFrameFlag) {
      if (polygon.flags & kPolygonMirrorSkipped) {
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
      if (mainDropped) continue;
      main.flags = (main.flags & ~kPolygonReversed) | (polygon.flags & kPolygonReversed);
    }
    ModelEdge edge{};
    Vector3 vertex{};
    if (GetModelEdgeCopy(model, first, &edge) != 0 || GetModelVertexCopy(model, edge.vertex, &vertex) != 0) break;
    if (arguments.shadingMode == 0 && arguments.cornerNormalsValid) {
      normal = Transformed(rotation, edge.edgeVector);
      NormalizeInPlace(&normal);
    } else if (!contour) {
      ComputePolygonNormalInFrame(&normal, model, i, first, ModelToCamera);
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
      if (!CollectLayers(model, polygon, main.flags, &layers)) break;
      PolygonMapLinkCount = layers.count;
    }

    // The colour of the polygon at its first corner; a colour map supplies
    // the colour itself.
    std::uint8_t base[4];
    std::copy(arguments.colour, arguments.colour + 4, base);
    if (polygon.flags & kPolygonOwnColour) OwnColour(polygon, base);
    if (!contour && !PlainSurface) {
      float c[4] = {1.0f, 1.0f, 1.0f, arguments.colour[3] / 255.0f};
      if (!layers.colourBits) {
        if (base[3] != 0) PolygonFeatures |= 0x800;
        for (int k = 0; k < 4; ++k) c[k] = base[k] / 255.0f;
      }
      lit = EvaluateLightModel(point, normal, normal, c, &second, flat);
      if (HighQualityFlag && !(PolygonFeatures & 0x800)) ClampAdd(lit, second);
    } else if (HighQualityFlag) {
      for (int k = 0; k < 3; ++k) lit[k] = second[k] = 0;
    }
    if (!HighQualityFlag && layers.count) {
      second[0] = static_cast<std::uint16_t>(layers.packed);
      second[1] = 0xFFFF;
    }

    if (!contour) {
      mainRaster = AllocPolygonRecord();
      if (!mainRaster) break;
      RecordLink* owner = mainRaster->owner;
      *mainRaster = RasterPolygon{};
      mainRaster->owner = owner;
      OutlineCount = 0;
      mainRaster->layerList = layers.count && !PlainSurface ? layers.list : nullptr;
    }
    RasterPolygon* const raster = mainRaster;
    RasterNode* nodes = nullptr;

    ClipVertex last{};
    for (int k = 0; k < polygon.sideCount && !RasterOutOfMemory; ++k) {
      ModelEdge corner{};
      Vector3 v{};
      if (GetModelEdgeCopy(model, first + k, &corner) != 0 || GetModelVertexCopy(model, corner.vertex, &v) != 0) break;
      ClipVertex cv{};
      cv.position = Transformed(SphericalProjectionOn ? ModelToCamera : ModelToClip, v);
      cv.colour = lit;
      cv.polygonReference = first + k;
      cv.sceneVertex = corner.vertex;
      cv.secondary = second;
      cv.polygon = raster;
      if (layers.count) {
        cv.map.chain = CornerLayers(record, corner, layers, !contour, &nodes);
        if (!cv.map.chain) break;
        cv.mapList = nodes;
      }
      last = cv;
      if (NoClipping)
        ProjectClipVertex(cv);
      else
        ClipToLeftPlane(cv);
    }
    if (!RasterOutOfMemory) FlushClipPipeline(last);
    if (HighQualityFlag && !contour)
      for (LayerRecord* layer = layers.count ? layers.list : nullptr; layer; layer = NextLayer(layer)) {
        if (layer->flags & 0x2) continue;
        std::uint8_t shifts[2];
        SetMapLinkShifts(layer->minU, layer->maxU, layer->minV, layer->maxV, shifts);
        std::memcpy(&layer->maxU, shifts, sizeof shifts);
      }
    FreeRasterNodeList(nodes);
    if (RasterOutOfMemory) break;
    if (contour) continue;
    if (raster->pendingEdgeCount == 0 && !raster->edgeList) {
      FreePolygonRecordWithLinks(raster);
      mainDropped = true;
      continue;
    }
    if (HighQualityFlag) {
      const PolygonShading shading{0,      arguments.centre, arguments.halfDiagonal, base, flat, layers.packed,
                                   layers.count, normal, 0,     facing};
      FillRasterPolygon(shading, *raster);
    } else {
      raster->appliedLayerCount = static_cast<std::uint16_t>(layers.count);
      raster->layerList = layers.count ? layers.list : nullptr;
      raster->spare = 0;
      if (PlainSurface) raster->flags |= kPolygonSimple;
    }
  }
  CurrentClipState = keptPipeline;
  ContourPolygon = 0;
}
