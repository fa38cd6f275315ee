#include "raster/footprint_area.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "images/procedural_texture.h"

ImageBuffer* CurrentProceduralSource = nullptr;

int DefaultProcedure(const std::int32_t*, std::uint8_t*, ProceduralTexture*, const std::int16_t*) { return 0; }

namespace {

using Corners = std::array<FootprintCorner, 4>;

// Texel sides are ratios apart when one is at least twice (shift 1) the other.
constexpr int kRatioShift = 1;

FootprintCorner Midpoint(const FootprintCorner& a, const FootprintCorner& b) {
  return {(a.x + b.x) >> 1, (a.y + b.y) >> 1, (a.z + b.z) >> 1};
}

int SideLength(const FootprintCorner& a, const FootprintCorner& b, bool withZ) {
  int n = (std::abs(a.x - b.x) >> 8) + (std::abs(a.y - b.y) >> 8) + 1;
  if (withZ) n += std::abs(a.z - b.z) >> 8;
  return n;
}

int Evaluate(ImageBuffer* image, ProceduralTexture* record, const FootprintCorner& p, std::uint8_t colour[4],
             const TextureSampleState& state) {
  const std::int32_t point[3] = {p.x, p.y, p.z};
  const std::int16_t normal[3] = {state.surfaceNormal.x, state.surfaceNormal.y, state.surfaceNormal.z};
  CurrentProceduralSource = image;
  const EvaluateProcedureFn procedure = record->EvaluateProcedure ? record->EvaluateProcedure : DefaultProcedure;
  return procedure(point, colour, record, normal);
}

void AppendGradient(const TextureSampleState& state, int* count) {
  if (*count < 0 || *count >= kGradientSampleCapacity) return;
  GradientSamplesU[*count] = state.gradientU;
  GradientSamplesV[*count] = state.gradientV;
  ++*count;
}

// The window test shared by the subdividing samplers: -1 when the footprint
// misses the window (coverage 0), else the clip flag (0 wholly inside or not
// tested, 1 overlapping). The widened bounds are kept when computed.
int WindowClip(TextureSampleState* state, const Corners& c, int widen, int clipCheck, bool tilingRule,
               FootprintRectangle* bounds, bool* haveBounds) {
  *haveBounds = false;
  if (tilingRule && state->tiling) return 1;
  if (!clipCheck || state->repeat) return 0;
  GetFootprintBounds(c[0], c[1], c[2], c[3], bounds);
  WidenFootprint(bounds, widen);
  *haveBounds = true;
  const std::int32_t minX = bounds->uMin >> 8, maxX = bounds->uMax >> 8;
  const std::int32_t minY = bounds->vMin >> 8, maxY = bounds->vMax >> 8;
  if (minX >= state->windowX0 && maxX <= state->windowX1 && minY >= state->windowY0 && maxY <= state->windowY1) {
    state->coverage = 255;
    return 0;
  }
  if (state->windowX1 > minX && maxX > state->windowX0 && state->windowY1 > minY && maxY > state->windowY0)
    return 1;
  state->coverage = 0;
  return -1;
}

struct Results {
  std::uint8_t colour[4];
  std::int32_t gradientU;
  std::int32_t gradientV;
  std::uint8_t coverage;
};

Results Take(const TextureSampleState& s) {
  return {{s.colour[0], s.colour[1], s.colour[2], s.colour[3]}, s.gradientU, s.gradientV, s.coverage};
}

// One side of a rectangle folded into the tiling period [first, last].
std::int32_t ReduceIntoTile(std::int32_t x, std::int32_t first, std::int32_t last) {
  const std::int32_t period = last - first + 1;
  if (period <= 0) return first;
  const std::int32_t dividend = x + period - first % period - 1;
  const std::int32_t r = dividend % period;
  return dividend >= 0 ? first + r : last + r;
}

}  // namespace

