/*
 * Keeps a picture in one block of memory and lets row transfers, drawing, codecs and bitmaps work
 * on it. Allocate or TakeStorage provides the block, and SetLayout then sets size, bounds, pixel
 * size and row size together, because the address arithmetic depends on them agreeing. Pixels are
 * reached through virtual address methods, so a view that redirects them into another buffer
 * inherits the drawing and row code. Load and Save move rows between the block and the codec in
 * the order the codec's flags ask for.
 */
#include "images/image_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "images/image_resampler.h"
#include "images/image_scaler.h"
#include "images/palette.h"
#include "images/scale_rect.h"
#include "images/scene_context.h"
#include "images/render_switches.h"

using namespace pixel_code;

namespace {
// Storage beyond this is refused: row and pixel offsets stay within int.
constexpr uint64_t kMaxStorageBytes = std::numeric_limits<int32_t>::max();
// Rows stored into a picture at least this large bypass the caches: the
// picture cannot stay cached while it is filled, and a cached store would
// first read the line it overwrites.
constexpr uint32_t kStreamingStorageBytes = 2u << 20;

// Copies one row, with non-temporal stores when streaming is asked for and the two blocks do not
// overlap, else with memmove, which copes with overlap.
void CopyRow(uint8_t* destination, const uint8_t* source, size_t bytes, bool streaming) {
#if defined(__SSE2__)
  const uintptr_t to = reinterpret_cast<uintptr_t>(destination), from = reinterpret_cast<uintptr_t>(source);
  // Overlapping blocks must not enter the streaming path, whose forward copy and closing memcpy
  // both need separate memory.
  const bool apart = to + bytes <= from || from + bytes <= to;
  if (streaming && apart) {
    // _mm_stream_si128 needs a destination aligned to 16 bytes. An address ending in 4 gets 12
    // single bytes first; the source may stay unaligned, as it is read with loadu.
    while (bytes > 0 && (reinterpret_cast<uintptr_t>(destination) & 15) != 0) {
      *destination++ = *source++;
      --bytes;
    }
    for (; bytes >= 64; bytes -= 64, destination += 64, source += 64) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 16));
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 32));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + 48));
      _mm_stream_si128(reinterpret_cast<__m128i*>(destination), a);
      _mm_stream_si128(reinterpret_cast<__m128i*>(destination + 16), b);
      _mm_stream_si128(reinterpret_cast<__m128i*>(destination + 32), c);
      _mm_stream_si128(reinterpret_cast<__m128i*>(destination + 48), d);
    }
    // At most 63 bytes are left over from the 64-byte blocks.
    std::memcpy(destination, source, bytes);
    // Streaming stores are weakly ordered; the fence makes them visible before any store that
    // follows.
    _mm_sfence();
    return;
  }
#else
  (void)streaming;
#endif
  std::memmove(destination, source, bytes);
}
}  // namespace

// A 1024 by 512 picture of 4 bytes per pixel is exactly 2 MiB and already streams. A view has no
// storage of its own, so this answers false and its rows are copied normally.
bool ImageBuffer::StreamsRows() const { return storage_ && storage_->UsedSize() >= kStreamingStorageBytes; }

// The option is kept until Save hands it to the codec's WriteHeader.
void ImageSource::SetCodec(std::unique_ptr<PictureCodec> codec, int option) {
  codec_ = std::move(codec);
  option_ = option;
}

const char* ImageSource::GetFileName() const { return codec_ ? codec_->GetFileName().GetText() : nullptr; }

// A constructor has no error code to return, so failure leaves an empty buffer; Resize detects
// that by a null GetStorage.
ImageBuffer::ImageBuffer(const ImageDesc& desc) {
  if (Allocate(desc.width, desc.height, &desc.format, desc.aspect, desc.aux) != 0) MakeEmpty();
}

ImageBuffer::ImageBuffer(PictureFile file, const char* name) { codec_ = file.CreateCodec(name); }

ImageBuffer::ImageBuffer(const char* name) { codec_ = PictureFile(name).CreateCodec(name); }

// Resets everything that describes the picture but keeps the codec, so an emptied buffer can still
// be loaded again.
void ImageBuffer::MakeEmpty() {
  storage_.reset();
  width_ = height_ = 0;
  const Rect empty;
  SetBounds(&empty);
  format_ = PixelFormat();
  fileFormat_ = PackedPixelFormat();
  rowSize_ = 0;
  bytesPerPixel_ = 0;
  pixelShift_ = 0;
  fileWidth_ = fileHeight_ = 0;
  aux_ = 0;
  aspect_ = 1.0;
}

