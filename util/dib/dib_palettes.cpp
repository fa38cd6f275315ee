// Colour tables and palettes made from pictures.
#include "dib/dib_block.h"

#include <qndul50/colorreduce.h>

#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/palettes.h>

#include <algorithm>
#include <vector>

using namespace qnd::dib;

namespace {

constexpr LONG kMaxQueriedEntries = 1000;

HPALETTE PaletteOf(const std::vector<PALETTEENTRY>& entries) {
  if (entries.empty()) return 0;
  // The 4 bytes in front are the version and the entry count, two 16-bit fields.
  std::vector<BYTE> storage(4 + entries.size() * sizeof(PALETTEENTRY));
  auto* logpalette = reinterpret_cast<LOGPALETTE*>(storage.data());
  logpalette->palVersion = 0x300;
  logpalette->palNumEntries = static_cast<WORD>(entries.size());
  std::copy(entries.begin(), entries.end(), logpalette->palPalEntry);
  return CreatePalette(logpalette);
}

std::vector<PALETTEENTRY> EntriesOf(HPALETTE palette) {
  const LONG n = bxNumPaletteEntries(palette);
  std::vector<PALETTEENTRY> entries(static_cast<size_t>(n));
  // Shrinks the list to the number of entries really delivered, so a failed query gives an empty
  // list.
  if (n) entries.resize(GetPaletteEntries(palette, 0, static_cast<UINT>(n), entries.data()));
  return entries;
}

// 8 red x 8 green x 4 blue levels.
HPALETTE CubePalette() {
  // The index splits into red, green and blue from its low bits upwards. Entry 77 has red 77 % 8 =
  // 5, green 9 % 8 = 1 and blue 77 / 64 = 1, giving (160, 32, 64). The brightest entry is (224,
  // 224, 192), so pure white is not in the cube.
  std::vector<PALETTEENTRY> entries(256);
  for (int i = 0; i < 256; ++i)
    entries[i] = PALETTEENTRY{static_cast<BYTE>(32 * (i % 8)), static_cast<BYTE>(32 * ((i / 8) % 8)),
                              static_cast<BYTE>(64 * (i / 64)), PC_NOCOLLAPSE};
  return PaletteOf(entries);
}

}  // namespace

namespace qnd::dib {

HPALETTE NewPalette(const std::vector<PALETTEENTRY>& entries) { return PaletteOf(entries); }
std::vector<PALETTEENTRY> PaletteEntries(HPALETTE palette) { return EntriesOf(palette); }

}  // namespace qnd::dib

extern "C" BOOL bxSetDibColors(bxPackedDib dib, HPALETTE palette, LONG mode) {
  const std::optional<Layout> l = bxDIBAccessPTR(dib, TRUE) ? LayoutOf(dib) : std::nullopt;
  // Core tables are refused because the writes below assume 4-byte entries.
  if (!l || !l->table || l->core()) return FALSE;
  // In this mode the palette argument is ignored and the table holds 16-bit indices, so the
  // picture must afterwards be drawn with DIB_PAL_COLORS.
  if (mode == 1) {
    for (DWORD i = 0; i < l->colors; ++i) Write<WORD>(l->table, 2 * i, static_cast<WORD>(i));
    return TRUE;
  }
  if (!palette) palette = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  const std::vector<PALETTEENTRY> entries = EntriesOf(palette);
  // Table entries beyond the palette's size keep what they held: a 16-entry palette changes 16 of
  // 256 colours and leaves 240.
  const size_t n = std::min<size_t>({entries.size(), 256, l->colors});
  for (size_t i = 0; i < n; ++i) {
    BYTE* e = l->table + 4 * i;
    e[0] = entries[i].peBlue;
    e[1] = entries[i].peGreen;
    e[2] = entries[i].peRed;
    e[3] = 0;
  }
  return TRUE;
}

// Three sources are tried in turn: the picture's own table, a reduction of its pixels to at most
// the requested number of colours, and the fixed cube. From 16 bits up a table is ignored, since
// the pixels do not index it. The caller owns the palette returned.
extern "C" HPALETTE bxCreateBIPalette(bxPackedDib dib) {
  const std::optional<Layout> l = bxDIBAccessPTR(dib, TRUE) ? LayoutOf(dib) : std::nullopt;
  if (!l) return 0;
  if (l->table && l->colors && l->bpp <= 15) {
    std::vector<PALETTEENTRY> entries;
    for (const RGBQUAD& c : ColorsOf(*l)) entries.push_back(PALETTEENTRY{c.rgbRed, c.rgbGreen, c.rgbBlue, PC_NOCOLLAPSE});
    return PaletteOf(entries);
  }
  if (bxColorReduce* context = bxStartColorReduce()) {
    bxAddColorReduceDib(context, dib);
    if (HPALETTE palette = bxEndColorReduce(context, 236)) return palette;
  }
  return CubePalette();
}

extern "C" HPALETTE bxCreateDibPalette(bxPackedDib dib) {
  return bxDIBAccessPTR(dib, TRUE) ? bxCreateBIPalette(dib) : 0;
}

extern "C" HPALETTE bxCopyPalette(HPALETTE palette) {
  std::vector<PALETTEENTRY> entries = EntriesOf(palette);
  if (entries.size() > 256) entries.resize(256);
  return PaletteOf(entries);
}

extern "C" LONG bxNumPaletteEntries(HPALETTE palette) {
  if (!palette) return 0;
  WORD count = 0;
  // For a palette GetObject delivers the entry count as one 16-bit value; a handle of another kind
  // or a bad one is meant to end up as 0 here.
  if (GetObjectA(palette, sizeof(count), &count) != sizeof(count)) return 0;
  return count <= kMaxQueriedEntries ? count : 0;
}

// The second argument is ignored and work starts at entry 0; a negative count means the whole
// palette. Entries are changed one by one, so a failure midway leaves the earlier ones with their
// new flags.
extern "C" BOOL bxSetPalFlags(HPALETTE palette, LONG, LONG count, BYTE flags) {
  if (count < 0) count = bxNumPaletteEntries(palette);
  for (LONG i = 0; i < count; ++i) {
    PALETTEENTRY entry;
    if (GetPaletteEntries(palette, static_cast<UINT>(i), 1, &entry) != 1) return FALSE;
    entry.peFlags = flags;
    if (SetPaletteEntries(palette, static_cast<UINT>(i), 1, &entry) != 1) return FALSE;
  }
  return TRUE;
}
