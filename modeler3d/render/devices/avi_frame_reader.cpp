/*
 * Reads AVI movies through the Video for Windows library, as facts about a movie or as single
 * decoded frames. ReadAviMovieInfo opens the file, reports on it and closes it again. OpenAviMovie
 * settles the DIB form that the decoder will be asked for and keeps it in the movie record.
 * ReadAviFrame reopens the video stream by path on each call, decodes one frame into that form and
 * lets StoreFrame copy it into the image. The library stays initialised from a successful
 * OpenAviMovie until CloseAviMovie, so frames are read between the two.
 */
#include "render/devices/avi_frame_reader.h"

#include <platform/files.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "geometry/scalar_math.h"
#include "images/image_buffer.h"
#include "images/palette.h"
#include "images/pixel_format.h"

namespace {

constexpr int kFramesWithoutVideo = 15;

// Assembles a little-endian 32-bit value byte by byte, so the address needs no alignment: 28 01 00
// 00 in hex gives 0x128, which is 296. The casts come before the shifts because a byte of 128 or
// more shifted left by 24 would not fit a signed int.
uint32_t Le(const uint8_t* b) {
  return b[0] | static_cast<uint32_t>(b[1]) << 8 | static_cast<uint32_t>(b[2]) << 16 |
         static_cast<uint32_t>(b[3]) << 24;
}

// Bytes of one row, in 64 bits as the width comes from the file; a movie
// whose frames do not fit 31 bits does not open, so rows of open ones fit a LONG.
int64_t RowLength(int bits, LONG width) { return (int64_t{std::max<LONG>(width, 0)} * (bits / 8) + 3) & ~int64_t{3}; }

// The video stream's format (header and colours); empty without one.
std::vector<uint8_t> ReadFormat(PAVISTREAM stream) {
  // The first call, without a buffer, only asks for the size. Formats under 40 bytes are refused,
  // which is what lets Fields read its fixed offsets without checks of its own. The size is tested
  // again after the second call because that call writes it anew.
  LONG size = 0;
  if (AVIStreamReadFormat(stream, 0, nullptr, &size) != AVIERR_OK || size < 40) return {};
  std::vector<uint8_t> format(static_cast<size_t>(size));
  if (AVIStreamReadFormat(stream, 0, format.data(), &size) != AVIERR_OK || size < 40) return {};
  format.resize(static_cast<size_t>(size));
  return format;
}

struct FormatFields {
  uint32_t headerSize;
  LONG width;
  int bits;
  uint32_t colours;
};

// Reads the header at its BITMAPINFOHEADER offsets: size at 0, width at 4, bit count at 14 and
// colours used at 32. The block must hold at least 36 bytes.
FormatFields Fields(const std::vector<uint8_t>& f) {
  return {Le(f.data()), static_cast<LONG>(Le(f.data() + 4)), f[14] | f[15] << 8, Le(f.data() + 32)};
}

// The palette of an 8-bit format's colours (0 meaning all 256), as many as
// the format block holds.
PaletteRef FormatPalette(const std::vector<uint8_t>& f) {
  const FormatFields fields = Fields(f);
  uint32_t n = fields.colours ? fields.colours : Palette::kEntries;
  // The colours start after the header, at the size the header itself states. A 104-byte block
  // with a 40-byte header has room for (104 - 40) / 4 = 16 colours, so a stated count of 256 is
  // cut to 16. A header size beyond the block gives no room and no colours, rather than a wrapped
  // subtraction.
  const size_t room = f.size() > fields.headerSize ? (f.size() - fields.headerSize) / 4 : 0;
  n = static_cast<uint32_t>(std::min<size_t>({n, room, Palette::kEntries}));
  PaletteEntry entries[Palette::kEntries] = {};
  for (uint32_t i = 0; i < n; ++i) {
    const uint8_t* c = f.data() + fields.headerSize + 4 * i;
    entries[i] = PaletteEntry{c[0], c[1], c[2], 0};
  }
  PaletteRef palette = PaletteRef::Make(0);
  palette->SetEntries(static_cast<int>(n), entries);
  return palette;
}

// Copies the decoded frame (a packed DIB of the wanted form) into the image
// at the file's size; false when the frame is not of that form or smaller.
bool StoreFrame(const AviMovieInfo& movie, const uint8_t* dib, ImageBuffer* image) {
  const LONG width = static_cast<LONG>(Le(dib + 4));
  const LONG rows = std::abs(static_cast<LONG>(Le(dib + 8)));
  const int bits = dib[14] | dib[15] << 8;
  const LONG fileHeight = static_cast<LONG>(movie.fileInfo.dwHeight);
  // The decoder may hand back another form than the one asked for, so depth and width must match
  // exactly. More rows than the file's height are accepted, since only fileHeight rows are passed
  // on; fewer would mean reading past the pixels.
  if (bits != movie.wanted.biBitCount || width != movie.wanted.biWidth || fileHeight <= 0 || rows < fileHeight)
    return false;
  // The pixels follow the header and the colour table: a 40-byte header with 256 colours puts them
  // at 40 + 4 * 256 = 1064.
  const uint8_t* pixels = dib + Le(dib) + 4 * Le(dib + 32);
  if (bits == 8) {
    // An 8-bit frame is passed on with the image's own palette, not with the colour table in the
    // DIB.
    PixelFormat own;
    image->GetPixelFormat(&own);
    const DepthPixelFormat format(8, own.GetPalette());
    return image->FromDib(pixels, width, fileHeight, &format, static_cast<LONG>(RowLength(bits, width)), 0) != 0;
  }
  const DepthPixelFormat format(bits);
  return image->FromDib(pixels, width, fileHeight, &format, static_cast<LONG>(RowLength(bits, width)), 0) != 0;
}

}  // namespace