int ImageBuffer::Allocate(int width, int height, const PixelFormat* format, double aspect, int aux) {
  // Matching storage is kept with its pixels. FromDib depends on this when two calls fill the
  // alternate rows of one picture.
  if (width == width_ && height == height_ && format->IsSame(format_) && storage_ && storage_->HoldsMemory()) return 0;
  // The old block goes before the new one is requested, so both are never held at once. The price
  // is that a failure below loses the old picture, hence MakeEmpty.
  storage_.reset();
  const int bpp = format->BytesPerPixel();
  // Worked out in 64 bits, since 65535 x 65535 x 4 is over 17 thousand million and would wrap in
  // 32. Negative sizes count as 0 here and are refused below.
  const uint64_t bytes = static_cast<uint64_t>(width < 0 ? 0 : width) * static_cast<uint64_t>(height < 0 ? 0 : height) * bpp;
  auto block = std::make_unique<MemoryBlock>();
  // The range tests come first, so the cast to 32 bits is reached only with a byte count that
  // fits. The 0xFFFF limit matches the 16-bit width_ and height_.
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || bytes > kMaxStorageBytes ||
      block->Allocate(static_cast<uint32_t>(bytes)) != kBlockOk || !block->HoldsMemory()) {
    MakeEmpty();
    return codec_error::kOutOfMemory;
  }
  storage_ = std::move(block);
  SetLayout(width, height, format, aspect, aux);
  return 0;
}

int ImageBuffer::AllocateReusing(ImageBuffer& donor, int width, int height, const PixelFormat* format, double aspect,
                                 int aux) {
  // Reuse needs an exact match of size and format; a donor that is this very buffer goes to
  // Allocate, which can keep its own block.
  const bool fits = &donor != this && donor.width_ == width && donor.height_ == height && donor.format_.IsSame(*format) &&
                    donor.storage_ && donor.storage_->HoldsMemory();
  if (!fits) return Allocate(width, height, format, aspect, aux);
  TakeStorage(donor);
  // TakeStorage brought the donor's aspect and aux value along, so the caller's are set
  // afterwards.
  aspect_ = aspect;
  aux_ = aux;
  return 0;
}

void ImageBuffer::TakeStorage(ImageBuffer& donor) {
  // Without this test the closing MakeEmpty would throw away the buffer's own picture.
  if (&donor == this) return;
  storage_ = std::move(donor.storage_);
  // The donor's layout must be read before MakeEmpty clears it.
  SetLayout(donor.width_, donor.height_, &donor.format_, donor.aspect_, donor.aux_);
  donor.MakeEmpty();
}

void ImageBuffer::SetLayout(int width, int height, const PixelFormat* format, double aspect, int aux) {
  const int bpp = format->BytesPerPixel();
  width_ = static_cast<uint16_t>(width);
  height_ = static_cast<uint16_t>(height);
  const Rect bounds{0, 0, width, height};
  SetBounds(&bounds);
  bytesPerPixel_ = static_cast<uint16_t>(bpp);
  rowSize_ = static_cast<uint32_t>(width) * bpp;
  // The shift that turns a pixel count into bytes: 0 for 1 byte, 2 for 4 bytes. LineTo steps with
  // it.
  pixelShift_ = bpp == 1 ? 0 : 2;
  format_ = *format;
  fileWidth_ = width;
  fileHeight_ = height;
  aspect_ = aspect;
  aux_ = aux;
}

void ImageBuffer::GetSize(int size[2]) {
  size[0] = width_;
  size[1] = height_;
}

void ImageBuffer::StartRows(int flags, const Rect*) {
  consumerFlags_ = flags;
  // With flag 2 the rows arrive bottom first, so the cursor starts on the last row and PutNextRow
  // moves it up.
  rowCursor_ = (flags & 2) ? height_ - 1 : 0;
}

int ImageBuffer::PutNextRow(const uint8_t* row, const PixelFormat* format) {
  // PutRow ignores rows outside the picture, so surplus rows are dropped and the answer is still
  // 0.
  PutRow(rowCursor_, row, format);
  rowCursor_ += (consumerFlags_ & 2) ? -1 : 1;
  return 0;
}

