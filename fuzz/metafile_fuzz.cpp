// Metafile bytes from outside: the whole-file checks, then enumeration and
// playback of every record into a small bitmap. The same bytes are tried as
// an enhanced metafile, a Windows metafile and a placeable metafile, and a
// Windows metafile is converted to an enhanced one and back.
#include <platform/gdi.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "font_library_leaks.h"

namespace {

void PlayEnhanced(HDC dc, HENHMETAFILE emf) {
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(emf, sizeof header, &header);
  const RECT rect{0, 0, 32, 32};
  PlayEnhMetaFile(dc, emf, &rect);
  DeleteEnhMetaFile(emf);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HDC dc = CreateCompatibleDC(0);
  HBITMAP bitmap = CreateBitmap(32, 32, 1, 32, nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  if (HENHMETAFILE emf = SetEnhMetaFileBits(static_cast<UINT>(size), data)) PlayEnhanced(dc, emf);
  if (HMETAFILE wmf = SetMetaFileBitsEx(static_cast<UINT>(size), data)) {
    PlayMetaFile(dc, wmf);
    const METAFILEPICT picture{MM_ANISOTROPIC, 1000, 1000, 0};
    if (HENHMETAFILE emf = SetWinMetaFileBits(static_cast<UINT>(size), data, 0, &picture)) {
      std::vector<BYTE> bits(GetWinMetaFileBits(emf, 0, nullptr, MM_ANISOTROPIC, 0));
      GetWinMetaFileBits(emf, static_cast<UINT>(bits.size()), bits.data(), MM_ANISOTROPIC, 0);
      PlayEnhanced(dc, emf);
    }
    DeleteMetaFile(wmf);
  }
  if (HENHMETAFILE emf = QndReadPlaceableMetafile(data, static_cast<UINT>(size))) PlayEnhanced(dc, emf);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return 0;
}
