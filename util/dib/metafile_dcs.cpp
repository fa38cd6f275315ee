// Enhanced-metafile DCs recorded in memory on behalf of the library's
// callers. The recording itself is the drawing layer's: until it offers
// CreateEnhMetaFileA the creation fails with a null DC.
#include "dib/metafile_table.h"

#include <qndul50/dcutil.h>

#include <platform/core.h>
#include <platform/gdi/device_context.h>

#include <algorithm>

// Bound when the drawing layer provides enhanced metafiles.
extern "C" HDC CreateEnhMetaFileA(HDC reference, LPCSTR file, const RECT* bounds, LPCSTR description)
    __attribute__((weak));
extern "C" HENHMETAFILE CloseEnhMetaFile(HDC dc) __attribute__((weak));

namespace qnd::dib {

bool MetafileDcTable::contains(HDC dc) const { return dc && std::find(dcs_.begin(), dcs_.end(), dc) != dcs_.end(); }

bool MetafileDcTable::add(HDC dc) {
  if (!dc || full()) return false;
  dcs_.push_back(dc);
  return true;
}

bool MetafileDcTable::remove(HDC dc) {
  const auto found = std::find(dcs_.begin(), dcs_.end(), dc);
  if (!dc || found == dcs_.end()) return false;
  dcs_.erase(found);
  return true;
}

MetafileDcTable& MetafileDcs() {
  static MetafileDcTable table;
  return table;
}

}  // namespace qnd::dib

using qnd::dib::MetafileDcs;

extern "C" HDC bxCreateMetafileDC(const RECT* screenRect, LPCSTR description) {
  if (MetafileDcs().full() || !CreateEnhMetaFileA) return 0;
  const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return 0;
  RECT bounds{};
  if (screenRect) {
    // Screen pixels to hundredths of a millimetre.
    const int hsize = GetDeviceCaps(screen, HORZSIZE) * 100, hres = GetDeviceCaps(screen, HORZRES);
    const int vsize = GetDeviceCaps(screen, VERTSIZE) * 100, vres = GetDeviceCaps(screen, VERTRES);
    bounds = RECT{MulDiv(screenRect->left, hsize, hres), MulDiv(screenRect->top, vsize, vres),
                  MulDiv(screenRect->right, hsize, hres), MulDiv(screenRect->bottom, vsize, vres)};
  }
  const HDC dc = CreateEnhMetaFileA(screen, nullptr, screenRect ? &bounds : nullptr, description);
  DeleteDC(screen);
  if (dc && !MetafileDcs().add(dc)) {
    if (CloseEnhMetaFile) CloseEnhMetaFile(dc);
    return 0;
  }
  return dc;
}

extern "C" HENHMETAFILE bxCloseMetafileDC(HDC dc) {
  if (!MetafileDcs().remove(dc) || !CloseEnhMetaFile) return 0;
  return CloseEnhMetaFile(dc);
}

extern "C" BOOL bxIsMetafileDC(HDC dc) { return MetafileDcs().contains(dc); }
