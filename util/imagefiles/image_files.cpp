// bxGetFileImage and bxSaveFileImage: DIBs and GIF here, every other format
// through the image adapter, with the adapter's pictures made fixed blocks
// and transparent on request.
#include <qndul50/gif.h>
#include <qndul50/halftone.h>
#include <qndul50/imagefiles.h>
#include <qndul50/streams.h>

#include <platform/gdi/drawing_objects.h>

#include "dib/dib_block.h"
#include "imagefiles/adapter.h"
#include "imagefiles/dib_reader.h"

#include <cstdint>
#include <cstring>

namespace {

using qnd::imagefiles::AdapterRead;
using qnd::imagefiles::AdapterWrite;
using qnd::imagefiles::ReadDib;

// A range test, so it depends on the order of the format constants: every value between these two
// counts as a vector format.
bool VectorFormat(DWORD format) { return format >= BXIMG_CGM && format <= BXIMG_METAFILE; }

// Vector formats are not loaded here: only their count and a blank header.
LONG VectorRequest(bxImageRequest* request) {
  if (request->flags & BXIR_PICTURE) return BXIR_UNSUPPORTED;
  if ((request->flags & BXIR_FRAME) && request->frame != 0) return BXIR_UNSUPPORTED;
  if (request->flags & BXIR_INFO) request->info = BITMAPINFOHEADER{};
  if (request->flags & BXIR_COUNT) request->frame = 1;
  return BXIR_OK;
}

// The adapter may hand back a moveable block's handle: its contents move
// into a fixed block.
bool MakeFixed(bxImageRequest* request) {
  // A known block size means the picture is a fixed block already. A null picture passes as well.
  if (!request->dib || qnd::dib::KnownBlockSize(request->dib) != 0) return true;
  const uintptr_t value = reinterpret_cast<uintptr_t>(request->dib);
  // Handles fit in 32 bits, so a larger value cannot be one and must not be cut down to look like
  // one.
  if (value > 0xFFFFFFFFu) return false;
  const HGLOBAL handle = static_cast<HGLOBAL>(value);
  const SIZE_T size = GlobalSize(handle);
  const void* data = size ? GlobalLock(handle) : nullptr;
  if (!data) return false;
  BYTE* fixed = qnd::dib::AllocBlock(size, false);
  if (fixed) std::memcpy(fixed, data, size);
  // The handle is freed even when the fixed block could not be allocated; the request then holds
  // null instead of a stale handle.
  GlobalUnlock(handle);
  GlobalFree(handle);
  request->dib = fixed;
  return fixed != nullptr;
}

// Index 0 transparent by the system's convention, from the adapter's
// transparent index or colour.
void MakeTransparent(bxImageRequest* request) {
  // The colour counts only when its flag is set and no index is given; an index of 0 or more wins.
  // Index 5 gives the key BXKEY_INDEX + 5.
  const bool by_color = (request->flags & BXIR_COLOR) && request->transparentIndex < 0;
  const DWORD key = by_color ? (request->color & 0x00FFFFFF)
                             : BXKEY_INDEX + (static_cast<DWORD>(request->transparentIndex) & 0xFFFF);
  bxPackedDib dib = request->dib;
  HBITMAP mask = 0;
  RECT bounds;
  // The picture is passed by address and may be replaced, so the local pointer is carried on and
  // stored in the request at the end.
  if (bxMaskFromDIB(&dib, key, BXMFD_BLACKEN, &mask, &bounds) && mask) {
    if (bxPackedDib eight = bxConvertDib(dib, 0, BXCONV_TO8)) {
      dib = eight;
      dib8MakeTransparent(dib, mask, 0);
    }
    DeleteObject(mask);
  }
  request->dib = dib;
  // The sign of the index must be tested before the next line overwrites it with 0. A picture
  // matched by colour is from here on described by its index alone.
  if (request->transparentIndex < 0) request->flags &= ~BXIR_COLOR;
  request->transparentIndex = 0;
}

// Asks the adapter first and falls back on the GIF reader when the adapter reports
// BXIR_UNSUPPORTED, which includes a missing library. Each try starts at the same position, so the
// stream is set back before both.
LONG FromAdapter(LONG stream, LONG start, bxImageRequest* request) {
  bxSetPos(stream, start, 0);
  const LONG result = AdapterRead(stream, request);
  if (result == BXIR_UNSUPPORTED) {
    bxSetPos(stream, start, 0);
    return bxGetFileImage_GIF(stream, request);
  }
  // Only a delivered picture needs the steps below; errors and requests without a picture return
  // as the adapter left them.
  if (result != BXIR_OK || !(request->flags & BXIR_PICTURE) || !request->dib) return result;
  if (!MakeFixed(request)) return BXIR_NOMEMORY;
  if (request->flags & BXIR_TRANSPARENT) MakeTransparent(request);
  if (!request->dib) return BXIR_NOMEMORY;
  // Comes last because making the picture transparent can turn it into an 8-bit one, so an earlier
  // header would no longer match.
  if (request->flags & BXIR_INFO) bxDibInfo(request->dib, &request->info);
  return BXIR_OK;
}

}  // namespace

// A stated format goes straight to its reader. Otherwise the DIB readers come first, then the
// adapter, and GIF last through FromAdapter.
extern "C" LONG bxGetFileImage(LONG stream, bxImageRequest* request) {
  if (!request) return BXIR_FAILED;
  const LONG start = bxGetPos(stream);
  if (start < 0) return BXIR_BADPICTURE;
  if (request->flags & BXIR_HASFORMAT) {
    if (request->format == BXIMG_GIF) return bxGetFileImage_GIF(stream, request);
    if (VectorFormat(request->format)) return VectorRequest(request);
    if (request->format == BXIMG_BMP) {
      const LONG result = ReadDib(stream, *request, true);
      if (result != BXIR_OK) bxSetPos(stream, start, 0);
      return result;
    }
    return FromAdapter(stream, start, request);
  }
  if (ReadDib(stream, *request, true) == BXIR_OK) return BXIR_OK;
  // ReadDib leaves the stream where it failed, so the next attempt needs the start again.
  bxSetPos(stream, start, 0);
  if (ReadDib(stream, *request, false) == BXIR_OK) return BXIR_OK;
  return FromAdapter(stream, start, request);
}

extern "C" LONG bxSaveFileImage(LONG stream, bxImageRequest* request) {
  if (!request || !request->dib) return BXIR_FAILED;
  const LONG start = bxGetPos(stream);
  if (start < 0) return BXIR_BADPICTURE;
  LONG result;
  // bxWriteDIB tells only success or failure, so every failure is reported as BXIR_NOMEMORY.
  if (request->format == BXIMG_BMP) result = bxWriteDIB(stream, request->dib) ? BXIR_OK : BXIR_NOMEMORY;
  else if (request->format == BXIMG_GIF) result = bxSaveFileImage_GIF(stream, request);
  else result = AdapterWrite(stream, request);
  if (result != BXIR_OK) return result;
  // Moves to the end of the stream. A writer that reports success while the stream ends no further
  // than the start position still counts as failed.
  const LONG end = bxSetPos(stream, 0, 2);
  return end > start ? BXIR_OK : BXIR_FAILED;
}