void GetFootprintBounds(const FootprintCorner& c0, const FootprintCorner& c1, const FootprintCorner& c2,
                        const FootprintCorner& c3, FootprintRectangle* out) {
  out->uMin = std::min({c0.x, c1.x, c2.x, c3.x});
  out->uMax = std::max({c0.x, c1.x, c2.x, c3.x});
  out->vMax = std::max({c0.y, c1.y, c2.y, c3.y});
  out->vMin = std::min({c0.y, c1.y, c2.y, c3.y});
}

void WidenFootprint(FootprintRectangle* r, int widen) {
  if (widen != 0) {
    const std::int32_t dx = static_cast<std::int32_t>((std::int64_t{widen} * (r->uMax - r->uMin + 1)) >> 3);
    const std::int32_t dy = static_cast<std::int32_t>((std::int64_t{widen} * (r->vMax - r->vMin + 1)) >> 3);
    r->uMin -= dx;
    r->uMax += dx;
    r->vMin -= dy;
    r->vMax += dy;
    return;
  }
  if ((r->uMin >> 8) == (r->uMax >> 8)) {
    r->uMin -= 16;
    r->uMax += 16;
  }
  if ((r->vMin >> 8) == (r->vMax >> 8)) {
    r->vMin -= 16;
    r->vMax += 16;
  }
}

int SampleProceduralTexture(ImageBuffer* image, TextureSampleState* state, const FootprintCorner& c0,
                            const FootprintCorner& c1, const FootprintCorner& c2, const FootprintCorner& c3) {
  ProceduralTexture fallback;
  ProceduralTexture* record = ProcedureOf(image);
  if (!record) record = &fallback;
  state->coverage = 255;
  if (!state->bumpMode) {
    const FootprintCorner centre{(c0.x + c1.x + c2.x + c3.x) >> 2, (c0.y + c1.y + c2.y + c3.y) >> 2,
                                 (c0.z + c1.z + c2.z + c3.z) >> 2};
    return Evaluate(image, record, centre, state->colour, *state);
  }
  const Corners corners{c0, c1, c2, c3};
  int h[4] = {};
  int sum[4] = {};
  int result = 0;
  for (int k = 0; k < 4; ++k) {
    std::uint8_t colour[4] = {};
    const int r = Evaluate(image, record, corners[static_cast<size_t>(k)], colour, *state);
    if (result == 0) result = r;
    h[k] = state->bumpMode == kBumpFromLuminance ? 77 * colour[2] + 151 * colour[1] + 28 * colour[0]
                                                 : colour[3] * 256;
    for (int i = 0; i < 4; ++i) sum[i] += colour[i];
  }
  if (state->colourWanted)
    for (int i = 0; i < 4; ++i) state->colour[i] = static_cast<std::uint8_t>(sum[i] >> 2);
  state->gradientU = (h[3] + h[2] - h[1] - h[0]) >> 1;
  state->gradientV = (h[3] + h[1] - h[2] - h[0]) >> 1;
  return result;
}

