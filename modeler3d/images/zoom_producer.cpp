/*
 * Resamples a source picture row by row and broadcasts the rows to the consumers. Setup must run
 * before Produce, since it derives the source rectangle from the output rectangle and sizes the
 * accumulator. Produce then calls ProduceRow once per output row, which copies, replicates or
 * averages source rows according to the sign of the exponent.
 */
#include "images/zoom_producer.h"

#include <cstring>

#include "images/palette.h"
#include "images/scene_services.h"

namespace {

int ScaleCoordinate(int v, int e) {
  if (e > 0) return v * (1 << e);
  if (e < 0) {
    const int n = 1 << -e;
    // Rounds up for v of zero or more, so a partly shown source pixel is still covered: v = 10
    // with e = -2 gives (10 + 3) / 4 = 3.
    return (v + n - 1) / n;
  }
  return v;
}

}  // namespace

int ZoomProducer::Setup(const Rect* output, int e, int flags) {
  output_ = *output;
  e_ = e;
  productionFlags_ = flags;
  source_ = Rect{ScaleCoordinate(output->left, e), ScaleCoordinate(output->top, e), ScaleCoordinate(output->right, e),
                 ScaleCoordinate(output->bottom, e)};
  const int width = output->right - output->left;
  accumulator_.assign(static_cast<size_t>(width > 0 ? width : 0) * 8, 0);
  return 0;
}

int ZoomProducer::Produce() {
  BroadcastBeginUpdate(&output_);
  // Forgets the row of an earlier run, whose pixels may no longer match the source.
  heldRow_ = -1;
  if (productionFlags_ & production::kBottomUp) {
    for (int y = output_.bottom - 1; y >= output_.top; --y) ProduceRow(y);
  } else {
    for (int y = output_.top; y < output_.bottom; ++y) ProduceRow(y);
  }
  return 0;
}

void ZoomProducer::ProduceRow(int y) {
  PixelFormat format;
  GetSourceFormat(&format, 0);
  const int width = output_.right - output_.left;
  const Rect outRow{output_.left, y, output_.right, y + 1};
  const int n = 1 << (e_ < 0 ? -e_ : e_);
  uint8_t* acc = accumulator_.data();

  if (e_ == 0) {
    std::vector<uint8_t> buffer(static_cast<size_t>(source_.right - source_.left) * 8);
    const Rect srcRow{source_.left, y, source_.right, y + 1};
    const uint8_t* row = GetSourceRow(0, buffer.data(), &srcRow, &format);
    if (row) BroadcastPutRowSpan(&outRow, row, &format);
    return;
  }

  const bool rgba = format.GetCode() == pixel_code::kRgba32;
  if (e_ < 0) {
    // Output row y repeats source row y / n, whichever row the output starts at.
    if (heldRow_ != y / n) {
      heldRow_ = y / n;
      const int srcWidth = source_.right - source_.left;
      std::vector<uint8_t> buffer(static_cast<size_t>(srcWidth) * 8);
      const Rect srcRow{source_.left, y / n, source_.right, y / n + 1};
      const uint8_t* row = GetSourceRow(0, buffer.data(), &srcRow, &format);
      if (row) {
        const size_t bpp = rgba ? 4 : 1;
        // Pixels are copied whole, as four RGBA bytes or one palette index; with n = 4, output
        // column 5 takes source column 1.
        for (int x = 0; x < width; ++x) std::memcpy(acc + x * bpp, row + static_cast<size_t>(x / n) * bpp, bpp);
      }
    }
    BroadcastPutRowSpan(&outRow, acc, &format);
    return;
  }

  // Reducing: per output pixel four 16-bit sums of bytes shifted by e.
  sums_.assign(static_cast<size_t>(width) * 4, 0);
  uint16_t* sums = sums_.data();
  const PaletteEntry* entries = format.GetPalette() ? format.GetPalette()->entries : SystemPalette().entries;
  const int srcWidth = source_.right - source_.left;
  std::vector<uint8_t> buffer(static_cast<size_t>(srcWidth) * 8);
  for (int i = 0; i < n; ++i) {
    // Output row 3 with n = 2 gathers source rows 6 and 7.
    const Rect srcRow{source_.left, y * n + i, source_.right, y * n + i + 1};
    const uint8_t* row = GetSourceRow(0, buffer.data(), &srcRow, &format);
    if (!row) continue;
    for (int x = 0; x < width; ++x) {
      for (int k = 0; k < n; ++k) {
        const int sx = x * n + k;
        if (sx >= srcWidth) break;
        uint8_t px[4];
        if (rgba) {
          std::memcpy(px, row + static_cast<size_t>(sx) * 4, 4);
        } else {
          const PaletteEntry& e = entries[row[sx]];
          px[0] = e.blue, px[1] = e.green, px[2] = e.red, px[3] = e.alpha;
        }
        // This shift and the one after the loops together divide by n * n. For e = 1, four samples
        // of 200 add up as 4 * 100 = 400, and 400 >> 1 is 200. Shifting first also keeps the sum
        // below 255 * n, within 16 bits.
        for (int c = 0; c < 4; ++c) sums[x * 4 + c] = static_cast<uint16_t>(sums[x * 4 + c] + (px[c] >> e_));
      }
    }
  }
  for (int x = 0; x < width; ++x)
    for (int c = 0; c < 4; ++c) acc[x * 4 + c] = static_cast<uint8_t>(sums[x * 4 + c] >> e_);
  // Averaged colours have no palette index, so reduced rows go out as RGBA even from a palette
  // source.
  const PixelFormat rgbaFormat(pixel_code::kRgba32);
  BroadcastPutRowSpan(&outRow, acc, &rgbaFormat);
}
