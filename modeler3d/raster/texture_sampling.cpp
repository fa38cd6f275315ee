/*
 * Reduces a pixel's four-corner footprint in texture space to a colour, a coverage and, for
 * bump-mapped layers, a list of normal offsets. SampleTexture drives the work: it shifts the
 * corners, then takes either one point sample or an area sampler, and passes the gradients
 * gathered for a bump-mapped layer to AddBumpEntries. Results travel back through the sampling
 * state and the gradient globals, so one pixel has to be finished before the next begins. The
 * texture derivatives must be set before a bump-mapped pixel is sampled.
 */
#include "raster/texture_sampling.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "images/image_buffer.h"
#include "images/procedural_texture.h"
#include "raster/fixed_vector.h"
#include "raster/footprint_area.h"
#include "raster/footprint_sampler.h"
#include "render/render_state.h"

PixelTextureDerivatives TextureDerivatives{};
std::uint8_t NormalsPerturbed = 0;

namespace {

constexpr std::uint32_t kOptionTextureFiltering = 0x100;
// Half a texel, and the bias that puts sub-sample tests on texel centres.
constexpr std::int32_t kHalfTexel = 128;
constexpr std::int32_t kSubSampleBias = 126;

void Shift(std::array<FootprintCorner*, 4>& corners, std::int32_t by) {
  for (FootprintCorner* c : corners) {
    c->x += by;
    c->y += by;
  }
}

// Maps levels 0 to 5 to 0, 1, 1, 2, 1, 3 and the rest to 1. The result stays within 0 to 3, which
// the weight shift in AddBumpEntries and the capacity test in SampleTexture depend on.
int BumpLevel(int level) {
  static constexpr int kLevels[6] = {0, 1, 1, 2, 1, 3};
  return level >= 0 && level < 6 ? kLevels[level] : 1;
}

// (first, second) scaled to unit length unless it is zero.
void Normalise(double& first, double& second) {
  // A zero pair is left alone because dividing by its length would give NaN; (3, 4) becomes (0.6,
  // 0.8).
  const double squared = first * first + second * second;
  if (squared > 0) {
    const double length = std::sqrt(squared);
    first /= length;
    second /= length;
  }
}

// The point sample's texel coordinate folded into a repeating window
// [first, first + period - 1]; the period's phase puts coordinate 0 last.
std::int32_t FoldPoint(std::int32_t u, std::int32_t first, std::int32_t period) {
  if (period <= 0) return first;
  // With first 0 and period 4, u = 1 gives a = 4 and column 0, while u = 0 gives a = 3 and column
  // 3.
  const std::int32_t a = period - first % period + u - 1;
  return first + (a >= 0 ? a % period : period + a % period - 1);
}

// A point-sample coordinate one outside the window comes in by one; -1 when
// it is still outside.
std::int32_t PullIn(std::int32_t u, std::int32_t first, std::int32_t last) {
  if (u == first - 1) return first;
  if (u == last + 1) return last;
  return u >= first && u <= last ? u : -1;
}

int PointSample(ImageBuffer* image, TextureSampleState* state, const std::array<FootprintCorner*, 4>& c) {
  if (ProcedureOf(image)) return SampleProceduralTexture(image, state, *c[0], *c[1], *c[2], *c[3]);
  std::int32_t fx = 0, wx = 0, fy = 0, wy = 0;
  // Whole and fractional parts are summed apart because four full 24.8 values could overflow 32
  // bits. For x of 640, 896, 640 and 896 the fractions sum to 512 and the wholes to 10; 512 / 4 +
  // 64 * 10 = 768, which is texel 3.
  for (const FootprintCorner* k : c) {
    fx += k->x & 255;
    wx += k->x >> 8;
    fy += k->y & 255;
    wy += k->y >> 8;
  }
  std::int32_t u = (fx / 4 + 64 * wx) >> 8;
  std::int32_t v = (fy / 4 + 64 * wy) >> 8;
  if (state->tiling) {
    u = FoldPoint(u, state->tileX0, state->tileX1 - state->tileX0 + 1);
    v = FoldPoint(v, state->tileY0, state->tileY1 - state->tileY0 + 1);
  }
  if (state->repeat) {
    u = FoldPoint(u, state->windowX0, state->windowX1 - state->windowX0);
    v = FoldPoint(v, state->windowY0, state->windowY1 - state->windowY0);
  } else {
    u = PullIn(u, state->windowX0, state->windowX1);
    v = PullIn(v, state->windowY0, state->windowY1);
    // A miss is not an error: it returns 0 with coverage 0 and a cleared colour.
    if (u < 0 || v < 0) {
      state->coverage = 0;
      for (std::uint8_t& b : state->colour) b = 0;
      return 0;
    }
  }
  int size[2] = {0, 0};
  image->GetSize(size);
  // An empty image is refused first, since std::clamp needs a lower bound no greater than the
  // upper one.
  if (size[0] <= 0 || size[1] <= 0) return -1;
  u = std::clamp(u, 0, size[0] - 1);
  v = std::clamp(v, 0, size[1] - 1);
  PixelFormat format;
  image->GetPixelFormat(&format);
  const int bytes = format.BytesPerPixel();
  std::uint8_t* p = nullptr;
  const int result = GetTexelAddress(image, size[1], u, v, nullptr, bytes * size[0], 0, &p);
  if (result != 0) return result;
  std::array<std::uint8_t, 4> texel{};
  if (format.GetCode() == pixel_code::kGrey8) {
    texel.fill(p[0]);
  } else if (bytes >= 4) {
    std::copy_n(p, 4, texel.begin());
  } else {
    // Paletted and other narrow texels are read through the 4-byte format.
    const PixelFormat four(pixel_code::kRgb24);
    const std::uint8_t* converted = four.ConvertRow(texel.data(), p, &format, 1, 0);
    if (!converted) std::copy_n(p, bytes, texel.begin());
  }
  std::copy(texel.begin(), texel.end(), state->colour);
  return 0;
}

// Turns the gathered gradients into entries and writes one index per gradient. Equal gradients of
// one layer share an entry, so the index repeats while the entry's weight grows.
void AddBumpEntries(TextureSampleState* state, int level, std::int32_t layerKey, BumpEntry* entries,
                    std::int16_t* indices, int* entryCount, int* indexCount) {
  NormalizeFixedVector(&state->bumpAxis1);
  NormalizeFixedVector(&state->bumpAxis2);
  NormalsPerturbed = 1;
  double qu = TextureDerivatives.qu, pu = TextureDerivatives.pu;
  double qv = TextureDerivatives.qv, pv = TextureDerivatives.pv;
  Normalise(qu, pu);
  Normalise(qv, pv);
  // Levels 0, 1, 2 and 3 weigh 64, 16, 4 and 1, so 4 to the power of the level samples add up to
  // 64 at each level.
  const auto weight = static_cast<std::int16_t>(1 << (2 * (3 - level)));
  const std::int16_t axis1[3] = {state->bumpAxis1.x, state->bumpAxis1.y, state->bumpAxis1.z};
  const std::int16_t axis2[3] = {state->bumpAxis2.x, state->bumpAxis2.y, state->bumpAxis2.z};
  for (int g = 0; g < GradientSampleCount && *indexCount < kBumpIndexCapacity; ++g) {
    const std::int32_t gu = GradientSamplesU[g], gv = GradientSamplesV[g];
    int found = -1;
    for (int e = 0; e < *entryCount; ++e)
      if (entries[e].gradientU == gu && entries[e].gradientV == gv && entries[e].layerKey == layerKey) {
        found = e;
        break;
      }
    if (found >= 0) {
      entries[found].weight = static_cast<std::int16_t>(entries[found].weight + weight);
    } else {
      BumpEntry& entry = entries[*entryCount];
      entry = BumpEntry{{0, 0, 0}, weight, layerKey, gu, gv};
      // A flat sample keeps a zero offset but still gets an entry, so its weight counts.
      if (gu != 0 || gv != 0) {
        // The product is formed in 64 bits, and a scale of 128 means 1: a gradient of 10 at scale
        // 64 gives 640 >> 7 = 5.
        auto a = static_cast<std::int32_t>((std::int64_t{gu} * state->bumpScale) >> 7);
        auto b = static_cast<std::int32_t>((std::int64_t{gv} * state->bumpScale) >> 7);
        if (state->bumpFlags & kBumpInverted) {
          a = -a;
          b = -b;
        }
        const auto p = static_cast<std::int64_t>(std::trunc(b * pv)) + static_cast<std::int64_t>(std::trunc(a * pu));
        const auto q = static_cast<std::int64_t>(std::trunc(b * qv)) + static_cast<std::int64_t>(std::trunc(a * qu));
        for (int k = 0; k < 3; ++k)
          entry.offset[k] = static_cast<std::int16_t>(((axis2[k] * q) >> kBumpShift) + ((axis1[k] * p) >> kBumpShift));
      }
      found = (*entryCount)++;
    }
    indices[(*indexCount)++] = static_cast<std::int16_t>(found);
  }
}

}  // namespace

