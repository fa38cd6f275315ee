/*
 * Scales a picture by table lookup and broadcasts the result row by row. Setup must run first: it
 * fits the two rectangles and fills columns_ and rows_ with the source index for each destination
 * column and row. Produce then walks the source once, sending border rows before and after the
 * picture. The row_ buffer is shared by border and picture rows and is cleared before each new
 * content.
 */
#include "images/point_sampler.h"

#include <algorithm>
#include <cstring>

#include "images/scale_rect.h"

namespace {

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

}  // namespace

void PointSampler::Setup(int sw, int sh, double fx, int dw, int dh, double fy, int mode, FlagWord flags) {
  productionFlags_ = flags.value;
  fittedSource_ = Rect{0, 0, sw, sh};
  output_ = fittedDestination_ = Rect{0, 0, dw, dh};
  ScaleRect(&fittedSource_, fx, &fittedDestination_, fy, mode);
  // The 64-bit widths keep the products below from overflowing. The results are stored in 16 bits,
  // so source indices must stay below 65536.
  const int64_t fsw = Width(fittedSource_), fsh = Height(fittedSource_);
  const int fdw = std::max(Width(fittedDestination_), 0), fdh = std::max(Height(fittedDestination_), 0);
  columns_.resize(static_cast<size_t>(fdw));
  // Rounds down: 4 source columns onto 6 give 0, 0, 1, 2, 2, 3. An empty destination skips the
  // loop and so the division by zero.
  for (int i = 0; i < fdw; ++i) columns_[static_cast<size_t>(i)] = static_cast<uint16_t>(i * fsw / fdw);
  rows_.resize(static_cast<size_t>(fdh));
  for (int j = 0; j < fdh; ++j) rows_[static_cast<size_t>(j)] = static_cast<uint16_t>(j * fsh / fdh);
  row_.assign(static_cast<size_t>(std::max(Width(output_), 0)) * 4, 0);
}

void PointSampler::SendZeroRow(int y) {
  std::fill(row_.begin(), row_.end(), 0);
  const PixelFormat format(pixel_code::kRgba32);
  BroadcastPutRow(y, row_.data(), &format);
}

int PointSampler::Produce() {
  const bool up = BottomUp();
  const int top = std::max(fittedDestination_.top, output_.top);
  const int bottom = std::min(fittedDestination_.bottom, output_.bottom);
  // Border rows before the picture in production order.
  if (up) {
    for (int y = output_.bottom - 1; y >= bottom; --y) SendZeroRow(y);
  } else {
    for (int y = output_.top; y < top; ++y) SendZeroRow(y);
  }
  const PixelFormat format(pixel_code::kRgba32);
  const int sourceWidth = Width(fittedSource_);
  std::vector<uint8_t> fetched(static_cast<size_t>(std::max(sourceWidth, 0)) * 4);
  const int left = std::max(fittedDestination_.left - output_.left, 0);
  // Limits the copy to what fits right of the left border, so it cannot run past row_.
  const size_t count = std::min(columns_.size(), static_cast<size_t>(std::max(Width(output_) - left, 0)));
  size_t j = 0;
  // rows_ never decreases, so one pass is enough. With rows_ 0, 0, 1 source row 0 is fetched once
  // and sent twice; with 0, 2 source row 1 is never fetched.
  for (int k = 0; k < Height(fittedSource_) && j < rows_.size(); ++k) {
    if (rows_[j] != k) continue;  // no destination row takes this source row
    const int y = up ? fittedSource_.bottom - 1 - k : fittedSource_.top + k;
    const Rect span{fittedSource_.left, y, fittedSource_.right, y + 1};
    const uint8_t* source = GetSourceRow(0, fetched.data(), &span, &format);
    std::fill(row_.begin(), row_.end(), 0);
    // Without a source row the cleared row still goes out, so the destination row is not left
    // unsent.
    if (source)
      for (size_t i = 0; i < count; ++i)
        std::memcpy(&row_[(left + i) * 4], source + static_cast<size_t>(columns_[i]) * 4, 4);
    for (; j < rows_.size() && rows_[j] == k; ++j) {
      // Index j counts in production order: bottom-up with a fitted bottom of 10, j = 0 goes to
      // row 9.
      const int destination = up ? fittedDestination_.bottom - 1 - static_cast<int>(j)
                                 : fittedDestination_.top + static_cast<int>(j);
      BroadcastPutRow(destination, row_.data(), &format);
    }
  }
  // Border rows after the picture.
  if (up) {
    for (int y = top - 1; y >= output_.top; --y) SendZeroRow(y);
  } else {
    for (int y = bottom; y < output_.bottom; ++y) SendZeroRow(y);
  }
  return 0;
}
