/*
 * Keeps one engine palette, made from a base palette at start-up and later loaded whole or merged
 * into, and hands out DCs and brushes that use it. Loading and merging edit a copy of the entries
 * and write them back into the same palette object, so its handle stays good for those who hold
 * it. After such a change the generation count goes up and the brush cache is flushed, because
 * cached brushes were made for the old colours. The exact flag then decides whether a colour the
 * palette lacks is drawn with a halftone brush.
 */
#include "render/palettes.h"
#include "model/seam.h"
#include "render/shared_objects.h"

#include <platform/gdi.h>
#include <qndul50/dcutil.h>
#include <qndul50/halftone.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "model/engine_state.h"
#include "render/patterns.h"
#include "render/pen_state.h"
#include "startup/colors.h"

namespace {

struct PaletteState {
  HPALETTE base = 0;
  bool exact = false;
};

// Counts every change of the engine palette, so images composed for an
// earlier one are made again.
LONG g_paletteGeneration = 1;

void PaletteChanged() { ++g_paletteGeneration; }

PaletteState& palettes() {
  static PaletteState p;
  return p;
}

constexpr UINT kEntries = 256;
constexpr UINT kMergeLimit = 236;

// Entries 0 to 9 and 246 to 255 belong to the system, which leaves 236 for the engine; kMergeLimit
// is that number.
bool IsStatic(UINT i) { return i < 10 || i >= 246; }

std::vector<PALETTEENTRY> EntriesOf(HPALETTE palette) {
  if (palette == 0) return {};
  // With no buffer the call only returns the number of entries, which sizes the vector for the
  // second call.
  const UINT count = GetPaletteEntries(palette, 0, 0, nullptr);
  std::vector<PALETTEENTRY> entries(count);
  if (count != 0) GetPaletteEntries(palette, 0, count, entries.data());
  return entries;
}

HPALETTE PaletteOf(const std::vector<PALETTEENTRY>& entries) {
  // LOGPALETTE already holds one entry, so the block is one entry larger than needed and stays
  // valid even for an empty list.
  std::vector<BYTE> block(sizeof(LOGPALETTE) + entries.size() * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(block.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(entries.size());
  std::copy(entries.begin(), entries.end(), log->palPalEntry);
  return CreatePalette(log);
}

// Static entries keep no flags; the engine's own take no-collapse.
std::vector<PALETTEENTRY> Flagged(std::vector<PALETTEENTRY> entries) {
  for (UINT i = 0; i < entries.size(); ++i) entries[i].peFlags = IsStatic(i) ? 0 : PC_NOCOLLAPSE;
  return entries;
}

// Resizes and refills an existing palette rather than making a new one, since its handle may be
// selected in DCs or held by callers.
void ReplaceEngine(const std::vector<PALETTEENTRY>& entries) {
  HPALETTE& engine = engState().enginePalette;
  if (engine != 0) {
    ResizePalette(engine, static_cast<UINT>(entries.size()));
    SetPaletteEntries(engine, 0, static_cast<UINT>(entries.size()), entries.data());
  } else {
    engine = PaletteOf(entries);
  }
  PaletteChanged();
  // A 0 DC makes the pen state flush its brush cache and do nothing else.
  gfxSetPenState(0, 0, nullptr, 0);
}

int Distance(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  // Sum of the channel differences plus one, so equal colours are 1 apart: (10, 20, 30) and (12,
  // 20, 25) give 2 + 0 + 5 + 1 = 8.
  return std::abs(a.peRed - b.peRed) + std::abs(a.peGreen - b.peGreen) + std::abs(a.peBlue - b.peBlue) + 1;
}

// The nearest entry not taken yet, or -1.
int Nearest(const PALETTEENTRY& colour, const std::vector<PALETTEENTRY>& target, const std::vector<bool>& taken,
            int* distance) {
  int best = -1;
  for (size_t i = 0; i < target.size(); ++i) {
    if (taken[i]) continue;
    const int d = Distance(colour, target[i]);
    // The strict comparison keeps the lowest index on ties. The test for best < 0 comes first
    // because *distance means nothing until a candidate has been stored.
    if (best < 0 || d < *distance) {
      best = static_cast<int>(i);
      *distance = d;
    }
  }
  return best;
}

std::vector<PALETTEENTRY> SystemEntries() {
  std::vector<PALETTEENTRY> entries(kEntries);
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  const UINT got = screen != 0 ? GetSystemPaletteEntries(screen, 0, kEntries, entries.data()) : 0;
  if (screen != 0) DeleteDC(screen);
  // Without a system palette to read, the stock palette's colours stand in. With its usual 20
  // entries the first ten go to 0 to 9 and the others to 246 to 255 (256 - 20 + 10 = 246). The
  // middle stays black, which does no harm as the merge reads only the static entries.
  if (got == 0) {
    const std::vector<PALETTEENTRY> defaults = EntriesOf(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    for (size_t i = 0; i < 10 && i < defaults.size(); ++i) entries[i] = defaults[i];
    for (size_t i = 10; i < defaults.size(); ++i) entries[kEntries - defaults.size() + i] = defaults[i];
  }
  return entries;
}

}  // namespace

BOOL gfxInitPalettes() {
  // Frees the old pair first, so a second call leaks nothing and a failure below leaves no stale
  // palette behind.
  gfxFreePalettes();
  HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  if (screen == 0) return FALSE;
  const int bits = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
  DeleteDC(screen);
  PaletteState& p = palettes();
  if (bits < 8) {
    // The stock palette's first eight and last eight colours.
    const std::vector<PALETTEENTRY> stock = EntriesOf(static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)));
    if (stock.size() < 16) return FALSE;
    std::vector<PALETTEENTRY> sixteen(stock.begin(), stock.begin() + 8);
    sixteen.insert(sixteen.end(), stock.end() - 8, stock.end());
    p.base = PaletteOf(sixteen);
  } else {
    p.base = bxCreateHalftonePalette();
  }
  if (p.base == 0) return FALSE;
  engState().enginePalette = PaletteOf(Flagged(EntriesOf(p.base)));
  PaletteChanged();
  if (engState().enginePalette == 0) {
    gfxFreePalettes();
    return FALSE;
  }
  p.exact = true;
  return TRUE;
}

void gfxFreePalettes() {
  PaletteState& p = palettes();
  if (p.base != 0) DeleteObject(p.base);
  if (engState().enginePalette != 0) DeleteObject(engState().enginePalette);
  // Clears the exact flag along with the base handle.
  p = {};
  engState().enginePalette = 0;
  PaletteChanged();
}

HPALETTE gfxBasePalette() { return palettes().base; }
HPALETTE gfxEnginePalette() { return engState().enginePalette; }
LONG gfxPaletteGeneration() { return g_paletteGeneration; }
BOOL gfxExactColours() { return palettes().exact ? TRUE : FALSE; }
void gfxSetExactColours(BOOL exact) { palettes().exact = exact != FALSE; }

void gfxLoadEnginePalette(HPALETTE palette) {
  const std::vector<PALETTEENTRY> entries = EntriesOf(palette);
  // A null or empty palette leaves the engine palette, its generation and the exact flag as they
  // were.
  if (entries.empty()) return;
  ReplaceEngine(Flagged(entries));
  palettes().exact = true;
}

void gfxLoadSystemPalette(HDC dc) {
  std::vector<PALETTEENTRY> entries(kEntries);
  // Devices without a system palette return 0 here, and nothing changes.
  if (GetSystemPaletteEntries(dc, 0, kEntries, entries.data()) == 0) return;
  ReplaceEngine(Flagged(entries));
  palettes().exact = true;
}

// Places each source colour in an entry of its own, in two rounds. All colours first pick their
// nearest free entry and the closest claimant wins it; the losers then pick again, in source
// order, from what is left. Only when every place is known are the entries overwritten, so
// distances are measured against the target's old colours.
void gfxMergeIntoEnginePalette(HPALETTE source, HPALETTE target) {
  std::vector<PALETTEENTRY> colours = EntriesOf(source);
  std::vector<PALETTEENTRY> entries = EntriesOf(target);
  if (colours.empty() || entries.size() != kEntries) return;
  // Colours past the first 236 are dropped, so a source should list its most important ones first.
  if (colours.size() > kMergeLimit) colours.resize(kMergeLimit);
  std::vector<bool> taken(kEntries, false);
  // Marking the static entries as taken keeps them out of both rounds.
  for (UINT i = 0; i < kEntries; ++i) taken[i] = IsStatic(i);
  // First choices: an entry wanted by one colour gives it to that colour, one
  // wanted by several to the closest of them (the later one on ties).
  const size_t n = colours.size();
  std::vector<int> place(n, -1), distance(n, 0);
  std::vector<int> wanted(kEntries, 0);
  for (size_t c = 0; c < n; ++c) {
    place[c] = Nearest(colours[c], entries, taken, &distance[c]);
    if (place[c] >= 0) ++wanted[static_cast<size_t>(place[c])];
  }
  std::vector<bool> done(n, false);
  for (UINT e = 0; e < kEntries; ++e) {
    if (wanted[e] == 0) continue;
    int best = -1;
    for (size_t c = 0; c < n; ++c) {
      // Claimants at distances 5, 3 and 3 leave the entry to the third, because an equal distance
      // replaces the earlier one.
      if (place[c] == static_cast<int>(e) && (best < 0 || distance[c] <= distance[static_cast<size_t>(best)])) {
        best = static_cast<int>(c);
      }
    }
    done[static_cast<size_t>(best)] = true;
    taken[e] = true;
  }
  for (size_t c = 0; c < n; ++c) {
    if (done[c]) continue;
    int d = 0;
    // Each loser marks its new entry at once, so two losers cannot end up sharing one.
    place[c] = Nearest(colours[c], entries, taken, &d);
    if (place[c] >= 0) taken[static_cast<size_t>(place[c])] = true;
  }
  std::vector<bool> used(kEntries, false);
  for (size_t c = 0; c < n; ++c) {
    if (place[c] >= 0) used[static_cast<size_t>(place[c])] = true;
  }
  for (size_t c = 0; c < n; ++c) {
    int e = place[c];
    if (e < 0 || IsStatic(static_cast<UINT>(e))) {
      // A colour without an entry of its own goes to the next free one from 10 up.
      for (UINT f = 10; f < 246; ++f) {
        if (!used[f]) {
          e = static_cast<int>(f);
          used[f] = true;
          break;
        }
      }
      if (e < 0) continue;
    }
    entries[static_cast<size_t>(e)] = colours[c];
    entries[static_cast<size_t>(e)].peFlags = PC_NOCOLLAPSE;
  }
  const std::vector<PALETTEENTRY> system = SystemEntries();
  for (UINT i = 0; i < kEntries; ++i) {
    if (IsStatic(i)) entries[i] = {system[i].peRed, system[i].peGreen, system[i].peBlue, 0};
  }
  SetPaletteEntries(target, 0, kEntries, entries.data());
  // The generation and the brush cache concern only the engine palette; any other target needs
  // neither step.
  if (target != engState().enginePalette) return;
  PaletteChanged();
  gfxSetPenState(0, 0, nullptr, 0);
}

BOOL gfxIsPaletteDC(HDC dc) {
  return dc != 0 && (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) != 0 && GetDeviceCaps(dc, SIZEPALETTE) == 256;
}

HPALETTE gfxPaletteForDC(HDC dc) {
  if (gfxIsPaletteDC(dc)) {
    // A palette DC may have a palette other than the engine's selected, and that one wins.
    if (const auto selected = static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL))) return selected;
  }
  return engState().enginePalette;
}