void ImageBuffer::GetPixelFormat(PixelFormat* out) { *out = format_; }

uint8_t* ImageBuffer::GetData() { return storage_ && storage_->HoldsMemory() ? storage_->Base() : nullptr; }

// Only the storage is checked here; y must already be within the height.
uint8_t* ImageBuffer::GetRowAddress(int y) {
  uint8_t* data = GetData();
  return data ? data + static_cast<size_t>(y) * rowSize_ : nullptr;
}

uint8_t* ImageBuffer::GetPixelAddress(int x, int y) {
  uint8_t* data = GetData();
  // Pixels are numbered through the whole picture: in a 100 wide picture of 4 bytes, x = 5, y = 2
  // is pixel 205 at byte 820.
  return data ? data + (static_cast<size_t>(x) + static_cast<size_t>(y) * width_) * bytesPerPixel_ : nullptr;
}

uint32_t ImageBuffer::GetStorageSize() { return storage_ && storage_->HoldsMemory() ? storage_->UsedSize() : 0; }

const uint8_t* ImageBuffer::GetRow(uint8_t* buffer, int y, const PixelFormat* format) {
  if (y < 0 || y >= height_) return nullptr;
  const uint8_t* row = GetRowAddress(y);
  // ConvertRow is called on the format wanted and given the format of the source. Reading
  // therefore calls it on the caller's format, and PutRow on format_.
  return row ? format->ConvertRow(buffer, row, &format_, width_, y) : nullptr;
}

// Finds the first pixel of a one-row rectangle and sets count to the pixels that fit. Null means
// nothing can be transferred; callers must test it before using count.
uint8_t* ImageBuffer::SpanAddress(const Rect* rect, int& count) {
  int x = rect->left, y = rect->top;
  if (BandedRenderingOn()) {
    x = 0;
    y = RendererCurrentLine - RendererBandStart;
  }
  // Clips at the right edge: left 90, right 120 in a width of 100 gives 10 pixels. A negative left
  // is refused below instead of clipped.
  count = std::min<int>(rect->right - rect->left, width_ - x);
  if (x < 0 || y < 0 || y >= height_ || count <= 0) return nullptr;
  return GetPixelAddress(x, y);
}

const uint8_t* ImageBuffer::GetRowSpan(uint8_t* buffer, const Rect* rect, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1) return nullptr;
  int count = 0;
  const uint8_t* p = SpanAddress(rect, count);
  return p ? format->ConvertRow(buffer, p, &format_, count, rect->top) : nullptr;
}

void ImageBuffer::PutRow(int y, const uint8_t* row, const PixelFormat* format) {
  if (y < 0 || y >= height_ || !row) return;
  uint8_t* d = GetRowAddress(y);
  if (!d) return;
  // Equal formats need no conversion and are copied as bytes, streamed when the picture is large.
  if (format_.IsSame(*format)) {
    CopyRow(d, row, static_cast<size_t>(width_) * format->BytesPerPixel(), StreamsRows());
  } else {
    format_.ConvertRow(d, row, format, width_, y);
  }
}

void ImageBuffer::PutRowSpan(const Rect* rect, const uint8_t* row, const PixelFormat* format) {
  if (!rect || rect->bottom - rect->top != 1 || !row) return;
  // A band buffer keeps rows only while it serves as a surface map.
  if (BandedRenderingOn() && !mapFlags.GetBit4()) return;
  int count = 0;
  uint8_t* d = SpanAddress(rect, count);
  if (!d) return;
  if (format_.IsSame(*format)) {
    CopyRow(d, row, static_cast<size_t>(count) * format->BytesPerPixel(), StreamsRows());
  } else {
    format_.ConvertRow(d, row, format, count, rect->top);
  }
}

// Turns a colour word with blue in the low byte, then green, then red, into the stored value.
// False means the format has no such value, and the callers then draw nothing.
bool ImageBuffer::ColourValue(uint32_t colour, uint32_t& value) {
  const int blue = colour & 0xFF, green = (colour >> 8) & 0xFF, red = (colour >> 16) & 0xFF;
  switch (format_.GetCode()) {
    case kRgba32: value = colour; return true;
    case kIndexed8:
      // Without a palette the byte holds three bits of red, three of green and two of blue:
      // 0xFF8040 becomes 0xE0 | 0x10 | 0x01 = 0xF1.
      value = format_.GetPalette() ? static_cast<uint32_t>(format_.GetPalette()->FindNearest(red, green, blue, 1))
                                   : static_cast<uint32_t>((red & 0xE0) | ((green & 0xE0) >> 3) | (blue >> 6));
      return true;
    case kGrey8:
      // Each product is cut to a whole number before adding: red 200, green 100, blue 50 gives 59
      // + 58 + 5 = 122. The largest sum is 251, so it fits a byte.
      value = static_cast<uint32_t>((red * 76 >> 8) + (green * 150 >> 8) + (blue * 28 >> 8));
      return true;
    default: return false;
  }
}

