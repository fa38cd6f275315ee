/*
 * Produces a frame-sized background out of a repeated tile, and blends a foreground picture over
 * rows on their way to the consumers. The two classes work independently, and each needs its Setup
 * before rows flow. The producer pulls tile rows from source 0 and broadcasts finished spans from
 * the highest row down. The compositor is driven from outside through PutRowSpan and hands each
 * blended row on at once.
 */
#include "images/background_overlay.h"

#include <algorithm>
#include <cstring>

#include "geometry/camera_view.h"
#include "geometry/services.h"
#include "images/image_buffer.h"
#include "images/picture_codec.h"
#include "images/scene_context.h"

ImageHandle ForegroundPictureHandle;
int ForegroundPicturePresent = 0;
uint8_t ForegroundOptions = 0;

namespace {

// AbortState stands in when there is no scene context to ask.
int Poll() { return g_sceneContext ? g_sceneContext->PollUserAbort(0) : (AbortState != 0 ? 1 : 0); }

// a x b / 255, rounded.
int Weigh(int a, int b) { return (a * b + 127) / 255; }

}  // namespace

int TiledPictureProducer::Setup(int tileWidth, int tileHeight, int, int, int outputWidth, int outputHeight, int, int,
                                const Rect* a, const Rect* b, int flags) {
  tileWidth_ = tileWidth;
  tileHeight_ = tileHeight;
  outputWidth_ = outputWidth;
  outputHeight_ = outputHeight;
  SetProductionFlags(flags);
  if (a && b) {
    output_ = Rect{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                   std::min(a->bottom, b->bottom)};
  } else if (a || b) {
    output_ = a ? *a : *b;
  } else {
    output_ = Rect{0, 0, outputWidth, outputHeight};
  }
  return 0;
}

// Finds the tile column and row that fall on the top left corner of output_. The view's horizontal
// extent over the output width gives a step per pixel, used for both axes. With f from -1 to 1
// over 200 pixels the step is 0.01, so c[0] = -1.5 gives x0 = 50. If output_ then starts at 40 and
// r[0] is 10, another 30 are added, making 80.
void TiledPictureProducer::TilePhase(int& x0, int& y0) const {
  x0 = 0;
  y0 = 0;
  double f[4], c[4];
  GetProjectionFactors(&f[0], &f[1], &f[2], &f[3]);
  GetOutputRectWorld(&c[0], &c[1], &c[2], &c[3]);
  const double step = outputWidth_ > 0 ? (f[1] - f[0]) / outputWidth_ : 0.0;
  if (step > 0.0) {
    if (c[0] < f[0]) x0 = static_cast<int>((f[0] - c[0]) / step);
    if (c[2] < f[2]) y0 = static_cast<int>((f[2] - c[2]) / step);
  }
  int r[4] = {0, 0, 0, 0};
  Services().ComputeOutputRect(r);
  if (r[0] < output_.left) x0 += output_.left - std::max(r[0], 0);
  if (r[1] < output_.top) y0 += output_.top - std::max(r[1], 0);
}

int TiledPictureProducer::Produce() {
  if (tileWidth_ <= 0 || tileHeight_ <= 0) return codec_error::kFormatNotSupported;
  BroadcastBeginUpdate(&output_);
  const int width = output_.right - output_.left;
  std::vector<uint8_t> tileRow(static_cast<size_t>(tileWidth_) * 4);
  std::vector<uint8_t> outRow(static_cast<size_t>(std::max(width, 0)) * 4);
  int x0 = 0, y0 = 0;
  TilePhase(x0, y0);
  const PixelFormat rgba(pixel_code::kRgba32);
  for (int y = output_.bottom - 1; y >= output_.top; --y) {
    // Adding the height after the first remainder keeps the index from 0 to tileHeight_ - 1 even
    // for a negative sum. With height 64 and y0 = 70, the top output row takes tile row 6.
    const int s = ((y + y0 - output_.top) % tileHeight_ + tileHeight_) % tileHeight_;
    const uint8_t* source = GetSourceRowAt(0, tileRow.data(), s, &rgba);
    if (source) {
      // Starting at -x0 lets the first visible tile be cut on its left. For tile width 64, x0 = 80
      // and width 200, the copy at -80 is skipped, the one at -16 gives its last 48 pixels, and
      // the one at 176 its first 24.
      for (int p = -x0; p < width; p += tileWidth_) {
        if (p + tileWidth_ <= 0) continue;
        const int from = std::max(0, -p);
        const int to = std::min(tileWidth_, width - p);
        std::memcpy(&outRow[static_cast<size_t>(p + from) * 4], source + static_cast<size_t>(from) * 4,
                    static_cast<size_t>(to - from) * 4);
      }
    }
    const Rect span{output_.left, y, output_.right, y + 1};
    BroadcastPutRowSpan(&span, outRow.data(), &rgba);
    if (Poll()) return codec_error::kCancelled;
  }
  NotifyConsumers();
  return 0;
}

ForegroundCompositor::ForegroundCompositor() { productionFlags_ = 6; }