int SampleFootprintArea(ImageBuffer* image, TextureSampleState* state, const FootprintCorner& c0,
                        const FootprintCorner& c1, const FootprintCorner& c2, const FootprintCorner& c3, int widen,
                        int clip, const FootprintRectangle* rectangle, int* gradientCount) {
  if (ProcedureOf(image)) {
    const int result = SampleProceduralTexture(image, state, c0, c1, c2, c3);
    if (state->bumpMode) AppendGradient(*state, gradientCount);
    return result;
  }
  FootprintRectangle r;
  if (rectangle) {
    r = *rectangle;
  } else {
    GetFootprintBounds(c0, c1, c2, c3, &r);
    if (widen != 0) WidenFootprint(&r, widen);
  }
  std::int32_t size = 0;
  if (state->samplerMode == kSamplerPyramid) {
    const Corners c{c0, c1, c2, c3};
    static constexpr int kSides[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
    for (const auto& side : kSides) {
      const std::int32_t dx = std::abs(c[static_cast<size_t>(side[0])].x - c[static_cast<size_t>(side[1])].x);
      const std::int32_t dy = std::abs(c[static_cast<size_t>(side[0])].y - c[static_cast<size_t>(side[1])].y);
      size = std::max(size, std::max(dx, dy) + std::min(dx, dy) / 2);
    }
  }
  if (!state->tiling) {
    const int result = SampleTextureFootprint(image, state, r, clip, (r.uMin + r.uMax) >> 1,
                                              (r.vMin + r.vMax) >> 1, size);
    if (state->bumpMode) AppendGradient(*state, gradientCount);
    return result;
  }

  // Pieces of the rectangle on either side of the tiling window's seams. A
  // side whose ends reduce to one place wraps only when it has a length:
  // a point footprint is one texel, not the whole tile.
  const std::int32_t x0 = state->tileX0 * 256, x1 = state->tileX1 * 256;
  const std::int32_t y0 = state->tileY0 * 256, y1 = state->tileY1 * 256;
  const std::int32_t left = ReduceIntoTile(r.uMin, x0, x1), right = ReduceIntoTile(r.uMax, x0, x1);
  const std::int32_t bottom = ReduceIntoTile(r.vMin, y0, y1), top = ReduceIntoTile(r.vMax, y0, y1);
  std::array<std::array<std::int32_t, 2>, 2> columns{}, rows{};
  int columnCount = 1, rowCount = 1;
  columns[0] = {left, right};
  if (left > right || (left == right && r.uMax != r.uMin)) {
    columns[0] = {left, x1};
    columns[1] = {x0, right};
    columnCount = 2;
  }
  rows[0] = {bottom, top};
  if (bottom > top || (bottom == top && r.vMax != r.vMin)) {
    rows[0] = {bottom, y1};
    rows[1] = {y0, top};
    rowCount = 2;
  }
  std::int64_t weights = 0, coverage = 0, colour[4] = {};
  for (int j = 0; j < rowCount; ++j)
    for (int i = 0; i < columnCount; ++i) {
      const auto& cx = columns[static_cast<size_t>(i)];
      const auto& cy = rows[static_cast<size_t>(j)];
      const FootprintRectangle piece{cx[0], cx[1], cy[1], cy[0]};
      const int result = SampleTextureFootprint(image, state, piece, clip, (cx[0] + cx[1]) >> 1,
                                                (cy[0] + cy[1]) >> 1, size);
      if (result != 0) return result;
      if (state->bumpMode) AppendGradient(*state, gradientCount);
      const std::int64_t area = (std::int64_t{cx[1]} - cx[0] + 1) * (std::int64_t{cy[1]} - cy[0] + 1);
      weights += area;
      coverage += area * state->coverage;
      for (int k = 0; k < 4; ++k) colour[k] += area * state->colour[k];
    }
  if (weights > 0) {
    state->coverage = static_cast<std::uint8_t>(coverage / weights);
    for (int k = 0; k < 4; ++k) state->colour[k] = static_cast<std::uint8_t>(colour[k] / weights);
  }
  return 0;
}

int SampleTextureAdaptive(ImageBuffer* image, TextureSampleState* state, const FootprintCorner& c0,
                          const FootprintCorner& c1, const FootprintCorner& c2, const FootprintCorner& c3, int depth,
                          int maxDepth, int widen, int clipCheck, int* gradientCount) {
  const Corners c{c0, c1, c2, c3};
  FootprintRectangle bounds{};
  bool haveBounds = false;
  const int clip = WindowClip(state, c, widen, clipCheck, true, &bounds, &haveBounds);
  if (clip < 0) return 0;

  const bool procedural = ProcedureOf(image) != nullptr;
  const int s01 = SideLength(c[0], c[1], procedural), s13 = SideLength(c[1], c[3], procedural);
  const int s23 = SideLength(c[2], c[3], procedural), s20 = SideLength(c[2], c[0], procedural);
  const auto atLeastTwice = [](int a, int b) { return a >= (b << kRatioShift); };
  Corners first, second;
  FootprintCorner midpoint;
  if (atLeastTwice(s01, s13) || atLeastTwice(s01, s20) || atLeastTwice(s23, s13) || atLeastTwice(s23, s20)) {
    const FootprintCorner m01 = Midpoint(c[0], c[1]), m23 = Midpoint(c[2], c[3]);
    first = {c[0], m01, c[2], m23};
    second = {m01, c[1], m23, c[3]};
    midpoint = m01;
  } else if (procedural || state->bumpMode || atLeastTwice(s13, s01) || atLeastTwice(s13, s23) ||
             atLeastTwice(s20, s01) || atLeastTwice(s20, s23)) {
    const FootprintCorner m02 = Midpoint(c[0], c[2]), m13 = Midpoint(c[1], c[3]);
    first = {c[0], c[1], m02, m13};
    second = {m02, m13, c[2], c[3]};
    midpoint = m02;
  } else {
    return SampleFootprintArea(image, state, c0, c1, c2, c3, widen, clip, haveBounds ? &bounds : nullptr,
                               gradientCount);
  }
  if (midpoint.y < c[0].y) std::swap(first, second);

  const bool last = depth + 1 >= maxDepth;
  const auto sample = [&](const Corners& h) {
    return last ? SampleFootprintArea(image, state, h[0], h[1], h[2], h[3], widen, clip, nullptr, gradientCount)
                : SampleTextureAdaptive(image, state, h[0], h[1], h[2], h[3], depth + 1, maxDepth, widen, clip,
                                        gradientCount);
  };
  int result = sample(first);
  if (result != 0) return result;
  const Results a = Take(*state);
  result = sample(second);
  if (result != 0) return result;
  const Results b = Take(*state);
  if (a.coverage == 0 && b.coverage == 0) return 0;
  for (int k = 0; k < 4; ++k) state->colour[k] = static_cast<std::uint8_t>((a.colour[k] + b.colour[k]) >> 1);
  state->gradientU = (a.gradientU + b.gradientU) >> 1;
  state->gradientV = (a.gradientV + b.gradientV) >> 1;
  state->coverage = static_cast<std::uint8_t>((a.coverage + b.coverage) >> 1);
  return 0;
}

int SampleTextureQuadrants(ImageBuffer* image, TextureSampleState* state, const FootprintCorner& c0,
                           const FootprintCorner& c1, const FootprintCorner& c2, const FootprintCorner& c3, int depth,
                           int maxDepth, int widen, int clipCheck, int* gradientCount) {
  const Corners c{c0, c1, c2, c3};
  FootprintRectangle bounds{};
  bool haveBounds = false;
  const int clip = WindowClip(state, c, widen, clipCheck, false, &bounds, &haveBounds);
  if (clip < 0) return 0;
  const FootprintCorner m01 = Midpoint(c[0], c[1]), m02 = Midpoint(c[0], c[2]);
  const FootprintCorner m13 = Midpoint(c[1], c[3]), m23 = Midpoint(c[2], c[3]);
  const FootprintCorner centre = Midpoint(m23, m01);
  const Corners quarters[4] = {
      {c[0], m01, centre, m02}, {m01, c[1], m13, centre}, {m02, centre, m23, c[2]}, {centre, m13, c[3], m23}};
  const bool last = depth + 1 >= maxDepth;
  int coverage = 0, colour[4] = {};
  for (const Corners& q : quarters) {
    if (last)
      SampleFootprintArea(image, state, q[0], q[1], q[2], q[3], widen, clip, nullptr, gradientCount);
    else
      SampleTextureQuadrants(image, state, q[0], q[1], q[2], q[3], depth + 1, maxDepth, widen, clip,
                             gradientCount);
    coverage += state->coverage;
    for (int k = 0; k < 4; ++k) colour[k] += state->colour[k];
  }
  if (coverage == 0) return 0;
  state->coverage = static_cast<std::uint8_t>(coverage >> 2);
  for (int k = 0; k < 4; ++k) state->colour[k] = static_cast<std::uint8_t>(colour[k] >> 2);
  return 0;
}
