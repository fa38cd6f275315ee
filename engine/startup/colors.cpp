#include "startup/colors.h"

#include <platform/gdi.h>
#include <qndul50/dcutil.h>
#include <qndul50/memory.h>

#include <algorithm>
#include <cstring>

#include "model/engine_state.h"

namespace {

constexpr BYTE kSlotBits = 0x1F;
constexpr BYTE kShadeBits = 0x60;

BYTE Scaled(BYTE channel, LONG percent) {
  const LONG value = (channel * percent + 50) / 100;
  return static_cast<BYTE>(std::clamp<LONG>(value, 0, 255));
}

BYTE ShadeFor(LONG percent) {
  switch (percent) {
    case 75: return 1;
    case 50: return 2;
    case 25: return 3;
    default: return 0;
  }
}

LONG PercentOfShade(BYTE link) {
  static constexpr LONG kPercent[4] = {100, 75, 50, 25};
  return kPercent[(link & kShadeBits) >> 5];
}

const qxColorScheme* SchemeOrDefault(const qxColorScheme* scheme) {
  return scheme != nullptr ? scheme : &engDefaultScheme();
}

// Colour words (a colour record's four bytes) resolved in place.
LONG ResolveColorWords(DWORD* words, LONG count, const qxColorScheme* scheme) {
  LONG changed = 0;
  for (LONG i = 0; words != nullptr && i < count; ++i) {
    qxColor color{};
    std::memcpy(&color, &words[i], sizeof color);
    if (clrResolveWithScheme(&color, scheme) == 0) continue;
    std::memcpy(&words[i], &color, sizeof color);
    changed = 1;
  }
  return changed;
}

// A gradient record's base colour and its stop colours.
LONG ResolveDataPairColors(qxDataPair* pair, const qxColorScheme* scheme) {
  if (pair == nullptr) return 0;
  LONG changed = clrResolveWithScheme(&pair->color, scheme);
  const LONG held = pair->values != nullptr ? bxSizePtr(pair->values) / static_cast<LONG>(sizeof(LONG)) : 0;
  changed |= ResolveColorWords(reinterpret_cast<DWORD*>(pair->values), std::clamp<LONG>(pair->kind, 0, held), scheme);
  return changed;
}

}  // namespace

void clrSetRGB(qxColor* color, COLORREF value) {
  *color = {static_cast<BYTE>(value & 0xFF), static_cast<BYTE>((value >> 8) & 0xFF),
            static_cast<BYTE>((value >> 16) & 0xFF), 0};
}

qxColor clrTextureColor(DWORD word) {
  const LONG dark = static_cast<LONG>(word >> 24);
  const auto channel = [&](int shift) {
    return static_cast<BYTE>(std::max<LONG>(0, 255 - static_cast<LONG>((word >> shift) & 0xFF) - dark));
  };
  return {channel(0), channel(16), channel(8), 0};
}

COLORREF clrToColorRef(const qxColor* color, LONG mode) {
  const COLORREF plain = RGB(color->red, color->green, color->blue);
  switch (mode) {
    case 0: return plain;
    case 1: {
      const HPALETTE palette = engState().enginePalette;
      const UINT index = palette != 0 ? GetNearestPaletteIndex(palette, plain) : 0;
      return 0x01000000 | (index == CLR_INVALID ? 0 : index);
    }
    case 2: return 0x02000000 | plain;
    default: return 0;
  }
}

void clrToHSL(const qxColor* color, bxHSL* hsl) { bxRGB2HSL(clrToColorRef(color, 0), hsl); }

void clrFromHSL(const bxHSL* hsl, qxColor* color) {
  COLORREF value = 0;
  bxHSL2RGB(hsl, &value);
  clrSetRGB(color, value);
}

COLORREF clrScale(COLORREF value, LONG percent) {
  return RGB(Scaled(GetRValue(value), percent), Scaled(GetGValue(value), percent), Scaled(GetBValue(value), percent));
}

void clrCopyColor(qxColor* target, const qxColor* source, LONG percent) {
  if (source == nullptr) {
    *target = {0, 0, 0, 0};
    return;
  }
  if (percent == 100) {
    *target = *source;
    return;
  }
  *target = {Scaled(source->red, percent), Scaled(source->green, percent), Scaled(source->blue, percent),
             static_cast<BYTE>((source->link & kSlotBits) | ShadeFor(percent) << 5)};
}

