/*
 * Averages the texels under a weighted rectangle into one colour and, when a bump mode is set,
 * measures the slope of their heights. The exported functions pick a texel layout and wrapping for
 * one shared template, so those choices cost nothing inside the loop. FitAxis first adjusts the
 * rectangle, TexelReader then fetches texels, and the results go into the caller's
 * TextureSampleState. The return value is 0 in every case, so it does not tell whether a sample
 * was taken.
 */
#include "raster/box_samplers.h"

#include <algorithm>
#include <array>

#include "images/image_buffer.h"

namespace {

enum class Texels { kColour, kPaletted, kGrey };

// Sizes the row of saved heights in BoxFilter, which turns away wider footprints.
constexpr int kMaxColumns = 64;

// The first and last texel of one axis with their weights: an empty last
// texel is dropped, edge weights are raised to 1/16 texel, and a footprint
// inside one texel either keeps its own width or, for a gradient, takes in
// the neighbour on its larger side.
void FitAxis(int& first, int& firstWeight, int& last, int& lastWeight, int bound, bool bump) {
  // The footprint ends exactly on a texel boundary, so the texel before it becomes the last and
  // counts as full.
  if (lastWeight == 0 && first != last) {
    --last;
    lastWeight = 256;
  }
  if (first != last) {
    firstWeight = std::max(firstWeight, 16);
    lastWeight = std::max(lastWeight, 16);
  } else if (!bump) {
    // Inside one texel the first weight runs from the start to the right edge and the last from
    // the left edge to the end, so their overlap is the sum less 256: 200 and 180 give 124.
    firstWeight = lastWeight = std::max(firstWeight + lastWeight - 256, 16);
  } else if (lastWeight < firstWeight && first > 0) {
    --first;
    firstWeight = 16;
    lastWeight = std::max(lastWeight, 16);
  } else if (last + 1 < bound) {
    ++last;
    lastWeight = 16;
    firstWeight = std::max(firstWeight, 16);
  }
}

// Turns footprint coordinates into texel bytes, with layout and wrapping fixed at compile time. It
// is built once per footprint, so the window offsets and the source format are worked out once.
template <Texels kKind, bool kWrapped>
class TexelReader {
 public:
  TexelReader(ImageBuffer* image, const TextureSampleState& state, int width, int height)
      : image_(image), width_(width), height_(height) {
    if constexpr (kWrapped) {
      x0_ = state.windowX0;
      y0_ = state.windowY0;
      columns_ = state.windowX1 - state.windowX0 + 1;
      rows_ = state.windowY1 - state.windowY0 + 1;
      offX_ = WrapOffset(x0_, columns_);
      offY_ = WrapOffset(y0_, rows_);
    }
    if constexpr (kKind == Texels::kPaletted) image->GetPixelFormat(&source_);
  }

  // The texel's bytes: 4 for colour and converted paletted texels, 1 for grey.
  const std::uint8_t* At(int x, int y) {
    // Wrapping comes before the clamp, so a window reaching past the image still reads valid
    // texels; without wrapping, the clamp repeats the edge texels.
    if constexpr (kWrapped) {
      x = WrapIntoWindow(x + offX_, x0_, columns_);
      y = WrapIntoWindow(y + offY_, y0_, rows_);
    }
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Texture rows count upward from the image's last row: with height 100, y = 0 reads row 99.
    const std::uint8_t* p = image_->GetPixelAddress(x, height_ - 1 - y);
    if constexpr (kKind == Texels::kPaletted) {
      // The conversion is given converted_ as its target, which the next call reuses, so use the
      // texel before fetching another. A failed conversion reads as zero bytes.
      const std::uint8_t* c = colour_.ConvertRow(converted_.data(), p, &source_, 1, 0);
      return c ? c : zero_.data();
    }
    return p;
  }

  // Heights share one scale whatever the layout: the paletted weights 77, 151 and 28 add up to
  // 256, so white gives 255 * 256 as a grey texel does.
  static int Height(const std::uint8_t* t, int bumpMode) {
    if constexpr (kKind == Texels::kColour) return (bumpMode == kBumpFromLuminance ? t[0] : t[3]) * 256;
    if constexpr (kKind == Texels::kPaletted) return 77 * t[2] + 151 * t[1] + 28 * t[0];
    return t[0] * 256;
  }

