/*
 * Runs two producers that pull 32-bit rows from source 0, bottom row first, and broadcast the
 * result to their consumers. PaletteReducer reads the rectangle twice, once to gather colours for
 * a palette and once to convert the rows to it. BroadcastCorrector makes one pass and sends each
 * pixel through CorrectPixel, which adjusts levels with Level and limits colour strength with
 * Check. Both poll for a user abort between output rows and return before NotifyConsumers when
 * cancelled.
 */
#include "images/broadcast_colours.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "images/palette.h"
#include "images/picture_codec.h"
#include "images/scene_context.h"

namespace {

int Poll() { return g_sceneContext ? g_sceneContext->PollUserAbort(0) : (AbortState != 0 ? 1 : 0); }

// Rows of three factors for red, green and blue: the first gives luminance, the other two the
// colour difference signals.
constexpr double kNtscMatrix[9] = {0.2989, 0.5866, 0.1144, 0.5959, -0.2741, -0.3218, 0.2113, -0.5227, 0.3113};
constexpr double kPalMatrix[9] = {0.2989, 0.5866, 0.1144, -0.1473, -0.2891, 0.4364, 0.6149, -0.5145, -0.1004};
// The limits are in the tables' scale, where 8192 stands for 1.0: about 0.5405 for chroma and
// 1.1081 for luminance plus chroma.
constexpr long long kChromaLimit = 4428;
constexpr long long kCompositeLimit = 9078;

}  // namespace

// Must come before Produce, which itself does not announce the rectangle to the consumers.
void PaletteReducer::SetRect(const Rect* rect) {
  rect_ = *rect;
  for (ImageBase* consumer : consumers_) consumer->BeginUpdate(&rect_);
}

int PaletteReducer::Produce() {
  if (Poll()) return codec_error::kCancelled;
  const int width = rect_.right - rect_.left;
  if (width <= 0 || rect_.bottom <= rect_.top) return codec_error::kFormatNotSupported;
  std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
  std::vector<uint8_t> indexed(static_cast<size_t>(width));
  const PaletteRef palette = PaletteRef::Make(0);
  const PixelFormat rgba(pixel_code::kRgba32);
  // The palette depends on all pixels, so this pass finishes before anything is sent, and the
  // source must be able to deliver the same rows again.
  for (int y = rect_.bottom - 1; y >= rect_.top; --y) {
    const Rect span{rect_.left, y, rect_.right, y + 1};
    const uint8_t* pixels = GetSourceRow(0, row.data(), &span, &rgba);
    if (!pixels) return 1;
    palette->AddRowPixels(pixels, width, &rgba);
  }
  palette->FinishBuild(colourCount_);
  // Consumers get the palette ahead of the first indexed row that refers to it.
  BroadcastSetPalette(palette.get());
  const PixelFormat paletted(pixel_code::kIndexed8, palette.get());
  for (int y = rect_.bottom - 1; y >= rect_.top; --y) {
    const Rect span{rect_.left, y, rect_.right, y + 1};
    const uint8_t* pixels = GetSourceRow(0, row.data(), &span, &rgba);
    if (!pixels) return 1;
    const uint8_t* converted = paletted.ConvertRow(indexed.data(), pixels, &rgba, width, y);
    if (!converted) return 1;
    BroadcastPutRowSpan(&span, converted, &paletted);
    if (Poll()) return codec_error::kCancelled;
  }
  NotifyConsumers();
  return 0;
}

int BroadcastCorrector::SetMode(int modeBits, int correct, int check) {
  mode_ = static_cast<uint8_t>(modeBits);
  correct_ = correct;
  check_ = check;
  return 0;
}

// The rectangle is stored even when the result reports it as inverted.
int BroadcastCorrector::SetRect(const Rect* rect) {
  rect_ = *rect;
  return rect->right < rect->left || rect->bottom < rect->top ? 1 : 0;
}

// Turns each byte into linear light with the gamma, then into its scaled share of one signal, so
// Check only adds integers. Full red, green and blue give luminance shares of 2449, 4805 and 937,
// so white reaches 8191.
void BroadcastCorrector::BuildTables(Tables& tables, float gamma, const double (&matrix)[9]) {
  for (int j = 0; j < 9; ++j) {
    for (int i = 0; i < 256; ++i) {
      const double linear = std::pow(i / 255.0, static_cast<double>(gamma));
      tables[static_cast<size_t>(j)][static_cast<size_t>(i)] = static_cast<int>(linear * 8192.0 * matrix[j] + 0.5);
    }
  }
}

// Compresses the range towards white. Adjustment 1 moves 0 to 19 and 255 to 254; adjustment 2 with
// transparency 50 moves 0 to 128 and keeps 255. Other values, or a transparency of 100 and more,
// leave the offset at 0 or below and the pixel unchanged.
void BroadcastCorrector::Level(uint8_t* pixel, int adjustment) const {
  double scale = 1.0, offset = 0.0;
  if (adjustment == 1) {
    scale = 0.925;
    offset = 19.0;
  } else if (adjustment == 2) {
    if (transparency_ <= 0.0) {
      scale = 0.88;
      offset = 31.0;
    } else {
      scale = transparency_ * 0.01;
      offset = 256.0 - 256.0 * scale;
    }
  }
  if (offset <= 0.0) return;
  const int add = static_cast<int>(offset + 0.5);
  for (int c = 0; c < 3; ++c) {
    pixel[c] = static_cast<uint8_t>(std::clamp(static_cast<int>(pixel[c] * scale) + add, 0, 255));
  }
}

