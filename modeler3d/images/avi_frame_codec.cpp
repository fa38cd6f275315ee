/*
 * Serves frame 0 of a movie through the picture codec interface, and separately weaves rows of two
 * sources into one image. For the codec, Open creates the source, ReadHeader fixes the announced
 * size, and ReadRows decodes on its first call and then converts rows from the kept frame.
 * ReadRows depends on ReadHeader having run, because it refuses rows at or beyond the announced
 * height, which starts at 0.
 */
#include "images/avi_frame_codec.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "images/scene_context.h"

using namespace pixel_code;

AviFrameCodec::AviFrameCodec(const char* name) : PictureCodec(name, FlagWord(codec_flag::kBottomUp)) {}

AviFrameCodec::~AviFrameCodec() { Close(); }

// Answers 0 x 0 until ReadHeader has learnt the size from the source.
void AviFrameCodec::GetSize(int size[2]) {
  size[0] = frameWidth_;
  size[1] = frameHeight_;
}

int AviFrameCodec::Open(int, int) {
  Close();
  if (!HasExtension(fileName_.GetText(), "AVI")) return codec_error::kCannotOpen;
  source_ = CreateRotoscopeSource(fileName_.GetText());
  return source_ ? 0 : codec_error::kCannotOpen;
}

int AviFrameCodec::Close() {
  if (decoded_) {
    const PixelFormat empty(kRgba32);
    // Allocating 0 x 0 gives up the decoded picture; with decoded_ cleared, the next ReadRows
    // decodes afresh.
    frame_.Allocate(0, 0, &empty, 1.0, 0);
    decoded_ = 0;
  }
  source_.reset();
  return 0;
}

int AviFrameCodec::ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) {
  if (!source_) return codec_error::kCannotOpen;
  if (frameWidth_ == 0 || frameHeight_ == 0) {
    int size[2] = {0, 0};
    PixelFormat sourceFormat;
    if (!source_->GetSizeAndFormat(0, size, &sourceFormat) || !PictureSizeFits(size[0], size[1]))
      return codec_error::kCannotOpen;
    frameWidth_ = size[0];
    frameHeight_ = size[1];
    frameFormat_ = sourceFormat;
  }
  if (width) *width = frameWidth_;
  if (height) *height = frameHeight_;
  if (aspect) *aspect = 1.0;
  if (format) *format = frameFormat_;
  return 0;
}

int AviFrameCodec::ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) {
  if (!source_) return codec_error::kCannotOpen;
  // Decoding is put off to the first read and done once, so reading a picture in several batches
  // does not repeat it.
  if (!decoded_) {
    if (!source_->DecodeFrame(0, &frame_)) return codec_error::kCannotOpen;
    decoded_ = 1;
  }
  if (count <= 0) return 0;
  if (!buffer || !format) return codec_error::kBadContent;
  int size[2];
  frame_.GetSize(size);
  PixelFormat held;
  frame_.GetPixelFormat(&held);
  // Rows are taken as the frame holds them; a frame of another size than
  // announced yields no rows beyond its own.
  const int width = std::min(size[0], frameWidth_);
  // Rows in the buffer are spaced by the announced width, even if the frame is narrower. Announced
  // 640 and held 600 at 4 bytes give a spacing of 2560 bytes, of which 2400 are written and the
  // rest left alone.
  const size_t rowBytes = static_cast<size_t>(frameWidth_) * format->BytesPerPixel();
  for (int i = 0; i < count; ++i) {
    const int row = first + i;
    if (row < 0 || row >= size[1] || row >= frameHeight_) return codec_error::kCannotOpen;
    uint8_t* out = buffer + static_cast<size_t>(i) * rowBytes;
    const uint8_t* source = frame_.GetRowAddress(row);
    if (!source) return codec_error::kCannotOpen;
    const uint8_t* converted = format->ConvertRow(out, source, &held, width, row);
    if (!converted) return codec_error::kFormatNotSupported;
    // ConvertRow may answer an address other than out, and only then are the pixels still to be
    // copied into the caller's buffer.
    if (converted != out) std::memcpy(out, converted, static_cast<size_t>(width) * format->BytesPerPixel());
  }
  return 0;
}

FieldInterleaver::FieldInterleaver() { SetProductionFlags(kProductionMode); }

int FieldInterleaver::SetFirstField(int flag) {
  firstField_ = flag;
  return 0;
}

int FieldInterleaver::SetSize(const Rect* rect) {
  width_ = rect->right - rect->left;
  height_ = rect->bottom - rect->top;
  return 0;
}

int FieldInterleaver::Produce() {
  // Without a scene context nothing can stop the run.
  auto stopped = [] { return g_sceneContext && g_sceneContext->PollUserAbort(0); };
  if (stopped()) return codec_error::kCancelled;
  if (width_ <= 0 || height_ <= 0) return codec_error::kFormatNotSupported;
  const Rect bounds{0, 0, width_, height_};
  BroadcastBeginUpdate(&bounds);
  std::vector<uint8_t> row(static_cast<size_t>(width_) * 4);
  const PixelFormat rgba(kRgba32);
  // Rows go out from the highest number down, and k counts them from 0, so the alternation hangs
  // on the bottom row whatever the height.
  for (int n = height_ - 1, k = 0; n >= 0; --n, ++k) {
    const bool even = k % 2 == 0;
    // For height 4, rows 3, 2, 1, 0 come from sources 0, 1, 0, 1 with the flag set and from 1, 0,
    // 1, 0 without it.
    const unsigned source = (even == (firstField_ != 0)) ? 0 : 1;
    const uint8_t* data = GetSourceRowAt(source, row.data(), n, &rgba);
    if (!data) return 1;
    BroadcastPutRow(n, data, &rgba);
    if (stopped()) return codec_error::kCancelled;
  }
  NotifyConsumers();
  return 0;
}
