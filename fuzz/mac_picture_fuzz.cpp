// The Macintosh picture data readers over arbitrary bytes: pixel map records
// with their rows built into DIBs, colour table blocks and regions read as
// masks. The first byte chooses the reader and, for rows, the pixel size.
#include <platform/gdi.h>
#include <platform/memory.h>
#include <qndul50/dib.h>
#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dialog_owner.h"
#include "errors/error_state.h"
#include "errors/message_box.h"
#include "spfileio/file_state.h"
#include "spfileio/spfileio.h"
#include "spmacfl/spmacfl.h"
#include "transdib/transdib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // A damaged object asks whether to skip it; the owner answers at once.
  engSetCurrentWindow(fuzz_dialogs::Owner());
  const unsigned control = data[0];
  std::vector<uint8_t> bytes(data + 1, data + size);
  const LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  {
    spFileSession session(spFileSession::Kind::Load, h);
    engSetError(0, 0);
    switch (control % 4) {
      case 0: {
        // A pixel map record, then a counted bit array of its rows.
        spPixMapRecord header{};
        if (spReadPixMap(&header) != 0) break;
        HGLOBAL bits = 0;
        LONG length = 0;
        if (spReadGlobalBlock(h, &bits, &length) != 0 || bits == 0) break;
        HPALETTE palette = 0;
        spReadPalette(&palette);
        if (bxPackedDib dib = spBuildDib(bits, length, &header, palette)) bxFreeDibBlock(dib);
        if (palette != 0) DeleteObject(palette);
        break;
      }
      case 1: {
        HPALETTE palette = 0;
        if (spReadPalette(&palette) == 0 && palette != 0) DeleteObject(palette);
        break;
      }
      case 2: {
        HBITMAP mask = 0;
        RECT rect{0, 0, static_cast<LONG>((control >> 2) & 7) * 9, static_cast<LONG>((control >> 5) & 7) * 7};
        if (spReadRegionMask(&mask, &rect, (control & 0x80) != 0) == 0 && mask != 0) DeleteObject(mask);
        break;
      }
      default: {
        static const LONG kSizes[] = {1, 2, 4, 8, 16, 24, 32, 0};
        const LONG pixelSize = kSizes[(control >> 2) & 7];
        const LONG rowBytes = 1 + static_cast<LONG>(control >> 5) * 3;
        if (bxPackedDib dib = bxCreateDib(pixelSize == 2 ? 4 : pixelSize >= 16 ? 24 : pixelSize == 0 ? 8 : pixelSize, 5, 4)) {
          spCopyRowsToDib(dib, bytes.data(), rowBytes, static_cast<LONG>(bytes.size()), pixelSize);
          bxFreeDibBlock(dib);
        }
        break;
      }
    }
  }
  engSetError(0, 0);
  bxClose(h, nullptr);
  return 0;
}
