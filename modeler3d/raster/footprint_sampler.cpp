#include "raster/footprint_sampler.h"

#include <algorithm>
#include <array>

#include "images/image_buffer.h"
#include "raster/box_samplers.h"
#include "raster/pyramid_samplers.h"

const std::uint8_t FootprintSampleColumns[32] = {147, 97,  12,  241, 44,  201, 166, 77,  17,  129, 231,
                                                 21,  199, 58,  72,  114, 207, 240, 16,  43,  215, 133,
                                                 102, 54,  167, 222, 93,  134, 166, 33,  170, 204};
const std::uint8_t FootprintSampleRows[64] = {
    1,   6,   6,   8,   9,   12,  17,  22,  24,  31,  37,  41,  46,  53,  54,  58,  66,  69,  70,  72,  84,  87,
    91,  99,  107, 112, 113, 119, 125, 127, 128, 130, 133, 136, 145, 147, 150, 153, 161, 166, 172, 178, 179, 185,
    190, 193, 195, 200, 203, 214, 214, 216, 221, 225, 232, 233, 236, 239, 244, 244, 249, 251, 253, 255};

namespace {

constexpr int kPointSamples = 32;

using BoxFilterFn = int (*)(ImageBuffer*, TextureSampleState*, int, std::uint16_t, int, std::uint16_t, int,
                            std::uint16_t, int, std::uint16_t);

BoxFilterFn ChooseBoxFilter(const PixelFormat& format, bool wrap) {
  if (format.BytesPerPixel() == 4) return wrap ? BoxFilterColourWrapped : BoxFilterColour;
  if (format.GetCode() == pixel_code::kIndexed8) return wrap ? BoxFilterPalettedWrapped : BoxFilterPaletted;
  return wrap ? BoxFilterGreyWrapped : BoxFilterGrey;
}

// The coverage of a clipped rectangle: its area over the unclipped one's, in
// 1/256, computed in 64 bits since 24.8 areas pass 32 bits beyond 181 texels.
std::uint8_t ClippedCoverage(const FootprintRectangle& before, const FootprintRectangle& after) {
  const std::int64_t a =
      (std::int64_t{before.vMax - before.vMin} * std::int64_t{before.uMax - before.uMin} + 128) >> 8;
  const std::int64_t b = std::int64_t{after.vMax - after.vMin} * std::int64_t{after.uMax - after.uMin};
  if (a <= 0 || b <= 0) return 0;
  std::int64_t q = b / a;
  if (q >= 256) q = b / (a + 1);
  return static_cast<std::uint8_t>(std::min<std::int64_t>(q, 255));
}

class PixelReader {
 public:
  PixelReader(ImageBuffer* image, int width, int height) : image_(image), width_(width), height_(height) {
    image->GetPixelFormat(&format_);
  }
  const PixelFormat& Format() const { return format_; }

  // The pixel of texel (u, v), converted to `to` when it is paletted.
  const std::uint8_t* At(int u, int v, const PixelFormat& to, std::array<std::uint8_t, 4>& scratch) {
    u = std::clamp(u, 0, width_ - 1);
    v = std::clamp(v, 0, height_ - 1);
    const std::uint8_t* p = image_->GetPixelAddress(u, height_ - 1 - v);
    if (format_.GetCode() != pixel_code::kIndexed8) return p;
    scratch = {};
    const std::uint8_t* c = to.ConvertRow(scratch.data(), p, &format_, 1, 0);
    return c ? c : scratch.data();
  }

 private:
  ImageBuffer* image_;
  int width_, height_;
  PixelFormat format_;
};

}  // namespace