int GetTexelAddress(ImageBuffer* image, int height, int u, int v, const DirectTexelBase* direct, int rowStride,
                    int byteOffset, std::uint8_t** out) {
  if (v == height) v = height - 1;
  std::uint8_t* p;
  if (direct) {
    PixelFormat format;
    image->GetPixelFormat(&format);
    p = direct->base ? direct->base + byteOffset + u * format.BytesPerPixel() +
                           static_cast<std::ptrdiff_t>(static_cast<std::uint16_t>(rowStride)) * (height - v - 1)
                     : nullptr;
  } else {
    p = image->GetPixelAddress(u, height - v - 1);
    // The offset is added to a real address alone, so that null still reports failure.
    if (p) p += byteOffset;
  }
  *out = p;
  return p ? 0 : -1;
}

int SampleTexture(ImageBuffer* image, TextureSampleState* state, FootprintCorner* c0, FootprintCorner* c1,
                  FootprintCorner* c2, FootprintCorner* c3, int widen, int level, std::int32_t layerKey,
                  BumpEntry* entries, std::int16_t* indices, int* entryCount, int* indexCount) {
  std::array<FootprintCorner*, 4> corners{c0, c1, c2, c3};
  // The sub-sample pass needs its own shift, which is undone before the half-texel shift so that
  // the two do not add up.
  if (state->mapFlags & kMapSubSampleMask) {
    Shift(corners, -kSubSampleBias);
    FootprintCentreAndCoverage(state, *c0, *c1, *c2, *c3);
    if (!(state->mapFlags & kMapHasTexture)) return 0;
    Shift(corners, kSubSampleBias);
  } else {
    state->subSample[2] = 0;
  }
  if (!(state->mapFlags & kMapHasTexture)) return 0;
  // Half a texel turns the point sample's later shift down into rounding: a mean of 2.6 becomes
  // 3.1 and reads texel 3.
  Shift(corners, kHalfTexel);
  state->coverage = 255;
  // Both switches must be on for area sampling. The point sample returns straight away, so it adds
  // no bump entries.
  if (!((RenderOptions & kOptionTextureFiltering) && HighQualityFlag)) return PointSample(image, state, corners);

  for (std::uint8_t& b : state->colour) b = 0;
  state->gradientU = state->gradientV = 0;
  const bool procedural = ProcedureOf(image) != nullptr;
  if (state->bumpMode || state->samplerMode == kSamplerPyramid || procedural) {
    if (widen != 0) {
      FootprintCorner centre{0, 0, 0};
      for (const FootprintCorner* c : corners) {
        centre.x += c->x;
        centre.y += c->y;
        centre.z += c->z;
      }
      centre = {centre.x >> 2, centre.y >> 2, centre.z >> 2};
      for (FootprintCorner* c : corners) {
        // Stretches the footprint about its centre by (widen + 8) / 8: with widen 4, a corner 100
        // away moves to 150.
        c->x = centre.x + static_cast<std::int32_t>((std::int64_t{c->x - centre.x} * (widen + 8)) >> 3);
        c->y = centre.y + static_cast<std::int32_t>((std::int64_t{c->y - centre.y} * (widen + 8)) >> 3);
        c->z = centre.z + static_cast<std::int32_t>((std::int64_t{c->z - centre.z} * (widen + 8)) >> 3);
      }
    }
    // Level 0 would select SampleFootprintArea below; level 1 sends a procedural texture to the
    // quadrant or adaptive sampler instead.
    if (procedural && level == 0) level = 1;
  }
  int result;
  if (state->bumpMode) {
    level = BumpLevel(level);
    // Room for 4 to the power of the level indices is required before sampling: level 3 needs 64,
    // so a list already holding 193 is refused.
    if (kBumpIndexCapacity - (1 << (2 * level)) < *indexCount) return -1;
    GradientSampleCount = 0;
    result = level == 0 ? SampleFootprintArea(image, state, *c0, *c1, *c2, *c3, widen, 1, nullptr,
                                              &GradientSampleCount)
                        : SampleTextureQuadrants(image, state, *c0, *c1, *c2, *c3, 0, level, widen, !procedural,
                                                 &GradientSampleCount);
  } else {
    result = level == 0 ? SampleFootprintArea(image, state, *c0, *c1, *c2, *c3, widen, 1, nullptr,
                                              &GradientSampleCount)
                        : SampleTextureAdaptive(image, state, *c0, *c1, *c2, *c3, 0, level, widen, !procedural,
                                                &GradientSampleCount);
  }
  if (result != 0 || state->coverage == 0 || !state->bumpMode) return result;
  // With a zero scale every offset would be zero, so no entry is added and NormalsPerturbed is not
  // set.
  if (state->bumpScale == 0) return 0;
  AddBumpEntries(state, level, layerKey, entries, indices, entryCount, indexCount);
  return 0;
}
