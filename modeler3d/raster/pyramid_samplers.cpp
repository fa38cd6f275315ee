#include "raster/pyramid_samplers.h"

#include <algorithm>
#include <array>

#include "geometry/memory_block.h"
#include "images/image_buffer.h"
#include "raster/mip_pyramid.h"

namespace {

// kColour reads 4-byte images directly and keeps its neighbours inside the
// texture window; kConverted converts level-0 texels of any other format to
// 4 bytes; kGrey reads one byte a texel. The last two wrap their neighbours
// around the level.
enum class Member { kColour, kConverted, kGrey };

struct LevelSample {
  std::array<int, 4> value;
  int gradX;
  int gradY;
};

// t * k / 256 truncated toward zero, k the fraction in 1/256.
int Part(int t, int k) { return t * k / 256; }

template <Member kMember>
class PyramidReader {
 public:
  static constexpr int kLevelBytes = kMember == Member::kGrey ? 1 : 4;

  PyramidReader(ImageBuffer* image, const TextureSampleState& state, const MemoryBlock& block, int width, int height)
      : image_(image), state_(state), block_(block), width_(width), height_(height) {
    if constexpr (kMember == Member::kConverted) image->GetPixelFormat(&source_);
  }

  // Levels written with pixels in them; a level that the block cannot hold
  // ends the count there.
  int UsableLevels() const {
    const int written = static_cast<int>(MipHeaderWord(block_.Base(), kMipLevelSlots));
    int n = 0;
    while (n < std::min(written, kMipLevelSlots)) {
      const int level = n + 1;
      const std::uint64_t w = static_cast<std::uint32_t>(width_ >> level);
      const std::uint64_t h = static_cast<std::uint32_t>(height_ >> level);
      const std::uint64_t end = MipHeaderWord(block_.Base(), n) + w * h * kLevelBytes;
      if (w == 0 || h == 0 || end > block_.UsedSize()) break;
      ++n;
    }
    return n;
  }

  LevelSample Sample(int level, std::int32_t a, std::int32_t b) {
    const int wL = width_ >> level, hL = height_ >> level;
    const int xa = state_.windowX0 >> level, xb = state_.windowX1 >> level;
    const int ya = state_.windowY0 >> level, yb = state_.windowY1 >> level;
    const int ku = a & 255, kv = b & 255;
    int x = a >> 8;
    if (x < 0 || x >= wL) x = wL - 1;
    int y = b >> 8;
    if (kMember == Member::kColour && y < ya) y = yb;
    const int s = StoredRow(y, hL);
    int s2, x2;
    if constexpr (kMember == Member::kColour) {
      s2 = y == ya ? StoredRow(yb, hL) : std::min(s + 1, hL - 1);
      x2 = std::clamp(x == xb || x + 1 >= wL ? xa : x + 1, 0, wL - 1);
    } else {
      s2 = s + 1 >= hL ? 0 : s + 1;
      x2 = x + 1 >= wL ? 0 : x + 1;
    }
    std::array<std::array<std::uint8_t, 4>, 4> t{};  // A, B, C, D
    Read(level, x, s, t[0]);
    Read(level, x2, s, t[1]);
    Read(level, x, s2, t[2]);
    Read(level, x2, s2, t[3]);

    LevelSample out{};
    for (int k = 0; k < 4; ++k) {
      const int lower = t[2][k] + Part(t[3][k] - t[2][k], ku);
      const int upper = t[0][k] + Part(t[1][k] - t[0][k], ku);
      out.value[static_cast<size_t>(k)] = lower + Part(upper - lower, kv);
    }
    if (state_.bumpMode) {
      const int hA = Height(t[0]), hB = Height(t[1]), hC = Height(t[2]), hD = Height(t[3]);
      const int dxLow = hD - hC, dxUp = hB - hA, dy0 = hA - hC, dy1 = hB - hD;
      out.gradX = (dxLow * 256 + kv * (dxUp - dxLow)) / 256 >> 1;
      out.gradY = (dy0 * 256 + ku * (dy1 - dy0)) / 256 >> 1;
    }
    return out;
  }

 private:
  static int StoredRow(int y, int hL) { return y >= hL ? hL - 1 : std::clamp(hL - 1 - y, 0, hL - 1); }

  int Height(const std::array<std::uint8_t, 4>& t) const {
    if constexpr (kMember == Member::kGrey) return t[0] * 256;
    return state_.bumpMode == kBumpFromLuminance ? 77 * t[2] + 151 * t[1] + 28 * t[0] : t[3] * 256;
  }