void BroadcastCorrector::Check(uint8_t* pixel, const Tables& t) {
  if (!check_) return;
  const int b = pixel[0], g = pixel[1], r = pixel[2];
  const long long y = t[0][r] + t[1][g] + t[2][b];
  const long long c1 = t[3][r] + t[4][g] + t[5][b];
  const long long c2 = t[6][r] + t[7][g] + t[8][b];
  const long long chroma2 = c1 * c1 + c2 * c2;
  // Compares squares to avoid a root for the pixels that pass. The second test means luminance
  // plus chroma within 9078, and the third is needed because squaring hides the sign. Pure red in
  // the NTSC tables has a c1 of 4882 and fails the first test.
  if (chroma2 <= kChromaLimit * kChromaLimit && (kCompositeLimit - y) * (kCompositeLimit - y) >= chroma2 &&
      y <= kCompositeLimit) {
    return;
  }
  if (!correct_) {
    pixel[0] = pixel[1] = pixel[2] = 0;
    return;
  }
  if (cached_ && lastIn_[0] == b && lastIn_[1] == g && lastIn_[2] == r) {
    std::memcpy(pixel, lastOut_, 4);
    return;
  }
  const double chroma = std::sqrt(static_cast<double>(chroma2)) / 8192.0;
  // The smaller factor meets both limits. Luminance tops out at 8191, so a pixel that gets here
  // has a chroma above 887 and the divisor is not 0.
  const double k = std::min(0.5405405 / chroma, (1.108108108 - static_cast<double>(y) / 8192.0) / chroma);
  double x[3];
  for (int c = 0; c < 3; ++c) x[c] = std::pow(pixel[c] / 255.0, 2.2);
  const double n = 0.2989 * x[2] + 0.5866 * x[1] + 0.1144 * x[0];
  for (int c = 0; c < 3; ++c) {
    // Moves each linear channel towards the luminance by k, which weakens the colour while keeping
    // its brightness; values pushed below 0 are cut before the root.
    const double v = std::max(n + (x[c] - n) * k, 0.0);
    pixel[c] = static_cast<uint8_t>(std::clamp(static_cast<int>(std::pow(v, 1.0 / 2.2) * 255.0 + 0.5), 0, 255));
  }
  lastIn_[0] = static_cast<uint8_t>(b), lastIn_[1] = static_cast<uint8_t>(g), lastIn_[2] = static_cast<uint8_t>(r);
  std::memcpy(lastOut_, pixel, 4);
  cached_ = true;
}

// Builds each table set on first use and keeps it for the object's life. Modes can be combined;
// each treatment then works on the result of the one before.
void BroadcastCorrector::CorrectPixel(uint8_t* pixel) {
  if ((mode_ & (broadcast_mode::kNtsc | broadcast_mode::kTransparent)) && !ntscBuilt_) {
    BuildTables(ntsc_, 2.2f, kNtscMatrix);
    ntscBuilt_ = true;
  }
  if ((mode_ & broadcast_mode::kPal) && !palBuilt_) {
    BuildTables(pal_, 2.8f, kPalMatrix);
    palBuilt_ = true;
  }
  if (mode_ & broadcast_mode::kNtsc) {
    Level(pixel, 1);
    Check(pixel, ntsc_);
  }
  if (mode_ & broadcast_mode::kPal) {
    Level(pixel, 4);
    Check(pixel, pal_);
  }
  if (mode_ & broadcast_mode::kTransparent) {
    if (pixel[3] == 0) {
      pixel[0] = pixel[1] = pixel[2] = 0;
    } else {
      Level(pixel, 2);
      Check(pixel, ntsc_);
    }
  }
}

int BroadcastCorrector::Produce() {
  if (Poll()) return codec_error::kCancelled;
  // The size found here is kept in rect_, so later runs reuse it until SetRect is called.
  if (rect_.right == 0 || rect_.bottom == 0) {
    // The whole frame: the size of the source.
    int size[2] = {0, 0};
    if (ImageBase* source = GetSource(0)) source->GetSize(size);
    rect_ = Rect{0, 0, size[0], size[1]};
  }
  const int width = rect_.right - rect_.left;
  std::vector<uint8_t> row;
  try {
    row.resize(static_cast<size_t>(std::max(width, 0)) * 4);
  } catch (const std::bad_alloc&) {
    return codec_error::kOutOfMemory;
  }
  BroadcastBeginUpdate(&rect_);
  const PixelFormat rgba(pixel_code::kRgba32);
  std::vector<uint8_t> out(row.size());
  for (int y = rect_.bottom - 1; y >= rect_.top && width > 0; --y) {
    const Rect span{rect_.left, y, rect_.right, y + 1};
    const uint8_t* pixels = GetSourceRow(0, row.data(), &span, &rgba);
    if (pixels) {
      // The source's row is read-only, so the correction works on a copy. A missing row is skipped
      // and the run goes on, unlike in PaletteReducer.
      std::memcpy(out.data(), pixels, out.size());
      for (int x = 0; x < width; ++x) CorrectPixel(&out[static_cast<size_t>(x) * 4]);
      BroadcastPutRowSpan(&span, out.data(), &rgba);
    }
    if (Poll()) return codec_error::kCancelled;
  }
  NotifyConsumers();
  return 0;
}