// Each way out after AVIFileInit calls AVIFileExit, and releases the file first if it was opened.
// On a false result some outputs may already be written: a video stream without a usable format
// fails after the size and the rate are set.
bool ReadAviMovieInfo(const char* path, int size[2], int* frameCount, int* framesPerSecond, PixelFormat* format) {
  if (!path || !size || !frameCount || !framesPerSecond || !format) return false;
  AVIFileInit();
  PAVIFILE file = 0;
  if (AVIFileOpen(&file, path, OF_SHARE_DENY_NONE, nullptr) != AVIERR_OK) {
    AVIFileExit();
    return false;
  }
  AVIFILEINFOA info{};
  // A rate without a scale gives no frames per second.
  if (AVIFileInfo(file, &info, sizeof info) != AVIERR_OK || info.dwScale == 0) {
    AVIFileRelease(file);
    AVIFileExit();
    return false;
  }
  size[0] = static_cast<int>(info.dwWidth);
  size[1] = static_cast<int>(info.dwHeight);
  *framesPerSecond = static_cast<int>(info.dwRate / info.dwScale);
  PAVISTREAM stream = 0;
  bool ok = true;
  if (AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) != AVIERR_OK) {
    *format = PixelFormat(pixel_code::kRgba32);
    *frameCount = kFramesWithoutVideo;
  } else {
    const std::vector<uint8_t> f = ReadFormat(stream);
    ok = !f.empty();
    if (ok) {
      *frameCount = AVIStreamLength(stream);
      const FormatFields fields = Fields(f);
      // The stream's own width takes precedence over the one in the file header; the height stays
      // the file header's.
      if (fields.width > 0) size[0] = static_cast<int>(fields.width);
      if (fields.bits == 8) {
        const PaletteRef palette = FormatPalette(f);
        *format = PixelFormat(pixel_code::kIndexed8, palette.get());
      } else {
        *format = PixelFormat(pixel_code::kRgba32);
      }
    }
    AVIStreamRelease(stream);
  }
  AVIFileRelease(file);
  AVIFileExit();
  return ok;
}

