// Metafile bytes from outside made into DIB-class pictures: an enhanced
// metafile at the size of its bounds (with the palette of its end record),
// a Windows metafile with the first palette it selects, at pixel and at
// .01 mm extents.
#include <platform/gdi.h>
#include <qndul50/dibclass.h>

#include <cstddef>
#include <cstdint>

#include "font_library_leaks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(size), data)) {
    ENHMETAHEADER header{};
    GetEnhMetaFileHeader(emf, sizeof header, &header);
    // Large bounds make large bitmaps; the class refuses only the absurd ones.
    const int64_t width = int64_t{header.rclBounds.right} - header.rclBounds.left;
    const int64_t height = int64_t{header.rclBounds.bottom} - header.rclBounds.top;
    if (width < 256 && height < 256) {
      bxCDib dib;
      dib.CreateFromEnhMetafile(emf);
    }
    DeleteEnhMetaFile(emf);
  }
  if (HMETAFILE wmf = SetMetaFileBitsEx(static_cast<UINT>(size), data)) {
    if (HPALETTE palette = bxCDib::PaletteFromMetafile(wmf)) DeleteObject(palette);
    bxCDib dib;
    const METAFILEPICT pixels{MM_TEXT, 32, -24, wmf};
    dib.CreateFromMetafilePict(&pixels);
    const METAFILEPICT scaled{MM_ANISOTROPIC, 1000, 800, wmf};
    dib.CreateFromMetafilePict(&scaled);
    DeleteMetaFile(wmf);
  }
  return 0;
}
