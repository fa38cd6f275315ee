// Macintosh picture data in the presentation file: pixel map records,
// colour tables with 16-bit components and regions read as monochrome
// masks, all big-endian. Errors are engine message identifiers recorded
// with this unit's module number.
#pragma once

#include <platform/gdi.h>
#include <platform/types.h>

#include <span>

#include "services/services.h"

namespace engine_module {
constexpr DWORD kSpmacfl = 4;
}  // namespace engine_module

extern "C" {

// Reads a 32-bit length (ignored), then the pixel map record's fields.
LONG spReadPixMap(spPixMapRecord* record);
// A palette from a colour table block (a bxNewPtr block, freed in every
// case); `swapped` says the size word is already in host order.
LONG spPaletteFromColorTable(HPALETTE* palette, void* block, LONG length, BOOL swapped);
// A counted colour table block from the presentation file, as a palette.
LONG spReadPalette(HPALETTE* palette);
// The palette as a counted colour table block (flags 0x8000 with `flag`).
LONG spWriteColorTable(HPALETTE palette, BOOL flag);
// A region from the presentation file as a monochrome bitmap of the
// rectangle's size (the region's own size, written back, when it is empty).
LONG spReadRegionMask(HBITMAP* bitmap, RECT* rect, BOOL invert);

}  // extern "C"

// The same readers on a given stream (the media loader reads its own).
LONG spReadPixMapFrom(LONG stream, spPixMapRecord* record);
LONG spReadPaletteFrom(LONG stream, HPALETTE* palette);
LONG spReadRegionMaskFrom(LONG stream, HBITMAP* bitmap, RECT* rect, BOOL invert);

// The rows of the mask of a region given as its 16-bit values: rowBytes
// per row, bit 7 of a byte leftmost. Empty when the region is damaged
// beyond use (a size word below 10).
struct spRegionMask {
  LONG width = 0;
  LONG height = 0;
  LONG rowBytes = 0;
  std::vector<BYTE> bits;
};
LONG spRegionToMask(std::span<const WORD> region, LONG width, LONG height, BOOL invert, spRegionMask* mask);
