#include "raster/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstddef>
#include <vector>

#include "geometry/camera_view.h"
#include "geometry/object_record.h"
#include "geometry/object_store.h"
#include "geometry/pools.h"
#include "images/image_producer.h"
#include "images/pixel_format.h"
#include "raster/edge_table.h"
#include "raster/frame_lights.h"
#include "raster/map_entries.h"
#include "raster/scene_lights.h"
#include "raster/pixel_fragments.h"
#include "raster/pixel_light.h"
#include "raster/raster_memory.h"
#include "raster/reflection_lookup.h"
#include "raster/raster_records.h"
#include "raster/row_buffers.h"
#include "raster/scan_coverage.h"
#include "render/background.h"
#include "render/frame_execution.h"
#include "render/object_pass.h"
#include "render/offscreen_buffer.h"
#include "render/pass_state.h"
#include "render/render_services.h"
#include "render/render_state.h"
#include "render/shadow_buffers.h"
#include "scene/default_lights.h"

std::uint8_t SupersampleRows = 0;
std::uint16_t DepthToleranceSetting = 16;
std::uint8_t PerPixelLightSetting = 0;
Matrix4 FrameRenderMatrix{};
Matrix4 FrameRenderMatrixInverse{};

namespace {

constexpr std::uintptr_t kGroupEntry = 0x8000;

// The built-in stages: rows go to the display producer's consumers, the
// render's pictures, each a span of one row from the top (format 68).
class DisplayFrameStages : public FrameStages {
 public:
  int PrepareFrame() override { return 0; }
  int Progress(int row) override { return PollRenderAbort(row); }
  int OutputWidth() override { return DisplayProducerWidth(); }
  int OutputHeight() override { return DisplayProducerHeight(); }
  void WriteRow(int row, int first, std::span<const std::uint8_t> pixels) override {
    if (!ActiveDisplayProducer) return;
    const int y = DisplayProducerHeight() - 1 - row;
    const Rect span{first, y, first + static_cast<int>(pixels.size() / 4), y + 1};
    const PixelFormat format(pixel_code::kRgba32);
    ActiveDisplayProducer->BroadcastPutRowSpan(&span, pixels.data(), &format);
  }
  // The picture under the rows is the display producer's source: the
  // background the render painted before its frame.
  bool ReadRow(int row, int first, std::span<std::uint8_t> pixels) override {
    if (!ActiveDisplayProducer || ActiveDisplayProducer->GetSourceCount() == 0) return false;
    const int y = DisplayProducerHeight() - 1 - row;
    const Rect span{first, y, first + static_cast<int>(pixels.size() / 4), y + 1};
    const PixelFormat format(pixel_code::kRgba32);
    const std::uint8_t* source = ActiveDisplayProducer->GetSourceRow(0, pixels.data(), &span, &format);
    if (source == nullptr) return false;
    if (source != pixels.data()) std::copy(source, source + pixels.size(), pixels.data());
    return true;
  }
};

DisplayFrameStages display;
FrameStages* stages = &display;

void Background(std::uint8_t out[4]) {
  std::uint16_t red = 0, green = 0, blue = 0, fourth = 0;
  GetBackgroundValues(&red, &green, &blue, &fourth);
  const bool black = BackgroundMode == kBackgroundSuperblack;
  out[0] = black ? 0 : static_cast<std::uint8_t>(blue >> 8);
  out[1] = black ? 0 : static_cast<std::uint8_t>(green >> 8);
  out[2] = black ? 0 : static_cast<std::uint8_t>(red >> 8);
  out[3] = 0xFF;
}

// The row's pixels first..last become the background with an empty depth
// and surface id; when the rows are drawn over the picture (or over a
// background picture) the picture's own row is read in instead, at half
// resolution into column pairs when supersampled.
void ClearRow(int first, int last, int outputRow, int flags) {
  std::uint8_t colour[4];
  Background(colour);
  first = std::max(first, 0);
  last = std::min(last, static_cast<int>(DepthRow.size()) - 1);
  for (int x = first; x <= last; ++x) {
    std::copy(colour, colour + 4, &ColourRow[static_cast<std::size_t>(x) * 4]);
    DepthRow[static_cast<std::size_t>(x)] = 0xFFFF;
    SurfaceIdRow[static_cast<std::size_t>(x)] = 0xFFFF;
  }
  const bool overPicture = (flags & (kRowsKeepAlpha | kRowsOverPicture)) || BackgroundMode == kBackgroundPicture;
  if (!overPicture || !BackgroundPictureShown || last < first) return;
  const bool half = (flags & kRowsSupersampled) != 0;
  const int from = half ? first / 2 : first, to = half ? last / 2 : last;
  std::vector<std::uint8_t> picture(static_cast<std::size_t>(to - from + 1) * 4);
  if (!stages->ReadRow(outputRow, from, picture)) return;
  for (int x = first; x <= last; ++x) {
    const std::uint8_t* source = &picture[static_cast<std::size_t>((half ? x / 2 : x) - from) * 4];
    std::uint8_t* target = &ColourRow[static_cast<std::size_t>(x) * 4];
    std::copy(source, source + 3, target);
    target[3] = static_cast<std::uint8_t>(source[3] ^ 0xFF);
  }
}

// The output pixels with their alpha turned the right way round: the row
// buffer holds it inverted.
std::span<const std::uint8_t> Pixels(int first, int last) {
  for (int x = first; x <= last; ++x) ColourRow[static_cast<std::size_t>(x) * 4 + 3] ^= 0xFF;
  return {&ColourRow[static_cast<std::size_t>(first) * 4], static_cast<std::size_t>(last - first + 1) * 4};
}

// The rows of the supersampled mode: the saved even colour row and its depth
// and surface-id rows, each in a pool of its own for the frame.
class EvenRowPools {
 public:
  EvenRowPools() = default;
  EvenRowPools(const EvenRowPools&) = delete;
  EvenRowPools& operator=(const EvenRowPools&) = delete;
  ~EvenRowPools() { Release(); }
  // False, with every pool obtained given back, when one cannot be had.
  bool Take(int pixels) {
    const auto n = static_cast<std::uint32_t>(pixels + 4);
    const std::uint32_t bytes[3] = {n * 4, n * 2, n * 2};
    for (int i = 0; i < 3; ++i)
      if (PoolAlloc(bytes[i], 0, 1, &handles_[i]) != 0) {
        Release();
        return false;
      }
    return true;
  }
  void Release() {
    for (PoolHandle& handle : handles_)
      if (handle != -1) PoolFree(&handle);
  }
  std::uint8_t* Colour() const { return PoolBase(handles_[0]); }
  std::uint16_t* Depth() const { return reinterpret_cast<std::uint16_t*>(PoolBase(handles_[1])); }
  std::uint16_t* SurfaceId() const { return reinterpret_cast<std::uint16_t*>(PoolBase(handles_[2])); }

