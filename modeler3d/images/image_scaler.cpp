/*
 * Scales a picture row by row and passes the result to the consumers. Setup derives the source,
 * destination and clip rectangles, prepares the filter and sizes the row buffer; ProduceRows then
 * pulls source rows in production order and feeds them to the filter, whose finished rows come
 * back through a callback to SendRow, which cuts them to the clip. When sizes, factors and clip
 * all agree, the rows skip the filter and go out in the source's own format. Setup has to run
 * first: until it has, production only opens and closes the update.
 */
#include "images/image_scaler.h"

#include <algorithm>
#include <cstring>

#include "images/scale_rect.h"
#include "images/scene_context.h"

namespace {

int Width(const Rect& r) { return r.right - r.left; }
int Height(const Rect& r) { return r.bottom - r.top; }

bool Same(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Disjoint inputs give an empty rectangle with equal edges, not a negative extent: 0..10 against
// 20..30 yields 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

void Poll(int progress) {
  if (progress && g_sceneContext) g_sceneContext->PollUserAbort(0);
}

}  // namespace

void ImageScaler::Setup(int sw, int sh, double fx, int dw, int dh, double fy, const Rect* clip, const Rect* place,
                        int mode, FlagWord flags) {
  productionFlags_ = flags.value;
  sw_ = sw;
  sh_ = sh;
  source_ = Rect{0, 0, sw, sh};
  destination_ = place ? *place : Rect{0, 0, dw, dh};
  clip_ = clip ? *clip : Rect{0, 0, dw, dh};
  // The placement plays no part in this test, so a pass-through replaces it with the whole
  // picture. The filter and row_ stay untouched on that path.
  passThrough_ = sw == dw && sh == dh && fx == fy && Same(clip_, Rect{0, 0, dw, dh});
  nextRow_ = 0;
  if (passThrough_) {
    destination_ = Rect{0, 0, dw, dh};
    ready_ = true;
    return;
  }
  // A placement that starts left of or above the picture loses that part,
  // and the source loses the same share on both sides.
  if (destination_.left < 0 && Width(destination_) > 0) {
    // With a destination of -50..150 and a source 400 wide, m is 50 / 200 * 400 = 100: the source
    // becomes 100..300 and the destination 0..100, so the scale stays the same.
    const int m = static_cast<int>(-static_cast<double>(destination_.left) / Width(destination_) * sw);
    source_.left += m;
    source_.right -= m;
    destination_ = Rect{0, destination_.top, destination_.right + destination_.left, destination_.bottom};
  }
  if (destination_.top < 0 && Height(destination_) > 0) {
    const int m = static_cast<int>(-static_cast<double>(destination_.top) / Height(destination_) * sh);
    source_.top += m;
    source_.bottom -= m;
    destination_ = Rect{destination_.left, 0, destination_.right, destination_.bottom + destination_.top};
  }
  // Both rectangles are passed by pointer and may change here, so the clip and the filter sizes
  // are taken from them only afterwards.
  ScaleRect(&source_, fx, &destination_, fy, mode);
  // From here on the clip lies inside the fitted destination or is empty, which keeps the column
  // offsets in SendRow from going negative.
  clip_ = Intersect(clip_, destination_);
  ready_ = filter_.Setup(Width(source_), Height(source_), fx, Width(destination_), Height(destination_), fy);
  row_.assign(static_cast<size_t>(std::max(Width(clip_), 0)) * 4, 0);
}

void ImageScaler::PassThrough(int progress) {
  PixelFormat format;
  GetSourceFormat(&format, 0);
  std::vector<uint8_t> buffer(static_cast<size_t>(std::max(sw_, 0)) * 4);
  for (int i = 0; i < sh_; ++i) {
    const int y = BottomUp() ? sh_ - 1 - i : i;
    const Rect span{0, y, sw_, y + 1};
    // The pointer that comes back is sent, not the buffer that was offered. A row without data is
    // skipped, so consumers get no span for it.
    if (const uint8_t* data = GetSourceRow(0, buffer.data(), &span, &format)) BroadcastPutRowSpan(&span, data, &format);
    Poll(progress);
  }
}

// The pixels start at destination_.left, not at the clip, hence the two different column offsets.
// Rows outside the clip are dropped here, so the caller can pass on each row the filter makes.
void ImageScaler::SendRow(int y, const uint8_t* pixels) {
  if (y < clip_.top || y >= clip_.bottom) return;
  for (int x = clip_.left; x < clip_.right; ++x) {
    uint8_t* out = &row_[static_cast<size_t>(x - clip_.left) * 4];
    if (pixels && x >= destination_.left && x < destination_.right) {
      std::memcpy(out, pixels + static_cast<size_t>(x - destination_.left) * 4, 4);
    } else {
      std::memcpy(out, &fill_, 4);
    }
  }
  const Rect span{clip_.left, y, clip_.right, y + 1};
  const PixelFormat format(pixel_code::kRgba32);
  BroadcastPutRowSpan(&span, row_.data(), &format);
}

void ImageScaler::SendFillRows(bool leading) {
  if (leading != BottomUp()) {
    for (int y = clip_.top; y < std::min(destination_.top, clip_.bottom); ++y) SendRow(y, nullptr);
  } else {
    for (int y = clip_.bottom - 1; y >= std::max(destination_.bottom, clip_.top); --y) SendRow(y, nullptr);
  }
}

int ImageScaler::ProduceRows(int progress) {
  BroadcastBeginUpdate(&clip_);
  if (passThrough_) {
    PassThrough(progress);
    NotifyConsumers();
    return 0;
  }
  if (!ready_) {
    NotifyConsumers();
    return 0;
  }
  SendFillRows(true);
  nextRow_ = 0;
  // The filter hands over pixels without a position, so nextRow_ supplies it. For destination rows
  // 10..20 the first row goes to 10 top-down or to 19 bottom-up.
  const auto sink = [this](const uint8_t* pixels) {
    const int y = BottomUp() ? destination_.bottom - 1 - nextRow_ : destination_.top + nextRow_;
    ++nextRow_;
    SendRow(y, pixels);
  };
  PixelFormat format;
  GetSourceFormat(&format, 0);
  const int width = Width(source_);
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * 4);
  const std::vector<uint8_t> blank(static_cast<size_t>(width) * 4, 0);
  const PixelFormat blankFormat(pixel_code::kRgba32);
  for (int i = 0; i < Height(source_); ++i) {
    const int y = BottomUp() ? source_.bottom - 1 - i : source_.top + i;
    const Rect span{source_.left, y, source_.right, y + 1};
    if (const uint8_t* data = GetSourceRow(0, buffer.data(), &span, &format)) {
      filter_.AddRow(data, format, sink);
    } else {
      // A missing source row still enters the filter, as zeros, because the filter was set up for
      // the full source height and would otherwise place later rows wrongly.
      filter_.AddRow(blank.data(), blankFormat, sink);
    }
    Poll(progress);
  }
  filter_.Finish(sink);
  // The trailing fill rows go out before the end of the update, so that a
  // consumer that finishes its picture there has every row.
  SendFillRows(false);
  NotifyConsumers();
  return 0;
}
