// Pixel rows to and from packed DIBs for the adapter's codecs.
#include "pixels.h"

#include <platform/gdi/drawing_objects.h>

#include <cstring>

namespace picapi {

bxPackedDib FromRows(LONG width, LONG height, int channels, const std::vector<BYTE>& rows, bool& transparent) {
  transparent = false;
  bxPackedDib dib = bxCreateDib(24, width, height);
  if (!dib) return nullptr;
  // The product is taken in size_t, as are the row offsets below.
  const size_t pixels = static_cast<size_t>(width) * height;
  // One pixel with alpha below 128 is enough to mark the whole picture, and the scan stops there.
  // Three-channel rows have no fourth byte and skip it.
  if (channels == 4)
    for (size_t i = 0; i < pixels && !transparent; ++i) transparent = rows[i * 4 + 3] < 128;
  for (LONG y = 0; y < height; ++y) {
    const BYTE* source = rows.data() + static_cast<size_t>(y) * width * channels;
    // bxDibXY counts rows from the bottom, so the top source row, y = 0, lands on DIB row height -
    // 1.
    BYTE* target = bxDibXY(dib, 0, height - 1 - y);
    for (LONG x = 0; x < width; ++x, source += channels, target += 3) {
      BYTE r = source[0], g = source[1], b = source[2];
      // Black is the key colour Deliver reports, so opaque black has to move off it: (0, 0, 0)
      // with alpha 255 is stored as blue 8. A picture without transparent pixels keeps its blacks.
      if (transparent) {
        if (source[3] < 128) r = g = b = 0;
        else if ((r | g | b) == 0) b = 8;
      }
      target[0] = b;
      target[1] = g;
      target[2] = r;
    }
  }
  return dib;
}

std::optional<std::vector<BYTE>> RgbRows(bxPackedDib dib, LONG& width, LONG& height) {
  if (!bxDIBAccessPTR(dib, FALSE)) return std::nullopt;
  // The source belongs to the caller and must survive the conversion. The result may be the same
  // block, hence the comparison before it is freed below.
  bxPackedDib deep = bxConvertDib(dib, 0, BXCONV_TO24 | BXCONV_EXPAND | BXCONV_KEEPSOURCE);
  if (!deep) return std::nullopt;
  BITMAPINFOHEADER info{};
  bxDibInfo(deep, &info);
  width = info.biWidth;
  height = info.biHeight;
  std::vector<BYTE> rows(static_cast<size_t>(width) * height * 3);
  for (LONG y = 0; y < height; ++y) {
    const BYTE* source = bxDibXY(deep, 0, height - 1 - y);
    BYTE* target = rows.data() + static_cast<size_t>(y) * width * 3;
    for (LONG x = 0; x < width; ++x) {
      target[x * 3] = source[x * 3 + 2];
      target[x * 3 + 1] = source[x * 3 + 1];
      target[x * 3 + 2] = source[x * 3];
    }
  }
  if (deep != dib) bxFreeDibBlock(deep);
  return rows;
}

LONG CheckFrame(const bxImageRequest& request, DWORD frames) {
  // BXIR_COUNT turns frame into an output, so its incoming value is checked only without that
  // flag. With one frame, index 0 passes and 1 fails.
  if ((request.flags & BXIR_FRAME) && !(request.flags & BXIR_COUNT) && request.frame >= frames)
    return BXIR_UNSUPPORTED;
  return BXIR_OK;
}

LONG Deliver(bxImageRequest& request, bxPackedDib dib, DWORD format, DWORD frames, LONG transparentIndex,
             bool transparentByColor) {
  // A null picture is an error only if its pixels or header were wanted, which lets the codecs
  // pass on a failed allocation unchecked.
  if (!dib && (request.flags & (BXIR_PICTURE | BXIR_INFO))) return BXIR_NOMEMORY;
  if (request.flags & BXIR_FORMAT) request.format = format;
  if (request.flags & BXIR_COUNT) request.frame = frames;
  if (request.flags & BXIR_CLEARBYTE) request.cleared = 0;
  if (request.flags & BXIR_INFO) bxDibInfo(dib, &request.info);
  if (transparentByColor) {
    request.flags |= BXIR_TRANSPARENT | BXIR_COLOR;
    request.transparentIndex = -1;
    request.color = 0;
  } else if (transparentIndex >= 0) {
    request.flags |= BXIR_TRANSPARENT;
    request.transparentIndex = transparentIndex;
  }
  // Ownership ends here either way: the caller gets the picture, or it is freed when only its
  // header was wanted.
  if (request.flags & BXIR_PICTURE) request.dib = dib;
  else bxFreeDibBlock(dib);
  return BXIR_OK;
}

}  // namespace picapi