 private:
  PoolHandle handles_[3] = {-1, -1, -1};
};

void SaveEvenRow(const EvenRowPools& pools, int first, int last) {
  first &= ~1;
  last |= 1;
  last = std::min(last, static_cast<int>(DepthRow.size()) - 1);
  for (int x = std::max(first, 0); x <= last; ++x) {
    const auto p = static_cast<std::size_t>(x);
    std::copy_n(&ColourRow[p * 4], 4, pools.Colour() + p * 4);
    pools.Depth()[p] = DepthRow[p];
    pools.SurfaceId()[p] = SurfaceIdRow[p];
  }
}

// Each output pixel k is the mean of columns 2k and 2k + 1 of both rows, per byte.
void AverageRowPair(const std::uint8_t* even, int first, int last) {
  for (int x = first & ~1; x + 1 <= (last | 1); x += 2)
    for (int c = 0; c < 4; ++c) {
      const auto at = [&](const std::uint8_t* row, int column) { return row[static_cast<std::size_t>(column) * 4 + c]; };
      const int sum = at(even, x) + at(even, x + 1) + at(ColourRow.data(), x) + at(ColourRow.data(), x + 1);
      ColourRow[static_cast<std::size_t>(x / 2) * 4 + c] = static_cast<std::uint8_t>(sum / 4);
    }
}

// Back to the output picture's own rectangle from the doubled viewport.
void UndoubleViewport() {
  int left = 0, top = 0, right = 0, bottom = 0;
  GetViewport(&left, &top, &right, &bottom);
  SetViewport(left / 2, top / 2, (right - 1) / 2, (bottom - 1) / 2);
}

// (a << 16) + 0x800 stepped toward b over c rows, the step truncated toward zero.
void Stepper(std::int32_t pair[2], std::int32_t a, std::int32_t b, int c) {
  pair[0] = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) << 16) + 0x800;
  if (a == b || c == 0) {
    pair[1] = 0;
    return;
  }
  const std::int64_t magnitude = std::abs(std::int64_t{b} - a) * 65536 / c;
  pair[1] = static_cast<std::int32_t>(b < a ? -magnitude : magnitude);
}