int AccumulateSampleGradients(ImageBuffer* image, TextureSampleState* state, const GradientSample* samples,
                              int count, std::int32_t* sumU, std::int32_t* sumV, std::int32_t* countU,
                              std::int32_t* countV) {
  int size[2] = {0, 0};
  image->GetSize(size);
  if (size[0] <= 0 || size[1] <= 0 || !image->GetPixelAddress(0, 0) || count <= 0) return 0;
  PixelReader reader(image, size[0], size[1]);
  const PixelFormat grey(pixel_code::kGrey8);
  const bool isGrey = reader.Format().IsSame(grey);
  const bool isPaletted = reader.Format().GetCode() == pixel_code::kIndexed8;
  std::array<std::uint16_t, kPointSamples> heights{};
  const int n = std::min(count, kPointSamples);
  for (int i = 0; i < n; ++i) {
    std::array<std::uint8_t, 4> scratch{};
    const std::uint8_t* p = reader.At(samples[i].u, samples[i].v, grey, scratch);
    int h;
    if (isGrey || isPaletted)
      h = p[0] * 256;
    else if (state->bumpMode == kBumpFromLuminance)
      h = 36 * p[2] + 76 * p[1] + 14 * p[0];
    else
      h = p[3] * 256;
    heights[static_cast<size_t>(i)] = static_cast<std::uint16_t>(h);
  }
  for (int i = 0; i < n; ++i) {
    if (samples[i].weight == 0) continue;
    const int ui = samples[i].u, vi = samples[i].v;
    int right = -1, up = -1, rightScore = 0, upScore = 0;
    for (int j = 0; j < n; ++j) {
      if (j == i) continue;
      const int uj = samples[j].u, vj = samples[j].v;
      if (uj > ui && vj >= vi && (right < 0 || 4 * uj + vj < rightScore)) {
        right = j;
        rightScore = 4 * uj + vj;
      }
      if (vj > vi && uj >= ui && (up < 0 || 4 * vj + uj < upScore)) {
        up = j;
        upScore = 4 * vj + uj;
      }
    }
    const int hi = heights[static_cast<size_t>(i)];
    if (right >= 0) {
      *sumU += heights[static_cast<size_t>(right)] - hi;
      ++*countU;
    }
    if (up >= 0) {
      *sumV += heights[static_cast<size_t>(up)] - hi;
      ++*countV;
    }
  }
  return 0;
}