  void Read(int level, int column, int row, std::array<std::uint8_t, 4>& out) {
    if (level == 0) {
      const std::uint8_t* p = image_->GetPixelAddress(column, row);
      if (!p) return;
      if constexpr (kMember == Member::kConverted) {
        const std::uint8_t* c = four_.ConvertRow(out.data(), p, &source_, 1, 0);
        if (c && c != out.data()) std::copy_n(c, 4, out.begin());
      } else {
        std::copy_n(p, kLevelBytes, out.begin());
      }
      return;
    }
    const std::uint32_t offset = MipHeaderWord(block_.Base(), level - 1);
    const auto index = static_cast<std::uint32_t>(row * (width_ >> level) + column);
    std::copy_n(block_.Base() + offset + index * kLevelBytes, kLevelBytes, out.begin());
  }

  ImageBuffer* image_;
  const TextureSampleState& state_;
  const MemoryBlock& block_;
  int width_, height_;
  PixelFormat source_;
  PixelFormat four_{pixel_code::kRgb24};
};

template <Member kMember>
void Store(TextureSampleState* state, const LevelSample& s) {
  if (state->colourWanted) {
    if constexpr (kMember == Member::kGrey) {
      state->colour[0] = state->colour[1] = state->colour[2] = static_cast<std::uint8_t>(s.value[0]);
    } else {
      for (int k = 0; k < 4; ++k) state->colour[k] = static_cast<std::uint8_t>(s.value[static_cast<size_t>(k)]);
    }
  }
  if (state->bumpMode) {
    state->gradientU = s.gradX;
    state->gradientV = s.gradY;
  }
}

template <Member kMember>
int SamplePyramid(ImageBuffer* image, TextureSampleState* state, std::int32_t a, std::int32_t b, std::int32_t size) {
  const MipPyramidDescription* link = state->pyramidLink;
  const MemoryBlock* block = link ? link->pyramid : nullptr;
  if (!block || !block->HoldsMemory() || block->UsedSize() < kMipHeaderBytes) return -1;
  int dims[2] = {0, 0};
  image->GetSize(dims);
  if (dims[0] <= 0 || dims[1] <= 0 || !image->GetPixelAddress(0, 0)) return -1;
  PyramidReader<kMember> reader(image, *state, *block, dims[0], dims[1]);

  if (state->edgeWrap) {
    const std::int32_t columns = state->windowX1 - state->windowX0 + 1;
    const std::int32_t rows = state->windowY1 - state->windowY0 + 1;
    a = WrapIntoWindow(a + WrapOffset(state->windowX0, columns) * 256, state->windowX0 * 256, columns * 256);
    b = WrapIntoWindow(b + WrapOffset(state->windowY0, rows) * 256, state->windowY0 * 256, rows * 256);
  }
  // The level whose texel matches the footprint's size, found by shifting.
  const std::int32_t n = size >> 8;
  int level = 0;
  bool alone = n == 0;
  if (!alone)
    while (level < 30 && (n >> (level + 1)) != 0) ++level;
  const int blend = (size >> level) & 255;
  const int levels = reader.UsableLevels();
  if (level >= levels) {
    level = levels;
    alone = true;
  }
  for (int i = 0; i < level; ++i) {
    a = (a - 128) >> 1;
    b = (b - 128) >> 1;
  }
  const LevelSample lower = reader.Sample(level, a, b);
  if (alone) {
    Store<kMember>(state, lower);
    return 0;
  }
  const LevelSample upper = reader.Sample(level + 1, (a - 128) >> 1, (b - 128) >> 1);
  LevelSample mixed{};
  for (size_t k = 0; k < 4; ++k) mixed.value[k] = lower.value[k] + Part(upper.value[k] - lower.value[k], blend);
  mixed.gradX = lower.gradX + Part(upper.gradX - lower.gradX, blend);
  mixed.gradY = lower.gradY + Part(upper.gradY - lower.gradY, blend);
  Store<kMember>(state, mixed);
  return 0;
}

}  // namespace

int PyramidSampleColour(ImageBuffer* image, TextureSampleState* state, std::int32_t, std::int32_t, std::int32_t,
                        std::int32_t, std::int32_t centreU, std::int32_t centreV, std::int32_t size) {
  return SamplePyramid<Member::kColour>(image, state, centreU, centreV, size);
}

int PyramidSample(ImageBuffer* image, TextureSampleState* state, std::int32_t, std::int32_t, std::int32_t,
                  std::int32_t, std::int32_t centreU, std::int32_t centreV, std::int32_t size) {
  return SamplePyramid<Member::kConverted>(image, state, centreU, centreV, size);
}

int PyramidSampleGrey(ImageBuffer* image, TextureSampleState* state, std::int32_t, std::int32_t, std::int32_t,
                      std::int32_t, std::int32_t centreU, std::int32_t centreV, std::int32_t size) {
  return SamplePyramid<Member::kGrey>(image, state, centreU, centreV, size);
}
