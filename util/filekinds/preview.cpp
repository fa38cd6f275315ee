/*
 * Turns the body of a picture record into a DIB, shrinks it to a rectangle and hands it over as
 * global memory. ReadPictureRecord gathers the whole body first, by one plain read or by unpacking
 * implode blocks, and opens those bytes as a memory stream for the general picture reader. An
 * OwnedDib holds the picture until HandOver, so early returns free it.
 */
#include "preview.h"

#include <platform/core.h>
#include <qndul50/compress.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>
#include <qndul50/tagged.h>
#include <qndul50/warp.h>

#include <cstdint>
#include <vector>

namespace qndul::filekinds {

namespace {

// No preview of a presentation comes near this; larger claims are damage.
constexpr LONG kMaxBody = 64 * 1024 * 1024;
constexpr LONG kBlockHeader = 8;

// The last byte is widened before the shift, which as an int could reach the sign bit.
DWORD Load32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<DWORD>(p[3]) << 24); }

bool ReadPlain(LONG stream, LONG position, LONG end, std::vector<BYTE>& body) {
  // The size is checked before the buffer grows, so a damaged length cannot demand a huge
  // allocation.
  if (end - position > kMaxBody || bxSetPos(stream, position, 0) != position) return false;
  body.resize(static_cast<size_t>(end - position));
  return flReadStuff(stream, &position, end, body.data(), static_cast<LONG>(body.size())) != FALSE;
}

// Implode blocks, each an 8-byte header {packed size, plain size} and its
// packed bytes, up to the record's end.
bool ReadPacked(LONG stream, LONG position, LONG end, std::vector<BYTE>& body) {
  while (position < end) {
    BYTE header[kBlockHeader];
    if (end - position < kBlockHeader || bxSetPos(stream, position, 0) != position ||
        bxLread(stream, header, kBlockHeader) != kBlockHeader)
      return false;
    const DWORD packedSize = Load32(header), plainSize = Load32(header + 4);
    // With 40 bytes left in the record, at most 32 may be packed data. The plain sizes of all
    // blocks together stay within kMaxBody.
    if (packedSize > static_cast<DWORD>(end - position - kBlockHeader) || plainSize == 0 ||
        plainSize > static_cast<DWORD>(kMaxBody) - body.size())
      return false;
    const size_t at = body.size();
    body.resize(at + plainSize);
    // Back to the block's start, because the read in implode mode takes the 8-byte header itself.
    bxSetPos(stream, position, 0);
    bxFileCompressed(stream, BX_COMPRESS_IMPLODE);
    const LONG got = bxHread(stream, body.data() + at, static_cast<LONG>(plainSize));
    bxFileCompressed(stream, BX_COMPRESS_NONE);
    if (got != static_cast<LONG>(plainSize)) return false;
    // The next block is found by the stored size, not by where the unpacking stopped.
    position += kBlockHeader + static_cast<LONG>(packedSize);
  }
  return !body.empty();
}

}  // namespace

OwnedDib ReadPictureRecord(LONG stream, LONG position, LONG end, bool packed) {
  std::vector<BYTE> body;
  if (position < 0 || end <= position) return nullptr;
  if (!(packed ? ReadPacked(stream, position, end, body) : ReadPlain(stream, position, end, body))) return nullptr;
  const LONG memory = bxOpenMemFileEx(body.data(), BXF_MEMPTR, static_cast<LONG>(body.size()));
  if (memory == -1) return nullptr;
  bxImageRequest request{};
  request.flags = BXIR_PICTURE;
  const LONG result = bxGetFileImage(memory, &request);
  bxClose(memory, nullptr);
  OwnedDib picture(request.dib);
  if (result != BXIR_OK) return nullptr;
  return picture;
}

bool FitPicture(OwnedDib& picture, const RECT& target) {
  BITMAPINFOHEADER info{};
  if (!picture || !bxDibInfo(picture.get(), &info)) return false;
  // A negative height marks a top-down DIB.
  const LONG width = info.biWidth, height = info.biHeight < 0 ? -info.biHeight : info.biHeight;
  const LONG boxWidth = target.right - target.left, boxHeight = target.bottom - target.top;
  // Smaller pictures are left alone, never enlarged.
  if (width <= boxWidth && height <= boxHeight) return true;
  if (boxWidth <= 0 || boxHeight <= 0 || width <= 0 || height <= 0) return false;
  // The side that overflows most decides the scale.
  LONG fitWidth = boxWidth, fitHeight = boxHeight;
  // Compares the proportions without division: 40 by 20 into 10 by 10 gives 400 > 200, so the
  // width fills the box and the height becomes 20 * 10 / 40 = 5.
  if (int64_t{width} * boxHeight > int64_t{height} * boxWidth)
    fitHeight = MulDiv(height, boxWidth, width);
  else
    fitWidth = MulDiv(width, boxHeight, height);
  bxWarpParams params{};
  params.picture = picture.get();
  params.flags = BXWARP_IN_PICTURE | BXWARP_OUT_PICTURE;
  params.mode = BXWARP_SIZE;
  // A very flat picture may round to 0; one pixel is kept.
  params.parameters[0] = fitWidth > 0 ? fitWidth : 1;
  params.parameters[1] = fitHeight > 0 ? fitHeight : 1;
  if (!warpImageWithMask(&params)) return false;
  picture.reset(params.picture);
  return true;
}

HGLOBAL HandOver(OwnedDib picture) { return picture ? GlobalHandle(picture.release()) : 0; }

}  // namespace qndul::filekinds
