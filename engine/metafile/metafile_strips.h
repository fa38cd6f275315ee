// The bitmaps that bitmap records of an enhanced metafile carry, shared by
// the walks that join them into one DIB and that collect their colours.
#pragma once

#include <platform/gdi.h>
#include <platform/types.h>
#include <qndul50/dib.h>

namespace emf_strips {

// The bitmap header and bits inside a bitmap record.
struct StripView {
  const BITMAPINFOHEADER* header = nullptr;
  const BYTE* info = nullptr;
  LONG infoSize = 0;
  const BYTE* bits = nullptr;
  LONG bitsSize = 0;
};

// False for records without a bitmap (a pattern copy carries none) and for
// offsets that leave the record.
bool FindStrip(const ENHMETARECORD* record, StripView* out);
// True when the strip is plain, RLE8 or RLE4 of a DIB depth and sane size.
bool UsableStrip(const StripView& strip);
// The strip as a new DIB of plain rows, RLE expanded; null on failure.
bxPackedDib PlainStrip(const StripView& strip);

}  // namespace emf_strips
