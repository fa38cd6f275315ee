// Convolution effects: the kernel table, emboss and the 5 x 5 box blur.
#include "effects/effect_kinds.h"
#include "effects/kernel_tables.h"

#include <span>

namespace qnd::effects {

namespace {

// Sums the kernel over the window that starts size / 2 rows below and
// size / 2 columns left of each pixel; pure black pixels stay as copied.
void Convolve(const Source& source, const Target& target, const Area& area, int size, std::span<const int> kernel,
              int divisor, int bias) {
  const LONG reach = size / 2;
  for (LONG y = area.top; y <= area.bottom; ++y) {
    for (LONG x = area.left; x <= area.right; ++x) {
      if (IsBlack(source.at(x, y))) continue;
      int64_t sum[3] = {0, 0, 0};
      for (int j = 0; j < size; ++j) {
        for (int i = 0; i < size; ++i) {
          const int k = kernel[static_cast<size_t>(j * size + i)];
          if (k == 0) continue;
          const BYTE* p = source.clamped(x - reach + i, y - reach + j);
          for (int ch = 0; ch < 3; ++ch) sum[ch] += k * p[ch];
        }
      }
      BYTE* out = target.at(x, y);
      for (int ch = 0; ch < 3; ++ch) {
        const int64_t value = divisor > 1 ? sum[ch] / divisor : sum[ch];
        out[ch] = ClampByte(value + bias);
      }
    }
  }
}

}  // namespace

void ConvolveTable(const Source& source, const Target& target, const Area& area, LONG kind) {
  if (kind < 0 || kind >= static_cast<LONG>(kConvolutionKernels.size())) return;
  const Kernel3& k = kConvolutionKernels[static_cast<size_t>(kind)];
  Convolve(source, target, area, 3, k.values, k.divisor, k.bias);
}

void Emboss(const Source& source, const Target& target, const Area& area, LONG size, LONG direction, LONG bias) {
  if (size < 2 || size > 5 || direction < 0 || direction > 3) return;
  const auto& base = kEmbossKernels[static_cast<size_t>(size - 2)][static_cast<size_t>(direction)];
  std::array<int, 25> kernel{};
  for (size_t i = 0; i < kernel.size(); ++i) kernel[i] = base[i] * (size - 1);
  Convolve(source, target, area, size, std::span(kernel).first(static_cast<size_t>(size * size)), 1,
           static_cast<int>(bias));
}

void BoxBlur(const Source& source, const Target& target, const Area& area) {
  std::array<int, 25> ones;
  ones.fill(1);
  Convolve(source, target, area, 5, ones, 25, 0);
}

}  // namespace qnd::effects
