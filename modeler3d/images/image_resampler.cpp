/*
 * Resizes a picture as its rows stream through. Each source row goes from ProcessRow into the box
 * filter, which hands finished rows to SendRow, and that places them in a full-width output row
 * and relays it. Border rows of zeros go out before the first row and after the last, so consumers
 * receive the whole output area. Call Setup before attaching consumers, since attaching passes on
 * its flags and bounds, and end each update with EndUpdate, which flushes the filter.
 */
#include "images/image_resampler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "images/scale_rect.h"

namespace {

// Right and bottom are exclusive: left 0 and right 640 give 640. A reversed rectangle gives a
// negative width, so callers clamp where that matters.
int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

// Rounds up from a fraction of one half, down below it.
int RoundHalfUp(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

}  // namespace

int ImageResampler::Setup(int sw, int sh, double fx, int dw, int dh, double fy, int mode, FlagWord flags) {
  productionFlags_ = flags.value;
  fittedSource_ = Rect{0, 0, sw, sh};
  output_ = fittedDestination_ = Rect{0, 0, dw, dh};
  // Both rectangles are passed by pointer and may come back smaller or shifted; output_ keeps the
  // full destination, and the difference becomes the border.
  ScaleRect(&fittedSource_, fx, &fittedDestination_, fy, mode);
  // Rows can go through untouched only if both sizes match and the two factors are equal; the
  // filter is then not set up.
  passThrough_ = sw == dw && sh == dh && fx == fy;
  started_ = false;
  produced_ = false;
  const int width = std::max(Width(output_), 0);
  // Four bytes for each RGBA pixel; a negative width has been clamped to an empty row.
  row_.assign(static_cast<size_t>(width) * 4, 0);
  if (!passThrough_)
    filter_.Setup(Width(fittedSource_), Height(fittedSource_), fx, Width(fittedDestination_),
                  Height(fittedDestination_), fy);
  return 0;
}

void ImageResampler::StartRows(int flags, const Rect* bounds) {
  for (ImageBase* c : consumers_) c->StartRows(flags, bounds);
}

// The incoming rectangle is in source coordinates, so consumers get the full output bounds
// instead.
int ImageResampler::BeginUpdate(const Rect*) {
  for (ImageBase* c : consumers_) c->BeginUpdate(&output_);
  return 0;
}

// With output rows 0 to 480 and the fitted picture at 60 to 400, there are 60 rows above and 80
// below. Top-down production sends 60 first and 80 last; bottom-up sends 80 first and 60 last.
int ImageResampler::BorderRows(bool leading) const {
  const int above = fittedDestination_.top - output_.top;
  const int below = output_.bottom - fittedDestination_.bottom;
  return std::max(leading == BottomUp() ? below : above, 0);
}

void ImageResampler::SendZeroRows(int count) {
  std::fill(row_.begin(), row_.end(), 0);
  const PixelFormat format(pixel_code::kRgba32);
  for (int i = 0; i < count; ++i) RelayPutNextRow(row_.data(), &format);
}

void ImageResampler::SendRow(const uint8_t* pixels) {
  // The fitted left margin and the rest of the output width stay zero.
  std::fill(row_.begin(), row_.end(), 0);
  // A fitted left edge of 80 in a 640-pixel output puts the pixels at byte 320 and leaves room for
  // at most 560 of them; the count is cut to that room so the copy stays inside row_.
  const int left = std::max(fittedDestination_.left - output_.left, 0);
  const int count = std::min(filter_.DestinationWidth(), Width(output_) - left);
  if (count > 0) std::memcpy(row_.data() + static_cast<size_t>(left) * 4, pixels, static_cast<size_t>(count) * 4);
  const PixelFormat format(pixel_code::kRgba32);
  RelayPutNextRow(row_.data(), &format);
  produced_ = true;
}

void ImageResampler::ProcessRow(const uint8_t* row, const PixelFormat* format) {
  if (passThrough_) {
    RelayPutNextRow(row, format);
    produced_ = true;
    return;
  }
  // The leading border goes out once per update, just before the first source row is filtered.
  if (!started_) {
    started_ = true;
    SendZeroRows(BorderRows(true));
  }
  const PixelFormat own(pixel_code::kRgba32);
  // A null format means the rows are already 32-bit RGBA.
  const PixelFormat& rowFormat = format ? *format : own;
  // Pixels left of the fitted source are passed over.
  const int skip = std::max(fittedSource_.left, 0) * rowFormat.BytesPerPixel();
  filter_.AddRow(row + skip, rowFormat, [this](const uint8_t* pixels) { SendRow(pixels); });
}

int ImageResampler::EndUpdate() {
  if (passThrough_) return 0;
  // If no row came in, the leading border is still owed.
  if (!started_) SendZeroRows(BorderRows(true));
  // The filter's remaining rows must go out before the trailing border, and the end of the update
  // after both.
  filter_.Finish([this](const uint8_t* pixels) { SendRow(pixels); });
  SendZeroRows(BorderRows(false));
  RelayEndUpdate();
  started_ = false;
  return 0;
}

// Multiplies before dividing so that the fraction is lost only once. For a width of 100 fitted to
// 50 at left 10, x = 25 gives 1250 / 100 + 10 = 22. The divisor is at least 1, so an empty source
// does not divide by zero.
int ImageResampler::MapX(int x) const {
  return x * Width(fittedDestination_) / std::max(Width(fittedSource_), 1) + fittedDestination_.left;
}

int ImageResampler::MapY(int y) const {
  return y * Height(fittedDestination_) / std::max(Height(fittedSource_), 1) + fittedDestination_.top;
}

// Rounds where MapX cuts off: the same x = 25 gives 22.5 and so 23. Lines and filled rectangles
// can therefore differ by a pixel.
void ImageResampler::MapPoint(int& x, int& y) const {
  const float sx = static_cast<float>(Width(fittedDestination_)) / static_cast<float>(std::max(Width(fittedSource_), 1));
  const float sy =
      static_cast<float>(Height(fittedDestination_)) / static_cast<float>(std::max(Height(fittedSource_), 1));
  x = RoundHalfUp(static_cast<float>(x) * sx + static_cast<float>(fittedDestination_.left));
  y = RoundHalfUp(static_cast<float>(y) * sy + static_cast<float>(fittedDestination_.top));
}

void ImageResampler::FillRect(int x1, int y1, int x2, int y2, IntPair colour) {
  RelayFillRect(MapX(x1), MapY(y1), MapX(x2), MapY(y2), colour);
}

void ImageResampler::MoveTo(int x, int y) {
  MapPoint(x, y);
  RelayMoveTo(x, y);
}

void ImageResampler::LineTo(int x, int y) {
  MapPoint(x, y);
  RelayLineTo(x, y);
}