// A quick edge's layer pairs (start, end) become (start, step per row): all
// three by whole units for a plain layer, else u and v in 16.16.
void StartQuickInterpolants(RecordLink* chain, int rows) {
  for (RecordLink* link = chain; link; link = link->next) {
    auto& record = *static_cast<RasterWorkRecord*>(link->record);
    const bool plain = record.layer && (record.layer->flags & 0x4);
    for (int q = 0; q < (plain ? 3 : 2); ++q) {
      auto& pair = record.coordinate[q];
      const int shift = plain ? 0 : 16;
      const std::int64_t start = std::int64_t{pair[0]} * (std::int64_t{1} << shift);
      const std::int64_t end = std::int64_t{pair[1]} * (std::int64_t{1} << shift);
      pair[0] = static_cast<std::int32_t>(start);
      pair[1] = rows ? static_cast<std::int32_t>((end - start) / rows) : 0;
    }
  }
}

// Rows without anti-aliasing: each pending edge of the row becomes a quick
// edge in its polygon's list, after every edge whose column is not greater.
void ActivateQuickEdges(int row) {
  BucketEntry*& bucket = PolygonBuckets[static_cast<std::size_t>(row)];
  while (bucket) {
    auto* pending = reinterpret_cast<PendingEdge*>(PopBucketEntry(&bucket));
    QuickEdgeRecord* edge = AllocQuickEdgeRecord();
    if (!edge) return;
    RasterPolygon& polygon = *pending->polygon;
    const int rows = static_cast<std::int16_t>((pending->endY >> 16) - (pending->startY >> 16));
    edge->rowsLeft = rows;
    std::int32_t pair[2];
    Stepper(pair, static_cast<std::int16_t>(pending->startX >> 16), static_cast<std::int16_t>(pending->endX >> 16), rows);
    edge->column = pair[0];
    edge->columnStep = pair[1];
    Stepper(pair, pending->startDepth, pending->endDepth, rows);
    edge->depth = pair[0];
    edge->depthStep = pair[1];
    edge->layers = (polygon.flags & kPolygonSimple) ? nullptr : pending->layers;
    StartQuickInterpolants(edge->layers, rows);
    if (!edge->layers)
      for (int c = 0; c < 4; ++c) Stepper(edge->colour[c], pending->firstStart[c], pending->firstEnd[c], rows);
    if (!polygon.edgeList) {
      polygon.owner->next = ActivePolygonList;
      ActivePolygonList = polygon.owner;
      polygon.flags &= ~kPolygonActive;
    }
    const auto column = [](const RecordLink* link) {
      return static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<const QuickEdgeRecord*>(link->record)->column) >> 16);
    };
    RecordLink** slot = &polygon.edgeList;
    while (*slot && column(*slot) <= column(edge->owner)) slot = &(*slot)->next;
    edge->owner->next = *slot;
    *slot = edge->owner;
    --polygon.pendingEdgeCount;
    if (pending->texture) FreeTextureEnds(pending->texture);
    FreePendingEdge(pending);
  }
}

// The objects that begin on row y go to the object pass; a group entry (top
// bit set) puts its own object, when drawn, on the row where it begins and
// each child whose subtree is drawn on the row where that begins.
void ActivateObjects(int y) {
  BucketEntry*& bucket = ObjectBuckets[static_cast<std::size_t>(y)];
  const auto rowOf = [&](int line) { return static_cast<std::size_t>(std::clamp(line, y, static_cast<int>(ObjectBuckets.size()) - 1)); };
  const auto extentOf = [](std::int16_t handle) -> const ObjectScanExtent* {
    const auto index = static_cast<std::size_t>(static_cast<std::uint16_t>(handle));
    return index < ObjectScanExtents.size() ? &ObjectScanExtents[index] : nullptr;
  };
  while (bucket) {
    const std::uintptr_t entry = PopBucketEntry(&bucket);
    if (!(entry & kGroupEntry)) {
      stages->RenderObject(entry);
      if (RasterOutOfMemory) return;
      continue;
    }
    const auto handle = static_cast<std::int16_t>(entry & ~kGroupEntry);
    ObjectRecord object{};
    if (GetObjectRecordCopy(handle, &object) != 0) continue;
    const ObjectScanExtent* own = extentOf(handle);
    if (own && own->lastLine != -1 && ObjectKind(object) == kKindMesh &&
        !PushBucketEntry(&ObjectBuckets[rowOf(own->firstLine)], static_cast<std::uint16_t>(handle)))
      return;
    for (std::int16_t child = object.firstChild; child != -1;) {
      ObjectRecord record{};
      if (GetObjectRecordCopy(child, &record) != 0) break;
      const ObjectScanExtent* extent = extentOf(child);
      if (extent && extent->groupLastLine != -1 &&
          !PushBucketEntry(&ObjectBuckets[rowOf(extent->groupFirstLine)], static_cast<std::uint16_t>(child) | kGroupEntry))
        return;
      child = record.nextSibling;
    }
  }
}