// A null pointer and a pointer to a 0 handle differ: the first lets the DC's kind decide, the
// second asks for the stock palette. The return value is what SelectPalette gave back, for the
// caller to select again later.
HPALETTE gfxSelectEnginePalette(HDC dc, const HPALETTE* palette) {
  if (dc == 0) return engState().enginePalette;
  const auto fallback = static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE));
  HPALETTE chosen = 0;
  if (palette != nullptr) {
    chosen = *palette != 0 ? *palette : fallback;
  } else {
    const DWORD type = GetObjectType(dc);
    const bool metafile = type == OBJ_METADC || type == OBJ_ENHMETADC;
    chosen = metafile || !bxIsRasterDC(dc) || engState().enginePalette == 0 ? fallback : engState().enginePalette;
  }
  const HPALETTE previous = SelectPalette(dc, chosen, FALSE);
  if (chosen != fallback) RealizePalette(dc);
  return previous;
}

HDC gfxCreateMemDC(HDC dc) {
  HDC memory = CreateCompatibleDC(dc);
  if (memory == 0) return 0;
  // The memory DC takes the palette of the DC it copies, so that both map colours alike.
  const HPALETTE palette = gfxPaletteForDC(dc);
  if (palette != 0) {
    SelectPalette(memory, palette, FALSE);
    RealizePalette(memory);
  }
  return memory;
}

