#include "raster/pyramid_samplers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>
#include <typeinfo>

#include "geometry/memory_block.h"
#include "images/image_buffer.h"
#include "raster/mip_pyramid.h"
#include "raster/texel_lanes.h"

namespace {

// kColour reads 4-byte images directly and keeps its neighbours inside the
// texture window; kConverted converts level-0 texels of any other format to
// 4 bytes; kGrey reads one byte a texel. The last two wrap their neighbours
// around the level.
enum class Member { kColour, kConverted, kGrey };

struct LevelSample {
  TexelLanes value;
  int gradX;
  int gradY;
};

// t * k / 256 truncated toward zero, k the fraction in 1/256.
int Part(int t, int k) { return t * k / 256; }

// Level-0 texels of other formats are converted one at a time.
struct Converter {
  PixelFormat source;
  PixelFormat four{pixel_code::kRgb24};
};
struct NoConverter {};

template <Member kMember>
class PyramidReader {
 public:
  static constexpr int kLevelBytes = kMember == Member::kGrey ? 1 : 4;

  PyramidReader(ImageBuffer* image, const std::uint8_t* origin, const TextureSampleState& state,
                const MemoryBlock& block, int width, int height)
      : image_(image), state_(state), block_(block.Base()), width_(width), height_(height) {
    if constexpr (kMember == Member::kConverted) image->GetPixelFormat(&converter_.source);
    // A plain in-memory picture whose texels are the levels' size is
    // addressed directly, as its levels are.
    if constexpr (kMember != Member::kConverted)
      if (typeid(*image) == typeid(ImageBuffer)) direct_ = origin;
    // Levels with pixels in them, up to the last one the block holds whole.
    const int written = std::min(static_cast<int>(MipHeaderWord(block_, kMipLevelSlots)), kMipLevelSlots);
    levels_ = std::min(written, static_cast<int>(std::bit_width(static_cast<unsigned>(std::min(width, height)))) - 1);
    while (levels_ > 0) {
      const std::uint64_t w = static_cast<std::uint32_t>(width >> levels_), h = static_cast<std::uint32_t>(height >> levels_);
      if (MipHeaderWord(block_, levels_ - 1) + w * h * kLevelBytes <= block.UsedSize()) break;
      --levels_;
    }
  }

  int UsableLevels() const { return levels_; }

  // Inlined: its result is used field by field right away.
  [[gnu::always_inline]] LevelSample Sample(int level, std::int32_t a, std::int32_t b) {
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
    const std::uint8_t* base = level == 0 ? direct_ : block_ + MipHeaderWord(block_, level - 1);
    std::array<std::array<std::uint8_t, 4>, 4> scratch{};
    const std::uint8_t* t[4] = {Texel(base, wL, x, s, scratch[0]), Texel(base, wL, x2, s, scratch[1]),
                                Texel(base, wL, x, s2, scratch[2]), Texel(base, wL, x2, s2, scratch[3])};  // A, B, C, D

    LevelSample out{};
    const TexelLanes tA = Lanes(t[0]), tB = Lanes(t[1]), tC = Lanes(t[2]), tD = Lanes(t[3]);
    const TexelLanes lower = tC + Part(tD - tC, ku);
    const TexelLanes upper = tA + Part(tB - tA, ku);
    out.value = lower + Part(upper - lower, kv);
    if (state_.bumpMode) {
      const int hA = Height(t[0]), hB = Height(t[1]), hC = Height(t[2]), hD = Height(t[3]);
      const int dxLow = hD - hC, dxUp = hB - hA, dy0 = hA - hC, dy1 = hB - hD;
      out.gradX = (dxLow * 256 + kv * (dxUp - dxLow)) / 256 >> 1;
      out.gradY = (dy0 * 256 + ku * (dy1 - dy0)) / 256 >> 1;
    }
    return out;
  }

 private:
  static TexelLanes Lanes(const std::uint8_t* t) {
    if constexpr (kMember == Member::kGrey) return TexelLanes::FromByte(t[0]);
    return TexelLanes::FromBytes(t);
  }

  static int StoredRow(int y, int hL) { return y >= hL ? hL - 1 : std::clamp(hL - 1 - y, 0, hL - 1); }

  int Height(const std::uint8_t* t) const {
    if constexpr (kMember == Member::kGrey) return t[0] * 256;
    return state_.bumpMode == kBumpFromLuminance ? 77 * t[2] + 151 * t[1] + 28 * t[0] : t[3] * 256;
  }

  // Texel (column, stored row) of a level stored row after row at base, or of
  // the picture itself through its own addressing when base is null; texels
  // that must be converted, or cannot be had, are given in scratch.
  const std::uint8_t* Texel(const std::uint8_t* base, int levelWidth, int column, int row,
                            std::array<std::uint8_t, 4>& scratch) {
    if (base) return base + (static_cast<std::size_t>(row) * levelWidth + column) * kLevelBytes;
    const std::uint8_t* p = image_->GetPixelAddress(column, row);
    if (!p) return scratch.data();
    if constexpr (kMember == Member::kConverted) {
      const std::uint8_t* c = converter_.four.ConvertRow(scratch.data(), p, &converter_.source, 1, 0);
      return c ? c : scratch.data();
    }
    return p;
  }

  ImageBuffer* image_;
  const TextureSampleState& state_;
  const std::uint8_t* block_;
  int width_, height_;
  int levels_ = 0;
  const std::uint8_t* direct_ = nullptr;
  [[no_unique_address]] std::conditional_t<kMember == Member::kConverted, Converter, NoConverter> converter_;
};

template <Member kMember>
void Store(TextureSampleState* state, const LevelSample& s) {
  if (state->colourWanted) {
    const std::array<int, 4> value = s.value.Ints();
    if constexpr (kMember == Member::kGrey) {
      state->colour[0] = state->colour[1] = state->colour[2] = static_cast<std::uint8_t>(value[0]);
    } else {
      for (size_t k = 0; k < 4; ++k) state->colour[k] = static_cast<std::uint8_t>(value[k]);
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
  const std::uint8_t* origin = dims[0] > 0 && dims[1] > 0 ? image->GetPixelAddress(0, 0) : nullptr;
  if (!origin) return -1;
  PyramidReader<kMember> reader(image, origin, *state, *block, dims[0], dims[1]);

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
  // A blend of 0 leaves level L's values as they are.
  if (alone || blend == 0) {
    Store<kMember>(state, lower);
    return 0;
  }
  const LevelSample upper = reader.Sample(level + 1, (a - 128) >> 1, (b - 128) >> 1);
  LevelSample mixed{};
  mixed.value = lower.value + Part(upper.value - lower.value, blend);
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