void ImageBuffer::StorePixel(uint8_t* p, uint32_t value) const {
  if (bytesPerPixel_ == 4) {
    // memcpy writes the word without requiring p to be aligned for uint32_t.
    std::memcpy(p, &value, 4);
  } else {
    *p = static_cast<uint8_t>(value);
  }
}

void ImageBuffer::FillRect(int x1, int y1, int x2, int y2, IntPair colour) {
  uint32_t value;
  if (!ColourValue(static_cast<uint32_t>(colour.pixel), value)) return;
  // y is turned into rows from the top: in a height of 100, y1 = 30 and y2 = 20 fill rows 70 to
  // 79. Both ends are clipped to the picture.
  const int first = std::max(0, height_ - y1);
  const int last = std::min<int>(height_ - 1, height_ - y2 - 1);
  const int left = std::max(0, x1);
  const int right = std::min<int>(width_, x2);
  // y1 must be greater than y2 and x2 greater than x1; otherwise nothing is filled.
  if (height_ - y1 >= height_ - y2 || right <= left) return;
  // The first row is filled pixel by pixel, the others are copies of it.
  const uint8_t* filled = nullptr;
  const size_t bytes = static_cast<size_t>(right - left) * bytesPerPixel_;
  for (int y = first; y <= last; ++y) {
    uint8_t* p = GetPixelAddress(left, y);
    if (!p) return;
    if (filled) {
      // memcpy must not get overlapping blocks, so an address equal to the filled row is left
      // alone.
      if (p != filled) std::memcpy(p, filled, bytes);
      continue;
    }
    for (int x = left; x < right; ++x, p += bytesPerPixel_) StorePixel(p, value);
    // The loop has moved p past the span, so the span's start is bytes back.
    filled = p - bytes;
  }
}

// The top edge is passed first because FillRect counts y upwards: a height of 10 gives rows 0 to
// 9, while swapped corners would fill nothing.
void ImageBuffer::Clear(IntPair colour) { FillRect(0, height_, width_, 0, colour); }

// Components are 16 bits wide and the high byte is kept, so 0xFFFF becomes 0xFF. The order blue,
// green, red, alpha is the byte order of the colour word that LineTo builds.
void ImageBuffer::SetColor(int red, int green, int blue, int alpha) {
  pen_[0] = static_cast<uint8_t>(blue >> 8);
  pen_[1] = static_cast<uint8_t>(green >> 8);
  pen_[2] = static_cast<uint8_t>(red >> 8);
  pen_[3] = static_cast<uint8_t>(alpha >> 8);
}

void ImageBuffer::MoveTo(int x, int y) {
  penX_ = x;
  penY_ = y;
}