// The frame's light table from the scene: 12 when a light is unreadable or
// the user stops, 14 out of memory; then the light-position switch.
int SetupLights() {
  UpdateLightTransforms();
  SceneFrameLights source(*stages);
  const int result = SetupFrameLights(source, SceneLightHandles());
  if (RasterOutOfMemory) return kFrameOutOfMemory;
  if (result != 0) return kFrameAbortedInLights;
  PerPixelLightPositions = 0;
  ExactPixelLightMode = PerPixelLightSetting != 0;
  for (const LightEntry& light : FrameLightTable) {
    if (!light.on || light.kind == kLightAmbient) continue;
    if (light.kind == kLightSpot || (light.kind != kLightDistant && PerPixelLightSetting)) PerPixelLightPositions = 1;
    // A shadow is looked up at the pixel's own point, so shadows force the
    // exact light mode.
    if (light.castsShadows && ShadowsOn) PerPixelLightPositions = ExactPixelLightMode = 1;
  }
  return 0;
}

}  // namespace

void FrameStages::RenderObject(std::uintptr_t entry) { RenderSceneObject(static_cast<std::int16_t>(entry)); }

int FrameStages::BuildShadowBuffer(LightEntry& entry, int second, bool* needSecond) {
  return BuildLightShadowBuffer(entry, second, needSecond);
}

void InstallFrameStages(FrameStages* installed) { stages = installed ? installed : &display; }

void ReleaseMapPictures() {
  ReleaseMapEntryPictures();
  stages->ReleaseMapPictures();
}

