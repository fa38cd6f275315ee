// The poster of an animation file, read without loading it: an FLI/FLC's
// first frame, a movie's stored poster, or an actor file's first cel.
#include "animplayer/kp_poster.h"

#include "animplayer/kp_reader.h"

#include <qndul50/compress.h>
#include <qndul50/imagefiles.h>
#include <qndul50/movie.h>
#include <qndul50/streams.h>

#include <cstring>

namespace kp {
namespace {

bxPackedDib DibFromBytes(std::vector<uint8_t>& bytes) {
  if (bytes.empty()) return nullptr;
  LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return nullptr;
  bool fileHeader = bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M';
  bxPackedDib dib = bxReadDIBEx(h, fileHeader ? FALSE : TRUE);
  bxClose(h, nullptr);
  return dib;
}

// Monochrome rows, top first and padded to 16 bits, as a 4-bit DIB: set
// bits white, clear bits black.
bxPackedDib DibFromMonochrome(const std::vector<uint8_t>& bits, const Point16& size) {
  if (size.x <= 0 || size.y <= 0 || size.x > 32767 || size.y > 32767) return nullptr;
  const int64_t stride = (size.x + 15) / 16 * 2;
  if (static_cast<int64_t>(bits.size()) < stride * size.y) return nullptr;
  bxPackedDib dib = bxCreateDib(4, size.x, size.y);
  if (!dib) return nullptr;
  auto* colours = static_cast<RGBQUAD*>(bxDibPalettePtr(dib));
  colours[0] = {0, 0, 0, 0};
  colours[1] = {255, 255, 255, 0};
  for (LONG row = 0; row < size.y; ++row) {
    BYTE* out = bxDibXY(dib, 0, size.y - 1 - row);
    const uint8_t* in = bits.data() + row * stride;
    for (LONG x = 0; x < size.x; ++x) {
      BYTE index = (in[x / 8] >> (7 - x % 8)) & 1;
      out[x / 2] = static_cast<BYTE>(x % 2 ? (out[x / 2] & 0xF0) | index : (out[x / 2] & 0x0F) | (index << 4));
    }
  }
  return dib;
}

}  // namespace

bxPackedDib Reader::moviePoster(LONG position, LONG end) {
  while (position < end) {
    LONG chunkEnd = end;
    LONG number = chunkHeader(position, end, chunkEnd);
    if (number < 0) return nullptr;
    if (number == kPREF) {
      // The walk ends at the preferences, with or without a poster.
      FieldTable table{{Id("pi"), FLT_tz}};
      FieldValue v;
      std::vector<uint8_t> bytes;
      if (field(position, chunkEnd, table, v) <= 0 || !data(position, v.length(), bytes, true, true)) return nullptr;
      return DibFromBytes(bytes);
    }
    if (!skipTo(position, chunkEnd)) return nullptr;
  }
  return nullptr;
}

bxPackedDib Reader::actorPoster(LONG position, LONG end, DWORD& colour) {
  FieldTable table{{Id("ex"), FLT_pt}, {Id("bs"), FLT_dw}, {Id("bi"), FLT_tz}, {Id("im"), FLT_tz}, {Id("rb"), FLT_dw}};
  FieldValue v;
  Point16 size;
  bxPackedDib picture = nullptr;
  LONG code;
  while ((code = field(position, end, table, v)) > 0) {
    switch (code) {
      case Id("ex"): size = v.point(); break;
      case Id("rb"): colour = 0x02000000 | (static_cast<DWORD>(v.word(0)) & 0xFFFFFF); break;
      case Id("bi"):
      case Id("im"): {
        std::vector<uint8_t> bytes;
        if (!data(position, v.length(), bytes, !picture, true)) {
          bxFreeDibBlock(picture);
          return nullptr;
        }
        // The first picture found is the poster.
        if (!picture) picture = code == Id("im") ? DibFromBytes(bytes) : DibFromMonochrome(bytes, size);
        break;
      }
    }
  }
  return picture;
}

bxPackedDib Poster(LONG stream, DWORD& colour) {
  colour = 0xFFFFFF;
  LONG start = bxGetPos(stream);
  LONG limit = bxGetSize(stream);
  if (start < 0 || limit < start || bxSetPos(stream, start, 0) != start) return nullptr;
  bxPackedDib first = nullptr;
  LONG magic = adLoadMovie(stream, &first, nullptr, nullptr, nullptr, nullptr);
  if (magic == AD_FLI_MAGIC || magic == AD_FLC_MAGIC) return first;
  bxFreeDibBlock(first);
  File scratch;
  Reader reader(stream, start, limit, ReadOptions{}, scratch);
  LONG position = start, end = limit;
  bxPackedDib poster = nullptr;
  LONG number = reader.chunkHeader(position, limit, end);
  if (number == kBXKT) poster = reader.moviePoster(position, end);
  if (number == kACTR) poster = reader.actorPoster(position, end, colour);
  bxFileCompressed(stream, BX_COMPRESS_NONE);
  return poster;
}

}  // namespace kp

extern "C" bxPackedDib kpPoster(LONG stream, DWORD* colour) {
  DWORD ignored;
  return kp::Poster(stream, colour ? *colour : ignored);
}