LONG clrResolveWithScheme(qxColor* color, const qxColorScheme* scheme) {
  const int slot = color->link & kSlotBits;
  if (scheme == nullptr || slot < 1 || slot > 24 || slot > scheme->count) return 0;
  qxColor entry = scheme->colors[slot - 1];
  entry.link = color->link & kSlotBits;
  qxColor resolved{};
  clrCopyColor(&resolved, &entry, PercentOfShade(color->link));
  // A colour that already is what its slot gives is left unwritten.
  if (resolved.red == color->red && resolved.green == color->green && resolved.blue == color->blue) return 0;
  color->red = resolved.red;
  color->green = resolved.green;
  color->blue = resolved.blue;
  return 1;
}

qxColor* clrGetSchemeEntry(LONG n, qxColor* out, const qxColorScheme* scheme) {
  if (scheme == nullptr || out == nullptr || n < 0 || n >= scheme->count || n >= 24) return nullptr;
  *out = scheme->colors[n];
  out->link = static_cast<BYTE>(n + 1);
  return out;
}

const qxColorScheme* clrGetScheme(const qxPage* page) {
  for (int depth = 0; page != nullptr && depth < 64; ++depth) {
    if (page->scheme != nullptr) return page->scheme;
    if (page->master == nullptr || page->master == page) break;
    page = page->master;
  }
  return page != nullptr && page->presentation != nullptr ? page->presentation->scheme : nullptr;
}

LONG clrResolvePictureColors(qxMediaResource* picture, const qxColorScheme* scheme) {
  if (picture == nullptr || TypeOf(picture) != type_code::kPicture) return 0;
  auto* p = reinterpret_cast<qxPicture*>(picture);
  auto* entries = static_cast<qxColorEntry*>(p->colorEntries);
  LONG changed = 0;
  for (WORD i = 0; entries != nullptr && i < p->colorCount; ++i)
    changed |= clrResolveWithScheme(&entries[i].replacement, scheme);
  return changed;
}

LONG clrResolveStyleColors(qxItemStyle* style, const qxColorScheme* scheme) {
  if (style == nullptr) return 0;
  LONG changed = clrResolvePictureColors(style->picture, scheme);
  for (qxColor& color : style->colors) changed |= clrResolveWithScheme(&color, scheme);
  return changed;
}

LONG clrResolveItemColors(qxItem* item, const qxColorScheme* scheme) {
  if (item == nullptr) return 0;
  if (scheme == kOwnPageScheme) scheme = item->page != nullptr ? item->page->scheme : nullptr;
  else if (scheme == nullptr) scheme = clrGetScheme(item->page);
  scheme = SchemeOrDefault(scheme);
  LONG changed = clrResolveStyleColors(item->style, scheme);
  if (item->style != nullptr) changed |= ResolveDataPairColors(item->style->dataPair, scheme);
  if (item->groupContents != nullptr) {
    for (qxItem* member = item->groupContents->firstItem; member != nullptr; member = member->next) {
      changed |= clrResolveItemColors(member, scheme);
    }
  }
  return changed;
}

LONG clrResolveSlideColors(qxPage* page, const qxColorScheme* scheme) {
  if (page == nullptr) return 0;
  if (scheme == kOwnPageScheme) scheme = page->scheme;
  else if (scheme == nullptr) scheme = clrGetScheme(page);
  scheme = SchemeOrDefault(scheme);
  LONG changed = clrResolveItemColors(page->background, scheme);
  for (qxItem* item = page->firstItem; item != nullptr; item = item->next) changed |= clrResolveItemColors(item, scheme);
  return changed;
}

void clrResolvePresentationColors(qxPresentation* presentation) {
  const qxColorScheme* scheme = SchemeOrDefault(presentation->scheme);
  for (qxColor& color : presentation->colors) clrResolveWithScheme(&color, scheme);
  clrResolveStyleColors(presentation->defaultStyle, scheme);
  for (qxMediaResource* picture = presentation->firstPicture; picture != nullptr; picture = picture->next)
    clrResolvePictureColors(picture, scheme);
  clrResolveWithScheme(&presentation->webColor, scheme);
}

void clrSetTextColor(HDC dc, const qxColor* color) {
  EngState& state = engState();
  if (dc == 0) dc = state.currentDC;
  if (color != nullptr) state.lastTextColor = *color;
  if (dc != 0) SetTextColor(dc, clrToColorRef(&state.lastTextColor, 0));
}