int RenderFrameRows() {
  ActivePolygonList = nullptr;
  ActiveInsertions = 0;
  const RegionRect region = RenderRegion;
  const int divisor = SupersampleRows ? 2 : 1;
  const int outLeft = region.left / divisor, outRight = region.right / divisor;
  const int outBottom = region.bottom / divisor;
  RenderStatus = 0;
  // Highlights report their glints only when the render draws sparkles.
  PixelLights.glints = SparkleSwitch != 0;
  if (!PrepareMapEntries() || stages->PrepareFrame() != 0 || stages->OutputWidth() <= outRight ||
      stages->OutputHeight() <= outBottom)
    return kFrameNotPrepared;
  // The lights' shadow buffers live for the frame.
  struct ShadowFrameScope {
    ~ShadowFrameScope() { ReleaseShadowBuffers(); }
  } shadowScope;
  PrepareShadowFrame(stages->OutputWidth(), stages->OutputHeight());
  if (const int lights = SetupLights(); lights != 0) return lights;
  SetupReflectionLookup();
  Matrix4 camera = CameraMatrix, inverse{}, flip{};
  Mat4Invert(camera.m, inverse.m);
  flip.SetIdentity();
  flip.m[10] = -1;
  Mat4Multiply(inverse.m, flip.m, FrameRenderMatrix.m);
  Matrix4 render = FrameRenderMatrix;
  Mat4Invert(render.m, FrameRenderMatrixInverse.m);

  const double margin = std::max((DepthRange[1] - DepthRange[0]) * 0.25, 1.0);
  DepthRange[0] -= margin;
  DepthRange[1] += margin;
  if (PerspectiveOn)
    DepthRange[1] = std::min(DepthRange[1], -0.0001);
  else
    DepthRange[0] = std::max(DepthRange[0], 0.0001);
  DepthScale = (DepthRange[1] - DepthRange[0]) * 1.000015259254738 * 2.0;
  if (DepthScale == 0) DepthScale = 1.0;
  DepthUnscale = DepthScale * 32768.0 / 65535.0;
  double lens = 0;
  GetCameraLens(&lens);
  DepthTolerance = lens != 0 ? static_cast<std::uint16_t>(std::min(std::trunc(DepthToleranceSetting / (lens * DepthScale)), 15872.0))
                             : 32;
  if (stages->SetupEffectTable() != 0) return kFrameNotPrepared;

  SizeRowBuffers(region.right + 2);
  EvenRowPools evenPools;
  if (SupersampleRows && !evenPools.Take(region.right + 2)) {
    if (DoubledViewportLeft != -1) UndoubleViewport();
    SupersampleRows = 0;
    return kFrameOutOfMemory;
  }
  const int rowFlags = (stages->PictureRowMode() & (kRowsKeepAlpha | kRowsOverPicture)) |
                       (SupersampleRows ? kRowsSupersampled : 0);
  const auto clearRow = [&](int y) { ClearRow(region.left, region.right, y / divisor, rowFlags); };
  // A whole output row of background (its column pairs averaged when supersampled).
  const auto clearOutputRow = [&](int y) {
    clearRow(y);
    if (!SupersampleRows) return;
    SaveEvenRow(evenPools, region.left, region.right);
    AverageRowPair(evenPools.Colour(), region.left, region.right);
  };
  bool evenSaved = false;
  int result = 0;
  int y = region.top;
  bool stopped = false;
  for (; y <= region.bottom; ++y) {
    if (y % 4 == 0 && stages->Progress(y) != 0) {
      stopped = true;
      break;
    }
    if (RenderStatus != 0 || RasterOutOfMemory) break;
    CurrentRow = y;
    const auto row = static_cast<std::size_t>(y);
    if (row < ObjectBuckets.size()) ActivateObjects(y);
    if (RasterOutOfMemory) break;
    const int outRow = y / divisor;
    const bool odd = (y & 1) != 0;
    const bool edges = row < PolygonBuckets.size() && PolygonBuckets[row];
    RowFirstPixel = region.left;
    RowLastPixel = region.right;
    if (ActivePolygonList || edges || Fog.on) {
      clearRow(y);
      TouchedFirst = region.right;
      TouchedLast = region.left;
      if (EdgeAntiAliasing) {
        ActivateRowEdges(y);
        if (const int code = ScanActivePolygons()) result = code;
      } else {
        if (edges) ActivateQuickEdges(y);
        StepPolygonEdgePairs();
      }
      if (SupersampleRows) {
        TouchedFirst = region.left;
        TouchedLast = region.right;
      }
      if (Fog.on)
        for (int x = region.left; x <= region.right; ++x) {
          const int d = DepthRow[static_cast<std::size_t>(x)];
          if (d == 0xFFFF) continue;
          const int fogDepth = 2 * std::clamp(d, 0x4000, 0xBFFF) - 0x18000;
          ApplyFogRun(&ColourRow[static_cast<std::size_t>(x) * 4], static_cast<std::uint16_t>(fogDepth), 1);
        }
      if (EdgeAntiAliasing) ResolveFragmentRow();
      if (SupersampleRows) {
        if (!odd) {
          SaveEvenRow(evenPools, region.left, region.right);
          evenSaved = true;
          continue;
        }
        if (!evenSaved) {
          SaveEvenRow(evenPools, region.left, region.right);
          clearRow(y);
        }
        AverageRowPair(evenPools.Colour(), region.left, region.right);
        evenSaved = false;
      }
    } else if (SupersampleRows) {
      if (!odd) continue;
      if (evenSaved) {
        clearRow(y);
        AverageRowPair(evenPools.Colour(), region.left, region.right);
        evenSaved = false;
      } else {
        clearOutputRow(y);
      }
    } else {
      clearRow(y);
    }
    stages->WriteRow(outRow, outLeft, Pixels(outLeft, outRight));
  }
  const bool outOfMemory = RasterOutOfMemory != 0;
  if (outOfMemory && y <= region.bottom) {
    clearOutputRow(y);
    stages->WriteRow(y / divisor, outLeft, Pixels(outLeft, outRight));
  }
  evenPools.Release();
  if (SupersampleRows && DoubledViewportLeft != -1) UndoubleViewport();
  // A stop or lack of memory during the rows is reported like the same
  // failure during the set-up, not as a finished frame.
  if (outOfMemory) return kFrameOutOfMemory;
  if (stopped || RenderStatus != 0) return kFrameAbortedInLights;
  return result;
}