void ImageBuffer::LineTo(int x, int y) {
  float x0 = static_cast<float>(penX_), y0 = static_cast<float>(penY_);
  float x1 = static_cast<float>(x), y1 = static_cast<float>(y);
  // The pen moves before any early return, so the next line starts here even when this one is not
  // drawn.
  penX_ = x;
  penY_ = y;
  if (width_ == 0 || height_ == 0 || !GetData()) return;
  // Liang-Barsky clipping against the picture.
  const float xmax = static_cast<float>(width_ - 1), ymax = static_cast<float>(height_ - 1);
  const float dx = x1 - x0, dy = y1 - y0;
  float t0 = 0.0f, t1 = 1.0f;
  // For each edge, left, right, top and bottom, P is the movement towards the outside and Q the
  // starting distance inside. t0 and t1 bound the visible part of the line.
  const float edgeP[4] = {-dx, dx, -dy, dy};
  const float edgeQ[4] = {x0, xmax - x0, y0, ymax - y0};
  for (int i = 0; i < 4; ++i) {
    if (edgeP[i] == 0.0f) {
      // The line runs parallel to this edge and lies outside it.
      if (edgeQ[i] < 0.0f) return;
      continue;
    }
    const float t = edgeQ[i] / edgeP[i];
    // A negative P means the line enters through this edge, a positive one that it leaves. In a
    // width of 100, a line from x = -50 to 50 crosses the left edge at t = -50 / -100 = 0.5, so
    // drawing starts at x = 0.
    if (edgeP[i] < 0.0f) {
      if (t > t1) return;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return;
      t1 = std::min(t1, t);
    }
  }
  // Rounding in the float arithmetic could put an end just outside the picture; clamping keeps
  // each store in the pixel block.
  auto clampTo = [](int v, int hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
  int ax = clampTo(static_cast<int>(x0 + t0 * dx), width_ - 1);
  int ay = clampTo(static_cast<int>(y0 + t0 * dy), height_ - 1);
  int bx = clampTo(static_cast<int>(x0 + t1 * dx), width_ - 1);
  int by = clampTo(static_cast<int>(y0 + t1 * dy), height_ - 1);

  uint32_t value;
  const uint32_t penWord = static_cast<uint32_t>(pen_[0]) | static_cast<uint32_t>(pen_[1]) << 8 |
                           static_cast<uint32_t>(pen_[2]) << 16 | static_cast<uint32_t>(pen_[3]) << 24;
  if (!ColourValue(penWord, value)) return;

  // Bresenham from the end with the smaller x (the new point on a tie).
  if (ax < bx) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const int startX = bx, startY = by;
  const int ddx = ax - bx;
  const int ddy = ay - by;
  const bool xMajor = std::abs(ddy) < ddx;
  const int major = xMajor ? ddx : std::abs(ddy);
  const int minor = xMajor ? std::abs(ddy) : ddx;
  const long pixelStep = 1L << pixelShift_;
  // The start has the smaller x, so x only grows, but y may go either way. rowSize_ is the
  // distance between rows in memory, which for a view is that of its source.
  const long rowStep = ddy > 0 ? static_cast<long>(rowSize_) : -static_cast<long>(rowSize_);
  const long majorStep = xMajor ? pixelStep : rowStep;
  uint8_t* p = GetPixelAddress(startX, startY);
  if (!p) return;
  // A negative decision steps along the major axis only, otherwise both axes move. From (0,0) to
  // (4,2) it starts at 2 x 2 - 4 = 0 and the pixels are (0,0), (1,1), (2,1), (3,2), (4,2).
  int decision = 2 * minor - major;
  // The range includes both ends, so a line of no length still stores one pixel.
  for (int i = 0; i <= major; ++i) {
    StorePixel(p, value);
    if (decision < 0) {
      p += majorStep;
      decision += 2 * minor;
    } else {
      p += pixelStep + rowStep;
      decision += 2 * (minor - major);
    }
  }
}

void ImageBuffer::SetPixel(int x, int y, int red, int green, int blue) {
  // Works on 4-byte colour pictures only; y counts down from the top here, unlike in FillRect.
  if (format_.GetCode() != kRgba32 || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = GetPixelAddress(x, y);
  if (!p) return;
  p[0] = static_cast<uint8_t>(blue >> 8);
  p[1] = static_cast<uint8_t>(green >> 8);
  // The fourth byte of the pixel keeps its old value.
  p[2] = static_cast<uint8_t>(red >> 8);
}

// Reads the file's size and format without touching the pixels, so GetFileSize may afterwards
// differ from GetSize. format may be null; the other three pointers are required.
int ImageBuffer::ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) {
  if (!codec_) return codec_error::kNoCodec;
  if (const int rc = codec_->Open(open_mode::kRead | open_mode::kMustExist, share_mode::kDenyWrite)) return rc;
  PixelFormat fileFormat;
  if (const int rc = codec_->ReadHeader(width, height, aspect, &fileFormat)) return rc;
  if (const int rc = codec_->Close()) return rc;
  fileWidth_ = *width;
  fileHeight_ = *height;
  fileFormat_ = fileFormat;
  if (format) *format = fileFormat;
  return 0;
}

// Reads the codec's picture into this buffer and, when a consumer is given, also sends it a
// resampled copy. Storage is allocated from the header before any row is read.
int ImageBuffer::Load(ImageBase* consumer, FlagWord flags) {
  if (!codec_) return codec_error::kNoCodec;
  if (const int rc = codec_->Open(open_mode::kRead | open_mode::kMustExist, share_mode::kDenyWrite)) return rc;
  int w = 0, h = 0;
  double aspect = 1.0;
  PixelFormat fileFormat;
  if (const int rc = codec_->ReadHeader(&w, &h, &aspect, &fileFormat)) {
    codec_->Close();
    return rc;
  }
  fileFormat_ = fileFormat;
  PixelFormat storage;
  // Keeping the format makes the codec deliver rows in the buffer's present format; otherwise the
  // file's format chooses the storage format.
  if (flags.value & load_flag::kKeepFormat) {
    storage = format_;
  } else {
    fileFormat_.GetStorageFormat(&storage);
  }
  if (const int rc = Allocate(w, h, &storage, aspect, 0)) {
    codec_->Close();
    return rc;
  }
  // Allocate returns early when the storage already fits, so the file's size is recorded here for
  // both cases.
  fileWidth_ = w;
  fileHeight_ = h;
  fileFormat_ = fileFormat;
  const int codecFlags = codec_->GetFlags();
  // A consumer gets a copy scaled to its size, row by row as they arrive.
  std::unique_ptr<ImageResampler> resampler;
  if (consumer) {
    int size[2] = {0, 0};
    consumer->GetSize(size);
    resampler = std::make_unique<ImageResampler>();
    resampler->Setup(w, h, 1.0, size[0], size[1], 1.0, fit_mode::kInside, codecFlags | 4);
    resampler->Attach(consumer, 0);
  }
  // Hands a row to the resampler; a cancel asked for meanwhile ends the load.
  auto pass = [&](int row) {
    if (!resampler) return 0;
    resampler->ClearProduced();
    resampler->PutRow(row, GetRowAddress(row), &format_);
    // The abort poll is made only after a row that yielded output, not for every row read.
    if (resampler->GetProduced() && g_sceneContext && g_sceneContext->PollUserAbort(0)) return codec_error::kCancelled;
    return 0;
  };
  const bool codecOrder = codecFlags & codec_flag::kCodecOrder;
  for (int i = 0; i < h; ++i) {
    int row = i;
    if (codecOrder) {
      row = codec_->NextRowIndex();
    } else if (codecFlags & codec_flag::kBottomUp) {
      row = h - 1 - i;
    }
    // The codec may have chosen the row, so it is checked before an address is made from it.
    if (row < 0 || row >= h) return codec_error::kBadContent;
    // A codec that orders the rows itself reads its file rows in turn.
    if (const int rc = codec_->ReadRows(codecOrder ? i : row, 1, GetRowAddress(row), &format_)) return rc;
    // Rows read straight down or straight up can be passed on as they arrive.
    if (!codecOrder)
      if (const int rc = pass(row)) return rc;
  }
  // Rows in the codec's own order arrive scattered, so the resampler gets them from top to bottom
  // once all are in memory.
  if (codecOrder)
    for (int row = 0; row < h; ++row)
      if (const int rc = pass(row)) return rc;
  if (resampler) resampler->EndUpdate();
  return codec_->Close();
}

// Scales into a temporary buffer first, because Allocate on this buffer gives up the pixels that
// are the source.
int ImageBuffer::Resize(int width, int height) {
  ImageBuffer scaled(ImageDesc{width, height, format_, aspect_, 0});
  // Nothing has been changed yet, so returning here leaves the picture intact.
  if (!scaled.GetStorage()) return 0;
  ImageScaler scaler;
  scaler.Setup(width_, height_, aspect_, width, height, aspect_, nullptr, nullptr, fit_mode::kStretch, 0);
  scaler.AddSource(this);
  scaler.AddConsumer(&scaled, 0);
  scaler.ProduceRows(1);
  // A copy, so that the pointer given to Allocate does not refer to the member it resets.
  const PixelFormat format = format_;
  if (Allocate(width, height, &format, aspect_, 0) != 0) return 0;
  // The scaled picture is copied back: a scaler of equal sizes passes rows through.
  scaler.Setup(width, height, aspect_, width, height, aspect_, nullptr, nullptr, fit_mode::kInside, 0);
  scaler.Reset();
  scaler.AddSource(&scaled);
  scaler.AddConsumer(this, 0);
  scaler.ProduceRows(1);
  return 0;
}

// format describes the file to be written, while own describes the rows handed over; the codec
// gets both, through WriteHeader and the write calls.
int ImageBuffer::Save(const PixelFormat* format) {
  if (!codec_) return codec_error::kNoCodec;
  int size[2];
  GetSize(size);
  PixelFormat own;
  GetPixelFormat(&own);
  if (const int rc = codec_->Open(open_mode::kWrite | open_mode::kTruncate, share_mode::kExclusive)) return rc;
  if (const int rc = codec_->WriteHeader(size[0], size[1], aspect_, format, option_, 72)) {
    codec_->Close();
    return rc;
  }
  const int codecFlags = codec_->GetFlags();
  // Such a codec fetches the rows itself from this image in a single call.
  if (codecFlags & codec_flag::kWholeImage) {
    if (const int rc = codec_->WriteImage(this, &own)) return rc;
  } else {
    for (int i = 0; i < size[1]; ++i) {
      int row = i;
      if (codecFlags & codec_flag::kCodecOrder) {
        row = codec_->NextRowIndex();
      } else if (codecFlags & codec_flag::kBottomUp) {
        row = size[1] - 1 - i;
      }
      const uint8_t* data = GetRowAddress(row);
      if (row < 0 || row >= size[1] || !data) return codec_error::kBadContent;
      // For a codec with its own order, file rows count up while the picture row jumps: if it
      // names row 8 at i = 1, picture row 8 is written as file row 1.
      const int fileRow = (codecFlags & codec_flag::kCodecOrder) ? i : row;
      if (const int rc = codec_->WriteRows(fileRow, 1, data, &own)) return rc;
    }
  }
  return codec_->Close();
}

void ImageBuffer::CopyFrom(int x, int, ImageBuffer* source, const Rect* rect) {
  if (!GetData() || !source || !rect) return;
  PixelFormat sourceFormat;
  source->GetPixelFormat(&sourceFormat);
  const int s = source->GetBytesPerPixel();
  const int rows = std::min(rect->bottom - rect->top, static_cast<int>(height_));
  // Clips to this picture's right edge: x = 90 in a width of 100 leaves room for 10 pixels.
  const int count = std::min(rect->right - rect->left, width_ - x);
  if (count <= 0 || x < 0) return;
  for (int i = 0; i < rows; ++i) {
    const uint8_t* src = source->GetPixelAddress(rect->left, rect->top + i);
    uint8_t* dst = GetPixelAddress(x, i);
    if (!src || !dst) return;
    if (format_.IsSame(sourceFormat)) {
      // memmove, because source may be this buffer or a view of it and the rows may overlap.
      std::memmove(dst, src, static_cast<size_t>(count) * s);
    } else {
      format_.ConvertRow(dst, src, &sourceFormat, count, i);
    }
  }
}

int ImageBuffer::ToDib(std::vector<uint8_t>& dib, const DepthPixelFormat* dibFormat) {
  if (format_.GetCode() == kIndexed8 || format_.GetCode() == kGrey8 || !dibFormat || !GetData()) return 0;
  const int bits = dibFormat->GetBits();
  const Palette* palette = dibFormat->GetPalette();
  // A colour table is written only for 8 bits with a palette; a palette count of 0 stands for 256
  // entries.
  const int colours = (bits == 8 && palette) ? (palette->colourCount > 0 ? palette->colourCount : 256) : 0;
  // Rows are padded to a multiple of 4 bytes: 24 bits at a width of 5 is 15 bytes, stored as 16.
  const uint32_t rowBytes = ((static_cast<uint32_t>(bits) * width_ / 8) + 3) & ~3u;
  const size_t total = 40 + static_cast<size_t>(colours) * 4 + static_cast<size_t>(height_) * rowBytes;
  if (dib.empty()) dib.assign(total, 0);
  // A vector that was not empty is used at its own size and must be large enough.
  if (dib.size() < total) return 0;
  uint8_t* h = dib.data();
  auto put32 = [](uint8_t* p, uint32_t v) {
    // Writes the low byte first, as the bitmap header requires, whatever the host's byte order.
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
  };
  std::memset(h, 0, 40);
  put32(h, 40);
  put32(h + 4, width_);
  put32(h + 8, height_);
  // The header is already zeroed, so the low bytes of the plane count and bit depth are enough.
  h[12] = 1;
  h[14] = static_cast<uint8_t>(bits);
  put32(h + 20, static_cast<uint32_t>(height_) * rowBytes);
  put32(h + 32, static_cast<uint32_t>(colours));
  for (int i = 0; i < colours; ++i) {
    uint8_t* c = h + 40 + i * 4;
    // Table entries are stored as blue, green, red and a zero byte.
    c[0] = palette->entries[i].blue, c[1] = palette->entries[i].green, c[2] = palette->entries[i].red, c[3] = 0;
  }
  uint8_t* pixels = h + 40 + colours * 4;
  for (int i = 0; i < height_; ++i)
    dibFormat->PackRow(pixels + static_cast<size_t>(i) * rowBytes, GetRowAddress(height_ - 1 - i), &format_, width_, i);
  return 1;
}

// Copies a bottom-up bitmap into the buffer, either as a full picture (field 0) or as every second
// row of one twice as high (field 1 or 2).
int ImageBuffer::FromDib(const uint8_t* bits, int width, int rows, const DepthPixelFormat* dibFormat, int rowBytes,
                         int field) {
  if (!bits || !dibFormat || rows <= 0 || field < 0 || field > 2) return 0;
  const int depth = dibFormat->GetBits();
  // 8-bit pixels are stored unchanged with the bitmap's own format; other depths are converted to
  // 32 bits.
  const PixelFormat storage = depth == 8 ? PixelFormat(*dibFormat) : PixelFormat(kRgba32);
  if (Allocate(width, field ? rows * 2 : rows, &storage, 1.0, 0) != 0) return 0;
  // 0 means rows that follow each other without padding.
  if (rowBytes == 0) rowBytes = width * (depth / 8);
  for (int i = 0; i < rows; ++i) {
    const uint8_t* src = bits + static_cast<size_t>(i) * rowBytes;
    // With 240 rows, field 1 fills rows 479, 477 down to 1 and field 2 rows 478, 476 down to 0. A
    // second call of the same size and format keeps the rows of the first.
    const int row = field ? 2 * (rows - i) - field : rows - 1 - i;
    uint8_t* dst = GetRowAddress(row);
    if (depth == 8) {
      std::memcpy(dst, src, static_cast<size_t>(width));
    } else {
      format_.ConvertFromDepth(dst, src, dibFormat, width);
    }
  }
  return 1;
}

// The view keeps a plain pointer, so the source must outlive it. Size and format are copied once
// and do not follow later changes of the source. A null source gives an empty view.
ImageBufferView::ImageBufferView(ImageBuffer* source, const Rect* rect) : source_(source) {
  if (!source) return;
  int size[2];
  source->GetSize(size);
  rect_ = rect ? *rect : Rect{0, 0, size[0], size[1]};
  width_ = static_cast<uint16_t>(std::max(0, rect_.right - rect_.left));
  height_ = static_cast<uint16_t>(std::max(0, rect_.bottom - rect_.top));
  const Rect bounds{0, 0, width_, height_};
  SetBounds(&bounds);
  source->GetPixelFormat(&format_);
  bytesPerPixel_ = static_cast<uint16_t>(format_.BytesPerPixel());
  pixelShift_ = bytesPerPixel_ == 1 ? 0 : 2;
  // Lines step through the source's rows.
  rowSize_ = static_cast<uint32_t>(size[0]) * bytesPerPixel_;
  aux_ = source->GetAuxValue();
  consumerFlags_ = source->GetConsumerFlags();
  fileFormat_ = source->GetFileFormat();
}

uint8_t* ImageBufferView::GetPixelAddress(int x, int y) {
  // The unsigned comparison also rejects negative values, which turn into very large ones.
  if (!source_ || static_cast<unsigned>(x) >= static_cast<unsigned>(width_) ||
      static_cast<unsigned>(y) >= static_cast<unsigned>(height_))
    return nullptr;
  return source_->GetPixelAddress(rect_.left + x, rect_.top + y);
}

// This is the view's top left pixel, not the start of a packed block: its rows lie a source row
// apart.
uint8_t* ImageBufferView::GetData() { return source_ ? source_->GetPixelAddress(rect_.left, rect_.top) : nullptr; }

uint8_t* ImageBufferView::GetRowAddress(int y) {
  if (!source_ || static_cast<unsigned>(y) >= static_cast<unsigned>(height_)) return nullptr;
  // Going through the source's pixel address adds the left offset, and lets a view of a view
  // resolve step by step.
  return source_->GetPixelAddress(rect_.left, rect_.top + y);
}
