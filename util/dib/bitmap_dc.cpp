// Offscreen bitmap DCs set up and released through a caller's record, and
// the display's 16-bit format check that rides on them.
#include "dib/dib_block.h"

#include <qndul50/dcutil.h>
#include <qndul50/halftone.h>

#include <platform/gdi/bitmaps.h>
#include <platform/gdi/blits.h>
#include <platform/gdi/device_context.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/palettes.h>

#include <vector>

using namespace qnd::dib;

namespace {

// The choices are tried in order: a mono request wins over the reference DC, and UIBDC_DIBSECTION
// counts only when there is no reference. Returns 0 when nothing could be created.
HBITMAP MakeBitmap(HDC reference, DWORD operation, const uiBitmapDCRecord& record) {
  if (operation & UIBDC_MONO) return CreateBitmap(record.width, record.height, 1, 1, nullptr);
  if (reference) return CreateCompatibleBitmap(reference, record.width, record.height);
  const HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (!screen) return 0;
  HBITMAP bitmap = 0;
  if (operation & UIBDC_DIBSECTION) {
    const bool indexed = (operation & UIBDC_PALETTE) != 0;
    // BITMAPINFO declares a single colour, so the buffer is sized for the header and 256 colours
    // of 4 bytes each.
    std::vector<BYTE> storage(kInfoHeader + 256 * 4);
    auto* info = reinterpret_cast<BITMAPINFO*>(storage.data());
    info->bmiHeader = BITMAPINFOHEADER{kInfoHeader, record.width, record.height, 1, static_cast<WORD>(indexed ? 8 : 24),
                                       BI_RGB, 0, 0, 0, 0, 0};
    if (indexed) {
      const std::vector<PALETTEENTRY> entries = PaletteEntries(record.palette);
      const size_t n = std::min<size_t>(entries.size(), 256);
      for (size_t i = 0; i < n; ++i)
        info->bmiColors[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
      info->bmiHeader.biClrUsed = static_cast<DWORD>(n);
    }
    void* bits = nullptr;
    bitmap = CreateDIBSection(screen, info, DIB_RGB_COLORS, &bits, 0, 0);
  } else {
    bitmap = CreateCompatibleBitmap(screen, record.width, record.height);
  }
  DeleteDC(screen);
  return bitmap;
}

// Deletes only the bitmap and palette that the state bits mark as owned; others stay in the record
// for the caller. The DC field is cleared at the end, so a second call skips the whole block. A
// DIB made here is the caller's to free.
BOOL Release(DWORD operation, uiBitmapDCRecord& record) {
  if (operation & UIBDC_NOTOWNED) record.state &= ~UIBDC_STATE_OWNBITMAP;
  if ((record.state & UIBDC_STATE_SETUP) == UIBDC_STATE_SETUP && record.dc) {
    // The old bitmap and palette go back into the DC first: a bitmap must not be selected while
    // its bits are read into a DIB, and GDI does not delete a bitmap that a DC still holds.
    SelectObject(record.dc, record.oldBitmap);
    if (record.state & UIBDC_STATE_PALETTE) SelectPalette(record.dc, record.oldPalette, FALSE);
    if (operation & UIBDC_MAKEDIB)
      record.dib = bxDibFromBitmap(record.bitmap, 0, (operation & UIBDC_DIBSECTION) ? 2 : 0,
                                   (record.state & UIBDC_STATE_PALETTE) ? record.palette : 0, DIB_RGB_COLORS);
    if (record.state & UIBDC_STATE_OWNBITMAP) {
      DeleteObject(record.bitmap);
      record.bitmap = 0;
    }
    if (record.state & UIBDC_STATE_OWNPALETTE) {
      DeleteObject(record.palette);
      record.palette = 0;
      SetStretchBltMode(record.dc, COLORONCOLOR);
    }
    SetTextColor(record.dc, record.oldTextColor);
    SetBkColor(record.dc, record.oldBkColor);
    DeleteDC(record.dc);
  }
  record.dc = 0;
  record.oldBitmap = 0;
  record.state = 0;
  return TRUE;
}

// Fills the record for drawing. A failure after the first bitmap check goes through `fail`, which
// removes what was made so far and leaves the state 0, so a later Release has nothing to undo.
BOOL Setup(HDC reference, DWORD operation, uiBitmapDCRecord& record) {
  record.dc = 0;
  record.dib = nullptr;
  record.state = UIBDC_STATE_SETUP;
  // Remembers that this call made the bitmap, even under UIBDC_NOTOWNED where the state bit stays
  // clear. A failure can then still delete it.
  bool own = false;
  if (operation & UIBDC_USEBITMAP) {
    BITMAP description{};
    // The caller's bitmap sets the recorded size and is never marked as owned, so neither Release
    // nor `fail` deletes it.
    if (!GetObjectA(record.bitmap, sizeof(description), &description)) {
      record.state = 0;
      return FALSE;
    }
    record.width = description.bmWidth;
    record.height = description.bmHeight;
  } else if (record.width && record.height) {
    record.bitmap = MakeBitmap(reference, operation, record);
    own = record.bitmap != 0;
    if (own && !(operation & UIBDC_NOTOWNED)) record.state |= UIBDC_STATE_OWNBITMAP;
  }
  const auto fail = [&] {
    if (record.dc) DeleteDC(record.dc);
    if (own) {
      DeleteObject(record.bitmap);
      record.bitmap = 0;
    }
    record.dc = 0;
    record.state = 0;
    return FALSE;
  };
  if (!record.bitmap) return fail();
  if ((operation & UIBDC_PALETTE) && bxNumPaletteEntries(record.palette) == 0) return fail();
  record.dc = CreateCompatibleDC(reference);
  if (!record.dc) return fail();
  record.oldBitmap = static_cast<HBITMAP>(SelectObject(record.dc, record.bitmap));
  // SelectObject gives 0 when the bitmap cannot go into this DC, for example because another DC
  // still holds it.
  if (!record.oldBitmap) return fail();
  // The handle from the first selection is kept, so Release can select it again without effect,
  // while the caller gets a bitmap that no DC holds.
  if (operation & UIBDC_DESELECT) SelectObject(record.dc, record.oldBitmap);
  // An 8-bit DC without a palette from the caller gets a halftone palette, which replaces
  // record.palette and is marked as owned so that Release deletes it.
  if (!(operation & UIBDC_PALETTE) && bxBitDepthDC(record.dc) == 8) {
    record.palette = bxCreateHalftonePalette();
    record.state |= UIBDC_STATE_OWNPALETTE;
    SetStretchBltMode(record.dc, HALFTONE);
  }
  if ((operation & UIBDC_PALETTE) || (record.state & UIBDC_STATE_OWNPALETTE)) {
    record.oldPalette = SelectPalette(record.dc, record.palette, FALSE);
    RealizePalette(record.dc);
    record.state |= UIBDC_STATE_PALETTE;
  }
  // Black on white is also what a monochrome bitmap needs to keep its colours when it is copied
  // into this DC. The old colours are stored for Release.
  record.oldTextColor = SetTextColor(record.dc, RGB(0, 0, 0));
  record.oldBkColor = SetBkColor(record.dc, RGB(255, 255, 255));
  return TRUE;
}

}  // namespace

extern "C" BOOL uiBitmapDC(HDC reference, DWORD operation, uiBitmapDCRecord* record) {
  if (!record) return FALSE;
  BOOL result = TRUE;
  // Release runs before Setup, so one call with both bits tears down a record and builds it anew,
  // and the result is then Setup's. With neither bit the call does nothing and returns TRUE.
  if (operation & UIBDC_RELEASE) result = Release(operation, *record);
  if (operation & UIBDC_SETUP) result = Setup(reference, operation, *record);
  return result;
}

extern "C" BOOL bxIsGood16BitDriver() {
  // While the answer is worked out it reads TRUE, so that the test picture
  // may come out in 16 bits.
  static int answer = -1;
  // -1 stands for not yet known; after the first call the stored answer is returned without
  // drawing again.
  if (answer >= 0) return answer;
  answer = 1;
  uiBitmapDCRecord record{};
  record.width = record.height = 1;
  bool good = false;
  if (uiBitmapDC(0, UIBDC_SETUP, &record)) {
    PatBlt(record.dc, 0, 0, 1, 1, WHITENESS);
    uiBitmapDC(0, UIBDC_RELEASE | UIBDC_MAKEDIB | UIBDC_DIBSECTION, &record);
    if (record.dib) {
      const std::optional<Layout> l = LayoutOf(record.dib);
      // White with five bits per channel is 31 << 10 | 31 << 5 | 31 = 0x7FFF. A 5-6-5 white would
      // be 0xFFFF and gives FALSE, as does a DIB of another depth.
      good = l->bpp == 16 && Read<WORD>(l->bits, 0) == 0x7FFF;
      bxFreeDibBlock(record.dib);
    }
  }
  answer = good ? 1 : 0;
  return answer;
}