void gfxDeleteMemDC(HDC dc) {
  if (dc == 0) return;
  // Puts the stock palette back first, so the palette selected by gfxCreateMemDC is no longer in
  // use by this DC when it goes.
  SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE);
  DeleteDC(dc);
}

HBRUSH gfxBrushForColor(HPALETTE palette, COLORREF colour) {
  if (palette == 0) return bxCreateHalftoneBrush(colour);
  // This bit marks a PALETTEINDEX value, which holds an entry number and not red, green and blue,
  // so it is passed on untouched.
  if ((colour & 0x01000000) != 0) return CreateSolidBrush(colour);
  const COLORREF plain = colour & 0xFFFFFF;
  if (palettes().exact) {
    PALETTEENTRY entry{};
    const UINT index = GetNearestPaletteIndex(palette, plain);
    if (index != CLR_INVALID && GetPaletteEntries(palette, index, 1, &entry) == 1) {
      // Compares the top six bits of each channel, not the difference: 0x80 and 0x83 agree, while
      // 0x7F and 0x80 do not. A mismatch in one channel is enough for a halftone brush.
      const bool off = ((entry.peRed ^ GetRValue(plain)) & 0xFC) != 0 || ((entry.peGreen ^ GetGValue(plain)) & 0xFC) != 0 ||
                       ((entry.peBlue ^ GetBValue(plain)) & 0xFC) != 0;
      if (off) return bxCreateHalftoneBrush(plain);
    }
  }
  return CreateSolidBrush(PALETTERGB(GetRValue(plain), GetGValue(plain), GetBValue(plain)));
}

HBRUSH gfxBrushForDC(HDC dc, const qxColor* colour) {
  if (dc == 0) {
    gfxPatternBrush(0, 0);
    gfxModePatternBrush(0, {}, {}, 0);
    return 0;
  }
  if (colour == nullptr) return 0;
  const COLORREF plain = clrToColorRef(colour, 0);
  // Uses the engine palette even if the DC has another one selected. The brush is new, so the
  // caller owns it.
  if (gfxIsPaletteDC(dc)) return gfxBrushForColor(engState().enginePalette, plain);
  return CreateSolidBrush(plain);
}

namespace engine {

BOOL SharedObjects::gfxCreateSharedObjects() { return gfxInitPalettes(); }

namespace {
Seam<SharedObjects> g_sharedObjects;
}  // namespace

SharedObjects& sharedObjects() { return g_sharedObjects.get(); }
void InstallSharedObjects(SharedObjects* maker) { g_sharedObjects.install(maker); }

}  // namespace engine
