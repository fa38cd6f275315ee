// adLoadMovie and adAddMovieFrameToDib: the movie's header and frame list,
// the first frame as plain pixels, later frames as RLE8 changes.
#include <qndul50/memory.h>
#include <qndul50/movie.h>
#include <qndul50/streams.h>

#include "dib/dib_block.h"
#include "movie/fli_chunks.h"

#include <array>
#include <new>
#include <utility>

using namespace qnd::movie;

namespace {

// Owns both results while frames are read. Whatever has not been handed over is released on any
// way out, including an exception.
struct Loaded {
  bxPackedDib first = nullptr;
  LONG* offsets = nullptr;
  ~Loaded() {
    bxFreeDibBlock(first);
    bxDisposPtr(offsets);
  }
};

// An 8-bit picture whose pixel area has room for the first frame's RLE8
// data, which can be larger than its plain pixels.
bxPackedDib NewFramePicture(LONG width, LONG height) {
  using namespace qnd::dib;
  const size_t stride = static_cast<size_t>(StrideOf(width, 8));
  // With a stride of 320 and 200 rows this is 256000 + 1600 + 16 = 257616 bytes. DecodeFrame
  // limits the encoding by the block's known size, so the extra room counts.
  const size_t room = 4 * stride * static_cast<size_t>(height) + 8 * static_cast<size_t>(height) + 16;
  BYTE* block = AllocBlock(kInfoHeader + 256 * 4 + room);
  if (!block) return nullptr;
  Write<DWORD>(block, field::kSize, kInfoHeader);
  Write<LONG>(block, field::kWidth, width);
  Write<LONG>(block, field::kHeight, height);
  Write<WORD>(block, field::kPlanes, 1);
  Write<WORD>(block, field::kBitCount, 8);
  // States the plain pixel size, not the room; decoding the first frame replaces it with the RLE8
  // length.
  Write<DWORD>(block, field::kSizeImage, static_cast<DWORD>(stride * height));
  Write<DWORD>(block, field::kClrUsed, 256);
  return block;
}

// Walks the frames from the stream position; false when a frame is missing
// or cannot be decoded.
bool ReadFrames(LONG stream, const Header& header, bool wantFirst, bool wantOffsets, Loaded& loaded) {
  if (wantOffsets) {
    loaded.offsets = static_cast<LONG*>(bxNewArrayPtrN(sizeof(LONG), header.frames));
    if (!loaded.offsets) return false;
  }
  if (wantFirst) {
    loaded.first = NewFramePicture(header.width, header.height);
    if (!loaded.first) return false;
  }
  // Only frame chunks are counted. DecodeChunk leaves the stream at the chunk's end, so other
  // chunks are stepped over, and a short read ends the walk with failure.
  for (LONG frame = 0; frame < header.frames;) {
    const LONG at = bxGetPos(stream);
    // Later frames get no picture, so just their first sub-chunk is checked for colours.
    const ChunkResult chunk = DecodeChunk(stream, frame == 0 ? loaded.first : nullptr);
    if (chunk.type == 0) return false;
    if (chunk.type != kFrameType) continue;
    // The sign marks a frame with colours: one at position 128 is stored as -128. The file header
    // comes first, so no position is 0 and the sign is never lost.
    if (loaded.offsets) loaded.offsets[frame] = chunk.colors ? -at : at;
    if (frame == 0 && loaded.first) {
      loaded.first = bxConvertDib(loaded.first, 0, BXCONV_EXPAND);
      if (!loaded.first) return false;
    }
    ++frame;
    if (!wantOffsets) break;
  }
  return true;
}

}  // namespace

extern "C" LONG adLoadMovie(LONG stream, bxPackedDib* firstFrame, LONG* frameCount, SIZE* size, LONG* duration,
                            LONG** offsets) {
  const LONG start = bxGetPos(stream);
  if (start < 0) return 0;
  std::array<BYTE, kFileHeader> bytes;
  const LONG got = bxLread(stream, bytes.data(), kFileHeader);
  std::optional<Header> header;
  if (got == static_cast<LONG>(kFileHeader)) header = ParseHeader(bytes);
  LONG result = 0;
  if (header) {
    try {
      Loaded loaded;
      // When neither the picture nor the offsets are wanted, the header alone decides and no frame
      // is read.
      if (!(firstFrame || offsets) || ReadFrames(stream, *header, firstFrame != nullptr, offsets != nullptr, loaded)) {
        // The exchange leaves null behind, so the destructor does not free what the caller now
        // owns. Outputs are set only after success.
        if (firstFrame) *firstFrame = std::exchange(loaded.first, nullptr);
        if (offsets) *offsets = std::exchange(loaded.offsets, nullptr);
        if (frameCount) *frameCount = header->frames;
        if (size) *size = SIZE{header->width, header->height};
        if (duration) *duration = header->frames * header->msPerFrame;
        result = header->magic;
      }
    } catch (const std::bad_alloc&) {
      result = 0;
    }
  }
  // The stream goes back to where it was, whether or not loading succeeded.
  bxSetPos(stream, start, 0);
  return result;
}

extern "C" BOOL adAddMovieFrameToDib(LONG stream, bxPackedDib dib) {
  BITMAPINFOHEADER info{};
  if (!bxDIBAccessPTR(dib, TRUE) || !bxDibInfo(dib, &info) || info.biBitCount != 8) return FALSE;
  try {
    // Without a rectangle the changes replace the pixel area as RLE8 data. Another kind of chunk
    // gives FALSE, though the stream has moved past it.
    return DecodeChunk(stream, dib).type == kFrameType;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}

extern "C" BOOL adApplyMovieFrameToDib(LONG stream, bxPackedDib dib, RECT* changed) {
  BITMAPINFOHEADER info{};
  RECT area{};
  if (changed) *changed = area;
  // Changes are written into plain rows from the bottom up, hence uncompressed pixels and a
  // positive height.
  if (!bxDIBAccessPTR(dib, TRUE) || !bxDibInfo(dib, &info) || info.biBitCount != 8 || info.biCompression != BI_RGB ||
      info.biHeight <= 0)
    return FALSE;
  try {
    // The local rectangle is passed even when the caller wants none, because a null one would make
    // DecodeChunk write RLE8 instead.
    const bool frame = DecodeChunk(stream, dib, &area).type == kFrameType;
    if (changed) *changed = area;
    return frame ? TRUE : FALSE;
  } catch (const std::bad_alloc&) {
    return FALSE;
  }
}
