/*
 * Writes rendered frames into an AVI file through the Video for Windows library. SetCompressor
 * fills the options that CreateMovieFile uses to wrap the file's plain stream in a compressing
 * one, so it has to come before OpenOutput. WriteLeadIn then gives the compressing stream its
 * format, which must be set before WriteFrame appends converted frames. The file, both streams and
 * the options live in state_, and ReleaseStreams gives up the handles after a failure, at the end
 * of the output or on destruction.
 */
#include "render/devices/avi_movie_writer.h"

#include <platform/files.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "geometry/scalar_math.h"
#include "images/image_base.h"
#include "images/palette.h"
#include "render/background.h"

namespace {

constexpr int kBitmapHeaderSize = 40;
constexpr double kSuperblackPercent = 99.3;

// Stores the value in little-endian order, as DIB headers need. The block must already reach at +
// 4 bytes, since nothing grows here.
void PutFour(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

int Width(const MovieSettings& s) { return s.area.right - s.area.left; }
int Height(const MovieSettings& s) { return s.area.bottom - s.area.top; }

// DIB rows are padded to 4 bytes.
size_t RowLength(int width, int depth) {
  // A negative width is held to 0 before the cast, which would otherwise turn it into a huge size.
  // Five pixels of 24 bits take 15 bytes: (15 + 3) & ~3 = 16.
  return (static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(depth / 8) + 3) & ~size_t{3};
}

// The bytes of one frame: padded rows.
uint32_t ImageSize(const MovieSettings& s) {
  const uint64_t size = uint64_t{RowLength(Width(s), s.colourDepth)} * static_cast<uint64_t>(std::max(Height(s), 0));
  return static_cast<uint32_t>(std::min<uint64_t>(size, 0xFFFFFFFFu));
}

// A count outside 1 to 256 is taken as a full palette, so 0 or 300 both give 256. Only a missing
// palette gives 0.
int PaletteCount(const Palette* palette) {
  if (!palette) return 0;
  return palette->colourCount > 0 && palette->colourCount <= Palette::kEntries ? palette->colourCount
                                                                             : Palette::kEntries;
}

}  // namespace

AviMovieWriter::AviMovieWriter() { AVIFileInit(); }

AviMovieWriter::~AviMovieWriter() {
  // The handles go before AVIFileExit, while the library is still initialised.
  ReleaseStreams();
  AVIFileExit();
}

int AviMovieWriter::SetCompressor(const CompressorSettings* s, CompressorState* state, int keepRenderSwitch) {
  if (!s) return 9;
  keepRenderSwitch_ = keepRenderSwitch;
  AVICOMPRESSOPTIONS& o = state_.options;
  o = AVICOMPRESSOPTIONS{};
  o.fccType = streamtypeVIDEO;
  o.fccHandler = s->handler;
  o.dwKeyFrameEvery = s->keyFrameRate;
  o.dwQuality = s->quality;
  // Kilobytes to bytes per second, held below the 32-bit wrap.
  o.dwBytesPerSecond = static_cast<DWORD>(std::min<uint64_t>(uint64_t{s->dataRate} * 1000u, 0xFFFFFFFFu));
  o.dwFlags = AVICOMPRESSF_VALID | (s->keyFrameRate ? AVICOMPRESSF_KEYFRAMES : 0) |
              (s->dataRate ? AVICOMPRESSF_DATARATE : 0);
  // This points into the caller's state block and is no copy, so the block must stay alive and
  // unresized until CreateMovieFile has used the options. Without a block the size is 0 as well.
  o.lpParms = state && !state->empty() ? state->data() : nullptr;
  o.cbParms = o.lpParms ? s->stateSize : 0;
  return 0;
}

int AviMovieWriter::RenderMovie(ImageBase* monitor, MovieSettings* settings) {
  if (!services_ || !settings) return 1;
  // A nonzero keepRenderSwitch_ leaves edge blending alone. Otherwise it is turned off here and on
  // again after the frame loop, whatever the loop returned.
  if (!keepRenderSwitch_) services_->SetEdgeBlend(0);
  if (superblack_) {
    // The background is saved before the level changes, and restored after the loop even when the
    // loop failed.
    services_->SaveBackground();
    SuperblackLevel = kSuperblackPercent;
  }
  const int rc = FrameFileSequence::RenderMovie(monitor, settings);
  if (superblack_) services_->RestoreBackground();
  if (!keepRenderSwitch_) services_->SetEdgeBlend(1);
  return rc;
}

bool AviMovieWriter::MakeBitmapInfo(const MovieSettings* settings, std::vector<uint8_t>* out,
                                    const Palette* palette) const {
  if (!out || !settings) return false;
  const int depth = settings->colourDepth;
  const int n = depth == 8 ? PaletteCount(palette) : 0;
  const int width = Width(*settings), height = Height(*settings);
  // The block is cleared as it is sized: 40 bytes for a 24-bit movie, 40 + 4 * 256 = 1064 for an
  // 8-bit one with a full palette. The fields not written below therefore stay 0, and single bytes
  // are enough for the planes and the depth.
  out->assign(kBitmapHeaderSize + 4 * static_cast<size_t>(n), 0);
  PutFour(*out, 0, kBitmapHeaderSize);
  PutFour(*out, 4, static_cast<uint32_t>(width));
  // A positive height declares bottom-up rows, matching the order in which GetFrameBits lays them
  // out.
  PutFour(*out, 8, static_cast<uint32_t>(height));
  (*out)[12] = 1;
  (*out)[14] = static_cast<uint8_t>(depth);
  // The image size counts the padded rows, as the frames are written.
  PutFour(*out, 20, ImageSize(*settings));
  PutFour(*out, 32, static_cast<uint32_t>(n));
  PutFour(*out, 36, static_cast<uint32_t>(n));
  // DIB colours are stored blue, green, red and a reserved byte, which stays 0. With no palette n
  // is 0, so the pointer is not followed.
  for (int i = 0; i < n; ++i) {
    const PaletteEntry& e = palette->entries[i];
    uint8_t* c = out->data() + kBitmapHeaderSize + 4 * i;
    c[0] = e.blue;
    c[1] = e.green;
    c[2] = e.red;
  }
  return true;
}

const uint8_t* AviMovieWriter::GetFrameBits(ImageBase* frame, const MovieSettings* settings, int* size) {
  if (!frame || !settings || !size) return nullptr;
  const int depth = settings->colourDepth;
  PixelFormat format;
  frame->GetPixelFormat(&format);
  const int bytes = format.BytesPerPixel();
  // A 24-bit movie takes only kRgba32 frames and an 8-bit one only frames of one byte per pixel;
  // other depths are refused.
  if (depth == 24 ? format.GetCode() != pixel_code::kRgba32 : depth != 8 || bytes != 1) return nullptr;
  const int width = Width(*settings), height = Height(*settings);
  int frameSize[2] = {0, 0};
  frame->GetSize(frameSize);
  // A frame larger than the output is accepted, and its first height rows and first width pixels
  // are used.
  if (width <= 0 || height <= 0 || frameSize[0] < width || frameSize[1] < height) return nullptr;
  const size_t rowLength = RowLength(width, depth);
  const size_t total = rowLength * static_cast<size_t>(height);
  // The size goes back through an int, so a larger total is refused instead of being cut short by
  // the cast.
  if (total > static_cast<size_t>(std::numeric_limits<int>::max())) return nullptr;
  // Clearing the buffer sets the padding at the row ends to 0. The returned pointer lasts only
  // until the next call or ReleaseStreams.
  frameBuffer_.assign(total, 0);
  std::vector<uint8_t> scratch(static_cast<size_t>(frameSize[0]) * static_cast<size_t>(bytes));
  for (int i = 0; i < height; ++i) {
    // The pixels are read through the returned pointer, not from scratch, and a row that cannot be
    // had fails the whole frame.
    const uint8_t* row = frame->GetRow(scratch.data(), i, &format);
    if (!row) return nullptr;
    // Turns the picture over: with 240 rows, row 0 lands at 239 * rowLength and row 239 at the
    // start.
    uint8_t* out = frameBuffer_.data() + static_cast<size_t>(height - 1 - i) * rowLength;
    if (depth == 8) {
      std::memcpy(out, row, static_cast<size_t>(width));
      continue;
    }
    // Keeps the first three bytes of each four-byte pixel in their order and drops the fourth.
    for (int x = 0; x < width; ++x) std::memcpy(out + 3 * x, row + 4 * x, 3);
  }
  *size = static_cast<int>(total);
  return frameBuffer_.data();
}

bool AviMovieWriter::CreateMovieFile(const char* path, const MovieSettings* settings) {
  if (!path || !settings) return false;
  if (AVIFileOpen(&state_.file, path, OF_CREATE | OF_WRITE, nullptr) != AVIERR_OK) {
    DebugTrace("Unable to create the new AVI file.\n");
    return false;
  }
  AVISTREAMINFOA info{};
  info.fccType = streamtypeVIDEO;
  // The rate is dwRate / dwScale, so with a scale of 1 it is the whole number of frames per
  // second.
  info.dwScale = 1;
  info.dwRate = static_cast<DWORD>(settings->frameRate);
  info.dwSuggestedBufferSize = ImageSize(*settings);
  info.rcFrame = RECT{0, 0, Width(*settings), Height(*settings) & ~3};
  if (AVIFileCreateStream(state_.file, &state_.stream, &info) != AVIERR_OK) {
    DebugTrace("Failed to create uncompressed stream.\n");
    return false;
  }
  if (AVIMakeCompressedStream(&state_.compressed, state_.stream, &state_.options, nullptr) != AVIERR_OK) {
    DebugTrace("Failed to create compressed stream.\n");
    return false;
  }
  // Each new file counts its frames from 0 again.
  framePosition_ = 0;
  return true;
}

int AviMovieWriter::OpenOutput(const MovieSettings* settings) {
  if (!settings) return 9;
  if (CreateMovieFile(settings->outputName.GetText(), settings)) return 0;
  // CreateMovieFile may fail with the file or the plain stream already made; those handles are
  // given up here.
  ReleaseStreams();
  return 9;
}

int AviMovieWriter::WriteLeadIn(ImageBase* frame, const MovieSettings* settings) {
  std::vector<uint8_t> bi;
  MakeBitmapInfo(settings, &bi, MoviePalette());
  if (AVIStreamSetFormat(state_.compressed, 0, bi.data(), static_cast<LONG>(bi.size())) != AVIERR_OK) {
    DebugTrace("Failed to set the input format of the stream.\n");
    return 1;
  }
  int size = 0;
  // Tries the conversion only to stop with 1 before the base class starts on the lead-in; the bits
  // themselves are not used here.
  if (!GetFrameBits(frame, settings, &size)) return 1;
  return FrameFileSequence::WriteLeadIn(frame, settings);
}

int AviMovieWriter::WriteFrame(ImageBase* frame, const MovieSettings* settings, int) {
  int size = 0;
  const uint8_t* bits = GetFrameBits(frame, settings, &size);
  if (!bits) return 1;
  // The compressor marks its own key frames in the index.
  if (AVIStreamWrite(state_.compressed, framePosition_, 1, const_cast<uint8_t*>(bits), size, 0, nullptr, nullptr) !=
      AVIERR_OK)
    return 1;
  // The position moves only after a successful write, so a failed frame leaves no gap. It is the
  // writer's own count and ignores the caller's index.
  ++framePosition_;
  return 0;
}

int AviMovieWriter::CloseOutput(const MovieSettings*) {
  ReleaseStreams();
  return 0;
}

int AviMovieWriter::ReleaseStreams() {
  // The compressing stream is built on the plain one, and that one on the file, so they are
  // released in that order. Zeroing the handles makes a second call harmless, as when the
  // destructor follows CloseOutput.
  if (state_.compressed) AVIStreamRelease(state_.compressed);
  if (state_.stream) AVIStreamRelease(state_.stream);
  if (state_.file) AVIFileRelease(state_.file);
  state_.compressed = 0;
  state_.stream = 0;
  state_.file = 0;
  frameBuffer_ = {};
  return 1;
}
