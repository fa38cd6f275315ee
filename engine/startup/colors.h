// The engine's colour values: plain colours and links to colour-scheme
// slots with a shade, resolved against a page's scheme.
#pragma once

#include "model/records.h"

void clrSetRGB(qxColor* color, COLORREF value);
// Mode 0 a plain colour value, 1 the nearest entry of the engine palette,
// 2 palette-relative; 0 for any other mode.
COLORREF clrToColorRef(const qxColor* color, LONG mode);
// The texture module's colour word as a plain colour: its bytes hold red,
// blue and green inverted, each darkened by the fourth byte (0 white,
// 0xFF000000 black).
qxColor clrTextureColor(DWORD word);
struct bxHSL;
// Hue, saturation and luminance (0 to 0xFFFF) of the record's plain colour,
// and back into the record as a plain RGB colour.
void clrToHSL(const qxColor* color, bxHSL* hsl);
void clrFromHSL(const bxHSL* hsl, qxColor* color);
// Each channel times percent / 100, rounded, at most 255.
COLORREF clrScale(COLORREF value, LONG percent);
// A missing source gives black; the link keeps the source's slot, with the
// shade of 75, 50 or 25 %.
void clrCopyColor(qxColor* target, const qxColor* source, LONG percent);
// Takes the scheme slot's colour with the link's shade; 1 when the channels changed.
LONG clrResolveWithScheme(qxColor* color, const qxColorScheme* scheme);
// Entry n of the scheme with its link naming slot n + 1; null out of range.
qxColor* clrGetSchemeEntry(LONG n, qxColor* out, const qxColorScheme* scheme);
// The page's own scheme, else its master's, else its presentation's; null when none.
const qxColorScheme* clrGetScheme(const qxPage* page);
// The replacement colours of a picture's colour entries; nothing for other resources.
LONG clrResolvePictureColors(qxMediaResource* picture, const qxColorScheme* scheme);
// The colour entries of the style's picture, then its six colour records.
LONG clrResolveStyleColors(qxItemStyle* style, const qxColorScheme* scheme);
// scheme -1: the page's own scheme; null: clrGetScheme of the page; the
// default scheme when none is found. Group members are resolved too.
LONG clrResolveItemColors(qxItem* item, const qxColorScheme* scheme);
LONG clrResolveSlideColors(qxPage* page, const qxColorScheme* scheme);
void clrResolvePresentationColors(qxPresentation* presentation);
// Sets the text colour of the DC (the current one for 0); a null colour
// takes the one remembered from the last call.
void clrSetTextColor(HDC dc, const qxColor* color);

// The scheme argument that asks for the item's page's own scheme.
inline const qxColorScheme* const kOwnPageScheme = reinterpret_cast<const qxColorScheme*>(-1);