int SampleTextureFootprint(ImageBuffer* image, TextureSampleState* state, const FootprintRectangle& rectangle,
                           int clip, std::int32_t centreU, std::int32_t centreV, std::int32_t size) {
  FootprintRectangle r = rectangle;
  int dims[2] = {0, 0};
  if (!state->repeat && clip) {
    image->GetSize(dims);
    if (!((r.uMin >> 8) < state->windowX1 && state->windowX0 <= (r.uMax >> 8) &&
          (r.vMin >> 8) < state->windowY1 && state->windowY0 <= (r.vMax >> 8))) {
      state->coverage = 0;
      return 0;
    }
    state->coverage = 255;
    bool moved = false;
    if (state->windowX0 > (r.uMin >> 8)) r.uMin = state->windowX0 * 256, moved = true;
    if (state->windowX1 < (r.uMax >> 8)) r.uMax = state->windowX1 * 256, moved = true;
    if (state->windowY0 > (r.vMin >> 8)) r.vMin = state->windowY0 * 256, moved = true;
    if (state->windowY1 < (r.vMax >> 8)) r.vMax = state->windowY1 * 256, moved = true;
    if (moved) state->coverage = ClippedCoverage(rectangle, r);
    if (state->coverage == 0) return 0;
    r.uMin = std::max(r.uMin, 0);
    r.vMin = std::max(r.vMin, 0);
    r.uMax = std::min(r.uMax, dims[0] * 256);
    r.vMax = std::min(r.vMax, dims[1] * 256);
    if (r.uMax < r.uMin || r.vMax < r.vMin) return 0;
  }
  const std::int32_t uLoT = r.uMin >> 8, uHiT = r.uMax >> 8, vLoT = r.vMin >> 8, vHiT = r.vMax >> 8;
  const std::int64_t nu = std::int64_t{uHiT} - uLoT + 1, nv = std::int64_t{vHiT} - vLoT + 1;

  // 4-byte pictures are told by their storage, without a copy of their format.
  if (state->samplerMode == kSamplerPyramid && image->GetBytesPerPixel() == 4)
    return PyramidSampleColour(image, state, r.uMin, r.vMin, r.uMax, r.vMax, centreU, centreV, size);
  PixelFormat format;
  image->GetPixelFormat(&format);
  if (state->samplerMode == kSamplerPyramid) {
    if (format.IsSame(PixelFormat(pixel_code::kGrey8)))
      return PyramidSampleGrey(image, state, r.uMin, r.vMin, r.uMax, r.vMax, centreU, centreV, size);
    return PyramidSample(image, state, r.uMin, r.vMin, r.uMax, r.vMax, centreU, centreV, size);
  }
  image->GetSize(dims);
  const int width = dims[0], height = dims[1];
  if (width <= 0 || height <= 0 || !image->GetPixelAddress(0, 0) || nu <= 0 || nv <= 0) return 0;
  if (nu * nv <= 64) {
    return ChooseBoxFilter(format, state->edgeWrap != 0)(
        image, state, uLoT, static_cast<std::uint16_t>(256 - (r.uMin & 255)), vLoT,
        static_cast<std::uint16_t>(256 - (r.vMin & 255)), uHiT, static_cast<std::uint16_t>(r.uMax & 255), vHiT,
        static_cast<std::uint16_t>(r.vMax & 255));
  }

  // A fixed pattern of 32 point samples spread over the rectangle.
  const std::int32_t columns = state->windowX1 - state->windowX0 + 1;
  const std::int32_t rows = state->windowY1 - state->windowY0 + 1;
  const std::int32_t offX = WrapOffset(state->windowX0, columns), offY = WrapOffset(state->windowY0, rows);
  std::array<GradientSample, kPointSamples> samples{};
  for (int i = 0; i < kPointSamples; ++i) {
    std::int64_t su = (FootprintSampleColumns[i] * (nu - 1) + std::int64_t{uLoT} * 256 + 128) >> 8;
    std::int64_t sv = (FootprintSampleRows[2 * i + 1] * (nv - 1) + std::int64_t{vLoT} * 256 + 128) >> 8;
    if (state->edgeWrap) {
      su = WrapIntoWindow(static_cast<std::int32_t>(su + offX), state->windowX0, columns);
      sv = WrapIntoWindow(static_cast<std::int32_t>(sv + offY), state->windowY0, rows);
    }
    samples[static_cast<size_t>(i)] = {static_cast<std::int16_t>(std::clamp<std::int64_t>(su, 0, width - 1)),
                                       static_cast<std::int16_t>(std::clamp<std::int64_t>(sv, 0, height - 1)), 1};
  }
  std::int32_t countU = 0, countV = 0;
  if (state->bumpMode)
    AccumulateSampleGradients(image, state, samples.data(), kPointSamples, &state->gradientU, &state->gradientV,
                              &countU, &countV);
  if (state->colourWanted) {
    PixelReader reader(image, width, height);
    const bool grey = format.IsSame(PixelFormat(pixel_code::kGrey8));
    const PixelFormat colour(pixel_code::kRgba32);
    std::uint32_t sum[4] = {0, 0, 0, 0};
    for (const GradientSample& s : samples) {
      std::array<std::uint8_t, 4> scratch{};
      const std::uint8_t* p = reader.At(s.u, s.v, colour, scratch);
      for (int k = 0; k < 4; ++k) sum[k] += grey ? p[0] : p[k];
    }
    for (int k = 0; k < 4; ++k) state->colour[k] = static_cast<std::uint8_t>(sum[k] >> 5);
  }
  if (state->bumpMode) {
    state->gradientU = state->gradientU && countU ? state->gradientU / countU : 0;
    state->gradientV = state->gradientV && countV ? state->gradientV / countV : 0;
  }
  return 0;
}