int ForegroundCompositor::Setup(const Rect* output) {
  output_ = *output;
  picture_ = ForegroundPicturePresent ? ForegroundPictureHandle.GetImage() : nullptr;
  if (!picture_) return 0;
  int size[2];
  picture_->GetSize(size);
  pictureWidth_ = size[0];
  pictureHeight_ = size[1];
  // The lowest of the three bits wins, so options 0x6 give mode 2. With none of them set the mode
  // keeps its value, 2 at first.
  if (ForegroundOptions & 0x2) {
    coverageMode_ = 2;
  } else if (ForegroundOptions & 0x4) {
    coverageMode_ = 3;
  } else if (ForegroundOptions & 0x8) {
    coverageMode_ = 1;
  }
  const size_t width = static_cast<size_t>(std::max(output_.right - output_.left, 0));
  try {
    rowBuffer_.assign(width * 4, 0);
    // Mode 3 takes coverage from the picture's byte 3 and needs no separate buffer.
    coverage_.assign(coverageMode_ == 3 ? 0 : width, 0);
  } catch (const std::bad_alloc&) {
    return 2;
  }
  return 1;
}

void ForegroundCompositor::GetSize(int size[2]) {
  if (!consumers_.empty()) consumers_.front()->GetSize(size);
}

void ForegroundCompositor::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  const int width = rect->right - rect->left;
  auto* picture = dynamic_cast<ImageBuffer*>(picture_);
  // Blending reads four bytes per pixel straight from picture memory, so any other row format or
  // kind of picture lets the rows pass through unchanged.
  if (!picture || width <= 0 || pictureWidth_ <= 0 || pictureHeight_ <= 0 ||
      format->GetCode() != pixel_code::kRgba32) {
    for (ImageBase* consumer : consumers_) consumer->PutRowSpan(rect, row, format);
    return;
  }
  // Centres the picture on an output starting at 0 and repeats it outside. For output height 100
  // and picture height 60, v is 40: row 20 takes picture row 0, row 79 takes row 59, and row 0
  // takes row 40.
  int v = pictureHeight_ + (output_.top + pictureHeight_ - output_.bottom) / 2;
  while (v < 0) v += pictureHeight_;
  // The sum has to be non-negative because % keeps the sign. Picture width 50 in output width 400
  // gives -125, which the loop raises to 25.
  int h = pictureWidth_ + (output_.left + pictureWidth_ - output_.right) / 2;
  while (h < 0) h += pictureWidth_;
  std::vector<uint8_t> foreground(static_cast<size_t>(width) * 4);
  std::vector<uint8_t> out(static_cast<size_t>(width) * 4);
  std::vector<uint8_t> coverage(static_cast<size_t>(width));
  const PixelFormat rgba(pixel_code::kRgba32);
  const PixelFormat grey(pixel_code::kGrey8);
  for (int i = rect->bottom - 1; i >= rect->top; --i) {
    const uint8_t* source = picture->GetRowAddress((i + v) % pictureHeight_);
    const uint8_t* incoming = row + static_cast<size_t>(i - rect->top) * width * 4;
    if (!source) continue;
    // Copied pixel by pixel, as the column can wrap to the picture's left edge anywhere in the
    // span.
    for (int j = 0; j < width; ++j) {
      std::memcpy(&foreground[static_cast<size_t>(j) * 4],
                  source + static_cast<size_t>((h + rect->left + j) % pictureWidth_) * 4, 4);
    }
    bool fromBuffer = false;
    // The other modes use the picture's own grey value as coverage; if that conversion fails, byte
    // 3 serves instead.
    if (coverageMode_ != 3) {
      const uint8_t* converted = grey.ConvertRow(coverage.data(), foreground.data(), &rgba, width, i);
      if (converted) {
        if (converted != coverage.data()) std::memcpy(coverage.data(), converted, coverage.size());
        fromBuffer = true;
      }
    }
    for (int j = 0; j < width; ++j) {
      const uint8_t* s = &foreground[static_cast<size_t>(j) * 4];
      const uint8_t* d = incoming + static_cast<size_t>(j) * 4;
      uint8_t* o = &out[static_cast<size_t>(j) * 4];
      const int a = fromBuffer ? coverage[static_cast<size_t>(j)] : s[3];
      for (int c = 0; c < 3; ++c) {
        // Coverage from byte 3 means colours premultiplied by it.
        const int value = fromBuffer ? Weigh(s[c], a) + Weigh(d[c], 255 - a) : s[c] + Weigh(d[c], 255 - a);
        // With a = 128 and d = 100, an s of 200 under grey coverage gives 100 + 50 = 150, as does
        // a premultiplied s of 100. The cap matters when s exceeds its byte 3 and the sum would
        // wrap.
        o[c] = static_cast<uint8_t>(std::min(value, 255));
      }
      // An opaque incoming pixel stays opaque: 255 gives 127 + 128 for a = 128.
      o[3] = static_cast<uint8_t>(std::min(Weigh(d[3], 255 - a) + a, 255));
    }
    const Rect span{rect->left, i, rect->right, i + 1};
    for (ImageBase* consumer : consumers_) consumer->PutRowSpan(&span, out.data(), format);
  }
}
