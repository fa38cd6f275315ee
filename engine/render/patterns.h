// Grey-level pattern brushes and the drawing options of a style.
#pragma once

#include "model/records.h"

// The 8 x 8 bits of a grey level: set bits take the brush's background colour.
void gfxGreyPattern(LONG numerator, LONG denominator, WORD rows[8]);
// A new pattern brush of the grey level (the caller deletes it); a
// denominator of 0 flushes the cached bitmaps and returns none.
HBRUSH gfxPatternBrush(LONG numerator, LONG denominator);

// Pattern n (1 to 60) of the engine's pattern bitmap as a brush of colour A
// on colour B (the caller deletes it); monochrome on PostScript printers.
// A 0 DC frees the scratch DIB and forgets the bitmap; none when the
// bitmap or the brush cannot be had.
HBRUSH gfxModePatternBrush(HDC dc, const qxColor& a, const qxColor& b, LONG pattern);
constexpr WORD kPatternBitmapId = 14000;
constexpr LONG kPatternCount = 60;

struct qxDrawOptions {
  BOOL hasFill;
  BOOL postScript;
  SHORT placement;
  qxMediaResource* picture;
  qxDataPair* dataFill;
  qxPage* dataPage;
  qxItem* backgroundItem;
  BOOL solid;
  COLORREF solidColour;
  RECT pageRect;
  void* show;
  BOOL twoColours;
  qxColor colour1;
  qxColor colour2;
  LONG pattern;
  BOOL gradient;
  BOOL flipHorizontal;
  BOOL flipVertical;
  LONG reserved[2];
};

// The style's fill pattern byte and picture placement, and whether a shadow is painted.
struct gfxStyleFill {
  BYTE pattern;
  SHORT placement;
  bool shadowMode;
};

// Fills the record from the style (fill colours 1 and 2 are its first two colours); returns hasFill.
BOOL objBuildDrawOptions(const qxItemStyle* style, const gfxStyleFill& fill, qxPage* page, void* show,
                         qxDrawOptions* out);