namespace {

bool TexelInside(const TextureSampleState& state, std::int32_t u, std::int32_t v) {
  const std::int32_t column = (u + 126) >> 8, row = (v + 126) >> 8;
  return state.windowX0 <= column && column <= state.windowX1 && state.windowY0 <= row && row <= state.windowY1;
}

std::int16_t MeanOfFour(const std::int32_t (&c)[4]) {
  std::int32_t fractions = 0, wholes = 0;
  for (const std::int32_t t : c) {
    fractions += t & 255;
    wholes += t >> 8;
  }
  const std::int32_t t = std::max((fractions >> 2) + 64 * wholes, 0);
  return static_cast<std::int16_t>(t >> 2);
}

}  // namespace

void FootprintCentreAndCoverage(TextureSampleState* state, const FootprintCorner& c0, const FootprintCorner& c1,
                                const FootprintCorner& c2, const FootprintCorner& c3) {
  std::int32_t u[4] = {c0.x, c1.x, c2.x, c3.x};
  std::int32_t v[4] = {c0.y, c1.y, c2.y, c3.y};
  if (state->repeat) {
    const std::int32_t columns = state->windowX1 - state->windowX0 + 1;
    const std::int32_t rows = state->windowY1 - state->windowY0 + 1;
    const std::int32_t offX = WrapOffset(state->windowX0, columns), offY = WrapOffset(state->windowY0, rows);
    for (int k = 0; k < 4; ++k) {
      u[k] = WrapIntoWindow(u[k] + offX * 256, state->windowX0 * 256, columns * 256);
      v[k] = WrapIntoWindow(v[k] + offY * 256, state->windowY0 * 256, rows * 256);
    }
    state->subSample[0] = MeanOfFour(u);
    state->subSample[1] = MeanOfFour(v);
    state->subSample[2] = static_cast<std::int16_t>(0xFFFF);
    return;
  }
  int inside = 0;
  for (int k = 0; k < 4; ++k) inside += TexelInside(*state, u[k], v[k]);
  if (inside == 4) {
    state->subSample[0] = MeanOfFour(u);
    state->subSample[1] = MeanOfFour(v);
    state->subSample[2] = static_cast<std::int16_t>(0xFFFF);
    return;
  }
  std::uint16_t mask = 0;
  std::int32_t n = 0, uWhole = 0, uFraction = 0, vWhole = 0, vFraction = 0;
  if (inside > 0) {
    static constexpr double kSteps[4] = {0.125, 0.375, 0.625, 0.875};
    for (int i = 0; i < 4; ++i) {
      const double s = kSteps[i];
      const auto lu = static_cast<std::int32_t>(u[1] + s * (u[0] - u[1]));
      const auto lv = static_cast<std::int32_t>(v[1] + s * (v[0] - v[1]));
      const auto ru = static_cast<std::int32_t>(u[3] + s * (u[2] - u[3]));
      const auto rv = static_cast<std::int32_t>(v[3] + s * (v[2] - v[3]));
      for (int j = 0; j < 4; ++j) {
        const double t = kSteps[j];
        const auto su = static_cast<std::int32_t>(lu + t * (ru - lu));
        const auto sv = static_cast<std::int32_t>(lv + t * (rv - lv));
        if (!TexelInside(*state, su, sv)) continue;
        mask = static_cast<std::uint16_t>(mask | 1u << (4 * i + j));
        ++n;
        uWhole += su >> 8;
        uFraction += su & 255;
        vWhole += sv >> 8;
        vFraction += sv & 255;
      }
    }
  }
  state->subSample[2] = static_cast<std::int16_t>(mask);
  if (n == 0) {
    state->subSample[0] = state->subSample[1] = static_cast<std::int16_t>(0xFFFF);
    return;
  }
  // The mean of whole and fraction parts together: whole parts divided alone
  // would drop up to a texel.
  state->subSample[0] = static_cast<std::int16_t>((uWhole * 256 + uFraction) / n >> 2);
  state->subSample[1] = static_cast<std::int16_t>((vWhole * 256 + vFraction) / n >> 2);
}