std::unique_ptr<AviMovieInfo> OpenAviMovie(const char* path) {
  // The name may have at most 255 characters, which leaves room for the terminator that strcpy
  // writes.
  if (!path || std::strlen(path) >= sizeof AviMovieInfo::path) return nullptr;
  AVIFileInit();
  auto movie = std::make_unique<AviMovieInfo>();
  std::memset(movie.get(), 0, sizeof *movie);
  std::strcpy(movie->path, path);
  PAVIFILE file = 0;
  if (AVIFileOpen(&file, path, OF_SHARE_DENY_NONE, nullptr) != AVIERR_OK) {
    AVIFileExit();
    return nullptr;
  }
  if (AVIFileInfo(file, &movie->fileInfo, sizeof movie->fileInfo) != AVIERR_OK) {
    AVIFileRelease(file);
    AVIFileExit();
    return nullptr;
  }
  // This header is the request later given to the decoder. It starts as 24 bits at the file
  // header's size, and stays so when there is no readable video format. The cleared record leaves
  // biCompression at 0, which is BI_RGB, uncompressed.
  BITMAPINFOHEADER& bi = movie->wanted;
  bi.biSize = sizeof bi;
  bi.biWidth = static_cast<LONG>(movie->fileInfo.dwWidth);
  bi.biHeight = static_cast<LONG>(movie->fileInfo.dwHeight);
  bi.biPlanes = 1;
  bi.biBitCount = 24;
  PAVISTREAM stream = 0;
  if (AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) == AVIERR_OK) {
    const std::vector<uint8_t> f = ReadFormat(stream);
    if (!f.empty()) {
      const FormatFields fields = Fields(f);
      if (fields.width > 0) bi.biWidth = fields.width;
      if (fields.bits == 8) {
        bi.biBitCount = 8;
        bi.biClrUsed = fields.colours;
      }
    }
    AVIStreamRelease(stream);
  }
  // A row beyond 31 bits already makes too large a frame (and its product
  // with a 32-bit height would not fit 64 bits).
  const int64_t rowBytes = RowLength(bi.biBitCount, bi.biWidth);
  const int64_t frameBytes = rowBytes > 0x7FFFFFFF ? rowBytes : rowBytes * movie->fileInfo.dwHeight;
  AVIFileRelease(file);
  // An oversized movie leaves the library here, as the caller gets no record to pass to
  // CloseAviMovie. On success AVIFileExit is left to that function.
  if (frameBytes > 0x7FFFFFFF) {
    AVIFileExit();
    return nullptr;
  }
  bi.biSizeImage = static_cast<DWORD>(frameBytes);
  return movie;
}

bool ReadAviFrame(const AviMovieInfo* movie, int frame, ImageBuffer* image) {
  if (!movie || !image) return false;
  PAVISTREAM stream = 0;
  if (AVIStreamOpenFromFile(&stream, movie->path, streamtypeVIDEO, 0, OF_SHARE_DENY_NONE, nullptr) != AVIERR_OK) {
    DebugTrace("Unable to open the AVI video stream.\n");
    return false;
  }
  const LONG last = AVIStreamLength(stream) - 1;
  // The upper limit is applied first, then zero: in a movie of 100 frames, 200 becomes 99 and -3
  // becomes 0. An empty stream has last = -1, and this order still gives 0.
  const LONG position = std::max<LONG>(std::min<LONG>(frame, last), 0);
  bool ok = false;
  if (const PGETFRAME frames = AVIStreamGetFrameOpen(stream, &movie->wanted)) {
    // The DIB belongs to the frame decoder, so StoreFrame has to copy it before
    // AVIStreamGetFrameClose.
    if (const auto* dib = static_cast<const uint8_t*>(AVIStreamGetFrame(frames, position)))
      ok = StoreFrame(*movie, dib, image);
    AVIStreamGetFrameClose(frames);
  }
  AVIStreamRelease(stream);
  return ok;
}

// Balances the AVIFileInit of one successful OpenAviMovie, so it is called once for each movie
// opened.
void CloseAviMovie(std::unique_ptr<AviMovieInfo> movie) {
  movie.reset();
  AVIFileExit();
}
