#include "render/flat_pass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "raster/edge_table.h"
#include "render/object_state.h"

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
