// Fade: on a 256-colour display the old picture is mapped onto an animated
// palette whose colours run to a solid colour; at half-way the new picture
// is drawn through the same palette, which then runs from the colour to the
// new picture's own colours.
#include <platform/clock.h>
#include <platform/core.h>
#include <qndul50/dib.h>

#include <algorithm>
#include <span>
#include <vector>

#include "render/palettes.h"
#include "show/show.h"
#include "transitions/transition.h"

namespace {

constexpr UINT kAnimated = 254;  // system palette entries 1 to 254
constexpr DWORD kFirstPause = 100;
constexpr DWORD kStepPause = 10;
constexpr LONG kStripPixels = 60000;
constexpr DWORD kStripBlit = 540;  // palette-index colours, no fast path, no video library
constexpr LONG kRealiseEnginePalette = 2;

HPALETTE MakePalette(std::span<const PALETTEENTRY> entries) {
  std::vector<BYTE> record(sizeof(WORD) * 2 + entries.size() * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(record.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(entries.size());
  std::copy(entries.begin(), entries.end(), palette->palPalEntry);
  return CreatePalette(palette);
}

// Sets the entries nearest to white and black to pure white and black, so
// that the old picture's extremes stay exact while it is shown animated.
void PinExtremes(HPALETTE animated) {
  std::array<PALETTEENTRY, kAnimated> entries{};
  GetPaletteEntries(animated, 0, kAnimated, entries.data());
  const UINT white = GetNearestPaletteIndex(animated, RGB(255, 255, 255));
  const UINT black = GetNearestPaletteIndex(animated, RGB(0, 0, 0));
  if (white < kAnimated) entries[white] = PALETTEENTRY{255, 255, 255, PC_RESERVED};
  if (black < kAnimated) entries[black] = PALETTEENTRY{0, 0, 0, PC_RESERVED};
  AnimatePalette(animated, 0, kAnimated, entries.data());
}

void Release(trnInstance* t, HDC dest) {
  trnFadeState& s = t->fade;
  if (s.animated == 0) return;
  SetSystemPaletteUse(dest, SYSPAL_STATIC);
  if (s.newPalette != 0) UnrealizeObject(s.newPalette);
  if (s.oldPalette != 0) SelectPalette(dest, s.oldPalette, FALSE);
  s.oldPalette = 0;
  shwApplyPalette(kRealiseEnginePalette, t->show);
  DeleteObject(s.animated);
  s.animated = 0;
}

LONG Prepare(DWORD op, trnInstance* t, HDC dest, const RECT* destRect) {
  trnFadeState& s = t->fade;
  // A display without a palette has nothing to animate; the runner then
  // just shows the new picture.
  if (destRect == nullptr || (op & trn::kPackedDib) != 0 || (GetDeviceCaps(dest, RASTERCAPS) & RC_PALETTE) == 0)
    return 0;
  std::array<PALETTEENTRY, kAnimated> entries{};
  GetSystemPaletteEntries(dest, 1, kAnimated, entries.data());
  for (PALETTEENTRY& e : entries) e.peFlags = PC_RESERVED;
  s.animated = MakePalette(entries);
  if (s.animated == 0) return 0;
  SetSystemPaletteUse(dest, SYSPAL_NOSTATIC);
  s.oldPalette = SelectPalette(dest, s.animated, FALSE);
  RealizePalette(dest);
  trnPaletteRedraw(dest, dest, s.animated, s.animated, destRect, destRect, FALSE);
  GetSystemPaletteEntries(dest, 1, kAnimated, s.base.data());
  s.switched = 0;
  t->startTime = t->lastStepTime = timeGetTime();
  s.nextStepTime = t->startTime + kFirstPause;
  return 1;
}

LONG Step(trnInstance* t, HDC dest, const RECT* destRect, HDC source, const RECT* sourceRect) {
  trnFadeState& s = t->fade;
  if (s.animated == 0 || destRect == nullptr || sourceRect == nullptr || t->duration <= 0) return 0;
  const LONG p = static_cast<LONG>(static_cast<int64_t>(t->lastStepTime - t->startTime) * 1000 / t->duration);
  if (p > 1000) return 0;
  const DWORD now = timeGetTime();
  if (p != 1000 && static_cast<LONG>(now - s.nextStepTime) < 0) return 1;
  s.nextStepTime = now + kStepPause;
  LONG f = p;
  bool switching = false;
  if (p >= 500) {
    f = 1000 - p;
    if (s.switched == 0) {
      f = 500;
      s.switched = 1;
      switching = true;
    }
  }
  const BYTE fade[3] = {GetRValue(s.colour), GetGValue(s.colour), GetBValue(s.colour)};
  for (size_t i = 0; i < kAnimated; ++i) {
    const PALETTEENTRY& b = s.base[i];
    s.entries[i] = PALETTEENTRY{static_cast<BYTE>(b.peRed + MulDiv(fade[0] - b.peRed, f, 500)),
                                static_cast<BYTE>(b.peGreen + MulDiv(fade[1] - b.peGreen, f, 500)),
                                static_cast<BYTE>(b.peBlue + MulDiv(fade[2] - b.peBlue, f, 500)), PC_RESERVED};
  }
  AnimatePalette(s.animated, 0, kAnimated, s.entries.data());
  if (switching) {
    HPALETTE picture = s.newPalette != 0 ? s.newPalette : CreateHalftonePalette(0);
    GetPaletteEntries(picture, 1, kAnimated, s.base.data());
    t->lastStepTime = now;
    // The display shows one solid colour now, so the redraw is not seen;
    // its time does not count against the fade.
    trnPaletteRedraw(dest, source, s.animated, picture, destRect, sourceRect, FALSE);
    t->startTime += timeGetTime() - now;
    if (picture != s.newPalette) DeleteObject(picture);
  }
  return 1;
}

}  // namespace

void trnMapDibToPalette(void* dib, HPALETTE palette) {
  auto* table = static_cast<BYTE*>(bxDibPalettePtr(dib));
  const LONG count = std::min<LONG>(bxDibNumColors(dib), 256);
  if (table == nullptr || count <= 0) return;
  std::vector<WORD> indexes(static_cast<size_t>(count));
  for (LONG i = 0; i < count; ++i) {
    const BYTE* q = table + 4 * i;
    indexes[static_cast<size_t>(i)] = static_cast<WORD>(GetNearestPaletteIndex(palette, RGB(q[2], q[1], q[0])));
  }
  indexes.front() = static_cast<WORD>(GetNearestPaletteIndex(palette, RGB(0, 0, 0)));
  if (count == 256) indexes.back() = static_cast<WORD>(GetNearestPaletteIndex(palette, RGB(255, 255, 255)));
  for (LONG i = 0; i < count; ++i) {
    table[2 * i] = static_cast<BYTE>(indexes[static_cast<size_t>(i)] & 0xFF);
    table[2 * i + 1] = static_cast<BYTE>(indexes[static_cast<size_t>(i)] >> 8);
  }
}

BOOL trnPaletteRedraw(HDC dest, HDC source, HPALETTE animated, HPALETTE sourcePalette, const RECT* destRect,
                      const RECT* sourceRect, BOOL whole) {
  if (destRect == nullptr || sourceRect == nullptr || whole) return FALSE;
  const LONG width = trn::Width(*destRect), height = trn::Height(*destRect);
  if (width <= 0 || height <= 0) return FALSE;
  const LONG strip = std::max<LONG>(1, kStripPixels / width);
  HPALETTE copy = 0;
  if (dest != source) {
    std::array<PALETTEENTRY, kAnimated> entries{};
    GetPaletteEntries(sourcePalette, 1, kAnimated, entries.data());
    copy = MakePalette(entries);
  }
  const HPALETTE colours = copy != 0 ? copy : sourcePalette;
  HDC memory = CreateCompatibleDC(0);
  BOOL drew = FALSE;
  for (LONG top = 0; top < height; top += strip) {
    const LONG rows = std::min(strip, height - top);
    // The strip in true colour, then as an 8-bit picture in the source's
    // colours whose table is turned into indexes of the animated palette.
    HBITMAP bitmap = CreateBitmap(width, rows, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, rows, source, sourceRect->left, sourceRect->top + top, SRCCOPY);
    SelectObject(memory, old);
    bxPackedDib dib = bxDibFromBitmap(bitmap, 0, 8, colours, 0);
    if (dib != nullptr) {
      // The copy's entries match the animated palette's index for index;
      // the animated entries themselves may all hold the fade colour now.
      trnMapDibToPalette(dib, colours);
      if (top == 0 && dest == source) PinExtremes(animated);
      bxBltParams blit{};
      blit.flags = kStripBlit;
      blit.dc = dest;
      blit.x = destRect->left;
      blit.y = destRect->top + top;
      blit.width = width;
      blit.height = rows;
      blit.dib = dib;
      blit.source = RECT{0, 0, width, rows};
      drew = bxBltDIB(&blit) != 0 || drew;
      bxFreeDibBlock(dib);
    }
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  if (copy != 0) DeleteObject(copy);
  return drew;
}

LONG trnFadeHandler(DWORD op, trnInstance* t, LONG, LONG, HDC dest, const RECT* destRect, HDC source,
                    const RECT* sourceRect) {
  switch (op & trn::kOpMask) {
    case trn::kPrepare: return Prepare(op, t, dest, destRect);
    case trn::kStep: return Step(t, dest, destRect, source, sourceRect);
    case trn::kFinish:
    case trn::kEnd:
      Release(t, dest);
      if (destRect != nullptr && sourceRect != nullptr)
        BitBlt(dest, destRect->left, destRect->top, trn::Width(*destRect), trn::Height(*destRect), source,
               sourceRect->left, sourceRect->top, SRCCOPY);
      return 1;
    default: return 0;
  }
}