 private:
  ImageBuffer* image_;
  int width_, height_;
  int x0_ = 0, y0_ = 0, columns_ = 1, rows_ = 1, offX_ = 0, offY_ = 0;
  PixelFormat source_;
  PixelFormat colour_{pixel_code::kRgba32};
  std::array<std::uint8_t, 4> converted_{};
  std::array<std::uint8_t, 4> zero_{};
};

template <Texels kKind, bool kWrapped>
int BoxFilter(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0In, int y0, std::uint16_t h0In,
              int x1, std::uint16_t w1In, int y1, std::uint16_t h1In) {
  int size[2] = {0, 0};
  image->GetSize(size);
  const int width = size[0], height = size[1];
  // An image without pixels leaves the state as it was, including any earlier colour or gradient.
  if (width <= 0 || height <= 0 || !image->GetPixelAddress(0, 0)) return 0;
  const bool bump = state->bumpMode != 0;
  int w0 = w0In, w1 = w1In, h0 = h0In, h1 = h1In;
  FitAxis(x0, w0, x1, w1, width, bump);
  FitAxis(y0, h0, y1, h1, height, bump);
  // Also returns with the state untouched. A difference of 63 is the widest accepted and fills the
  // bottom array.
  if (x1 < x0 || y1 < y0 || x1 - x0 >= kMaxColumns) return 0;

  TexelReader<kKind, kWrapped> texels(image, *state, width, height);
  std::int32_t sum[4] = {0, 0, 0, 0};
  std::int32_t total = 0;
  std::int32_t gx = 0, gy = 0;
  std::array<std::int32_t, kMaxColumns> bottom{};
  for (int y = y0; y <= y1; ++y) {
    const int rowWeight = y == y0 ? h0 : y == y1 ? h1 : 256;
    for (int x = x0; x <= x1; ++x) {
      const std::uint8_t* t = texels.At(x, y);
      if (state->colourWanted) {
        const int columnWeight = x == x0 ? w0 : x == x1 ? w1 : 256;
        // The least edge weight of 16 on both axes still gives 16 * 16 >> 8 = 1, so a thin corner
        // is not lost.
        const auto weight = static_cast<std::uint16_t>((columnWeight * rowWeight) >> 8);
        total += weight;
        if constexpr (kKind == Texels::kColour) {
          for (int k = 0; k < 4; ++k) sum[k] += weight * t[k];
        } else if constexpr (kKind == Texels::kPaletted) {
          for (int k = 0; k < 3; ++k) sum[k] += weight * t[k];
        } else {
          sum[0] += weight * t[0];
        }
      }
      if (bump) {
        const int h = TexelReader<kKind, kWrapped>::Height(t, state->bumpMode);
        // The horizontal slope needs just the outer columns of each row, since the differences
        // between them cancel out.
        if (x1 != x0) {
          if (x == x0) gx -= h;
          if (x == x1) gx += h;
        }
        if (y1 != y0) {
          // Rows run upward from y0, so the first row's heights are saved before the last row
          // subtracts them.
          if (y == y0) bottom[static_cast<size_t>(x - x0)] = h;
          if (y == y1) gy += h - bottom[static_cast<size_t>(x - x0)];
        }
      }
    }
  }

  if (state->colourWanted) {
    // Possible when a bump footprint stays inside one texel with no neighbour to take in, where
    // weights are not raised.
    if (total == 0) {
      for (std::uint8_t& c : state->colour) c = 0;
    } else if constexpr (kKind == Texels::kColour) {
      for (int k = 0; k < 4; ++k) state->colour[k] = static_cast<std::uint8_t>(sum[k] / total);
    } else if constexpr (kKind == Texels::kPaletted) {
      // The fourth byte is left alone here and for grey texels; the zero-weight case above clears
      // it.
      for (int k = 0; k < 3; ++k) state->colour[k] = static_cast<std::uint8_t>(sum[k] / total);
    } else {
      state->colour[0] = state->colour[1] = state->colour[2] = static_cast<std::uint8_t>(sum[0] / total);
    }
  }
  if (bump) {
    // Mean height change per texel. Columns 3 to 5 over two rows, rising 25600 in each, give 51200
    // / (2 * 2) = 12800. An axis one texel long has no slope.
    state->gradientU = x1 != x0 ? gx / ((x1 - x0) * (y1 - y0 + 1)) : 0;
    state->gradientV = y1 != y0 ? gy / ((y1 - y0) * (x1 - x0 + 1)) : 0;
  }
  return 0;
}

}  // namespace

int BoxFilterColour(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                    std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1) {
  return BoxFilter<Texels::kColour, false>(image, state, x0, w0, y0, h0, x1, w1, y1, h1);
}

// Needs the window bounds in the state filled in; the unwrapped forms do not read them.
int BoxFilterColourWrapped(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                           std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1) {
  return BoxFilter<Texels::kColour, true>(image, state, x0, w0, y0, h0, x1, w1, y1, h1);
}

int BoxFilterPaletted(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                      std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1) {
  return BoxFilter<Texels::kPaletted, false>(image, state, x0, w0, y0, h0, x1, w1, y1, h1);
}

int BoxFilterPalettedWrapped(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                             std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1) {
  return BoxFilter<Texels::kPaletted, true>(image, state, x0, w0, y0, h0, x1, w1, y1, h1);
}

// Any nonzero bump mode gives the same heights here, as a grey texel has one byte to take them
// from.
int BoxFilterGrey(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0, std::uint16_t h0,
                  int x1, std::uint16_t w1, int y1, std::uint16_t h1) {
  return BoxFilter<Texels::kGrey, false>(image, state, x0, w0, y0, h0, x1, w1, y1, h1);
}

int BoxFilterGreyWrapped(ImageBuffer* image, TextureSampleState* state, int x0, std::uint16_t w0, int y0,
                         std::uint16_t h0, int x1, std::uint16_t w1, int y1, std::uint16_t h1) {
  return BoxFilter<Texels::kGrey, true>(image, state, x0, w0, y0, h0, x1, w1, y1, h1);
}
