// bxGetFileImage_GIF: the counting pass fills the request's count, format
// and frame checks; the decoding pass makes the wanted frame's picture.
#include <qndul50/gif.h>
#include <qndul50/halftone.h>
#include <qndul50/streams.h>

#include "dib/dib_block.h"
#include "gif/gif_error.h"
#include "gif/gif_read.h"
#include "gif/picture_dib.h"
#include "gif/stream_io.h"

#include <cstring>
#include <new>

using namespace qnd::gif;

namespace {

// Answers an image request in two passes over one stream. Load counts the images first, which
// settles the frame checks, then returns to the start and decodes when a picture or its header is
// wanted. Codec codes come back by return value or as a thrown Failure, and the entry point turns
// both, and a failed allocation, into result codes.
int Load(LONG stream, LONG start, bxImageRequest* request) {
  int count = 0;
  if (const int code = CountImages(stream, count); code != kOk) return code;
  if (count == 0) return kFrameRange;
  int wanted = 0;
  if (request->flags & BXIR_COUNT) {
    // Asking for the count takes precedence over choosing a frame: wanted stays 0, so a picture
    // requested along with it is the first image.
    request->frame = static_cast<DWORD>(count);
  } else if (request->flags & BXIR_FRAME) {
    if (request->frame >= static_cast<DWORD>(count)) return kFrameRange;
    wanted = static_cast<int>(request->frame);
  }
  if (request->flags & BXIR_FORMAT) request->format = BXIMG_GIF;
  if (request->flags & BXIR_CLEARBYTE) request->cleared = 0;
  if (!(request->flags & (BXIR_PICTURE | BXIR_INFO))) return kOk;

  // Counting moved the stream, and the decoder expects the signature first.
  if (bxSetPos(stream, start, 0) != start) return kBadPosition;
  Picture picture;
  if (const int code = ReadImage(stream, wanted, picture); code != kOk) return code;
  // The reader limits the pixel product, which a long thin picture can pass, so the sides are
  // checked separately.
  if (picture.width > qnd::dib::kMaxSide || picture.height > qnd::dib::kMaxSide) return kBadData;
  int transparent_index = -1;
  bxPackedDib dib = PictureToDib(picture, transparent_index);
  if (!dib) return kNoMemory;
  BITMAPINFOHEADER header;
  bxDibInfo(dib, &header);
  if (header.biBitCount == 8) {
    dib8SortPalette(dib, picture.transparent ? DIB8_TRANSPARENT : 0, transparent_index);
    if (picture.transparent) qnd::dib::Write<DWORD>(dib, qnd::dib::field::kClrImportant, 1);
  }
  // The flag answers whether the picture has a transparent index, whether
  // or not the caller asked: a caller that asked takes it as the answer.
  if (picture.transparent) {
    request->flags |= BXIR_TRANSPARENT;
    request->transparentIndex = 0;
  } else {
    request->flags &= ~BXIR_TRANSPARENT;
  }
  request->flags |= BXIR_POSITION | BXIR_DELAY;
  request->x = picture.x;
  request->y = picture.y;
  // Hundredths of a second become milliseconds: 7 is reported as 70.
  request->delay = picture.delay * 10u;
  if (request->flags & BXIR_INFO) std::memcpy(&request->info, dib, sizeof request->info);
  // The caller takes over the block here; a header-only request has its copy already.
  if (request->flags & BXIR_PICTURE) request->dib = dib;
  else bxFreeDibBlock(dib);
  return kOk;
}

}  // namespace

extern "C" LONG bxGetFileImage_GIF(LONG stream, bxImageRequest* request) {
  if (!request) return BXIR_FAILED;
  PositionKeeper keeper(stream);
  if (!keeper.valid()) return BXIR_BADPICTURE;
  try {
    return ResultOf(Load(stream, bxGetPos(stream), request));
  } catch (const Failure& failure) {
    return ResultOf(failure.code);
  } catch (const std::bad_alloc&) {
    return ResultOf(kNoMemory);
  }
}
