/*
 * Keeps logical palettes and the one 256-entry system palette that palette-sharing DCs have in
 * common. SelectPalette only puts a palette into a DC; RealizePalette then gives its entries
 * places in the system palette and notes them in the palette's slots. AnimatePalette depends on
 * those slots to change displayed colours in place. SetSystemPaletteUse sets how many slots at
 * each end the next realisation leaves alone. Code that changes the system palette calls
 * RefreshScreenPalette afterwards, so that the display's colour table follows.
 */
#include "gdi/palette.h"
#include "gdi/metafile_recorder.h"

#include "gdi/raster.h"

#include <platform/core.h>
#include <platform/gdi/drawing_objects.h>
#include <platform/gdi/palettes.h>

#include <algorithm>
#include <limits>

namespace platform::gdi {

namespace {

// Limits both CreatePalette and ResizePalette. A logical palette may thus be larger than the
// system palette, and some of its entries may get no slot.
constexpr UINT kMaxPaletteEntries = 1024;
constexpr UINT kStaticHalf = 10;  // static colours at each end of 256
constexpr WORD kPaletteVersion = 0x300;

PALETTEENTRY Entry(BYTE r, BYTE g, BYTE b, BYTE flags = 0) { return PALETTEENTRY{r, g, b, flags}; }

}  // namespace

// The order matters: users of this table split it in the middle, the first ten colours going to
// the low end of a 256-entry palette and the last ten to the high end. It must keep exactly 2 *
// kStaticHalf entries.
const std::vector<PALETTEENTRY>& DefaultPaletteEntries() {
  static const std::vector<PALETTEENTRY> entries = {
      Entry(0, 0, 0),       Entry(128, 0, 0),     Entry(0, 128, 0),     Entry(128, 128, 0),   Entry(0, 0, 128),
      Entry(128, 0, 128),   Entry(0, 128, 128),   Entry(192, 192, 192), Entry(192, 220, 192), Entry(166, 202, 240),
      Entry(255, 251, 240), Entry(160, 160, 164), Entry(128, 128, 128), Entry(255, 0, 0),     Entry(0, 255, 0),
      Entry(255, 255, 0),   Entry(0, 0, 255),     Entry(255, 0, 255),   Entry(0, 255, 255),   Entry(255, 255, 255)};
  return entries;
}

// The size stays at 256, which the slot arithmetic elsewhere relies on. Slots 10 to 245 are black
// until a palette is realised.
std::vector<PALETTEENTRY>& SystemPalette() {
  static std::vector<PALETTEENTRY> entries = [] {
    std::vector<PALETTEENTRY> e(256, Entry(0, 0, 0));
    const std::vector<PALETTEENTRY>& d = DefaultPaletteEntries();
    std::copy(d.begin(), d.begin() + kStaticHalf, e.begin());
    // The eleventh default colour lands in slot 246 and white, the last, in slot 255.
    std::copy(d.begin() + kStaticHalf, d.end(), e.end() - kStaticHalf);
    return e;
  }();
  return entries;
}

// The parts add up to 10 + 216 + 20 + 10 = 256 entries.
const std::vector<PALETTEENTRY>& HalftoneEntries() {
  static const std::vector<PALETTEENTRY> entries = [] {
    std::vector<PALETTEENTRY> e;
    const std::vector<PALETTEENTRY>& d = DefaultPaletteEntries();
    e.insert(e.end(), d.begin(), d.begin() + kStaticHalf);
    // Red varies fastest, so a cube colour sits at 10 + r + 6 * g + 36 * b with levels 0 to 5.
    // Full red (5, 0, 0) is entry 15, and the step of 51 takes level 5 to exactly 255.
    for (int b = 0; b < 6; ++b)
      for (int g = 0; g < 6; ++g)
        for (int r = 0; r < 6; ++r) e.push_back(Entry(static_cast<BYTE>(51 * r), static_cast<BYTE>(51 * g), static_cast<BYTE>(51 * b)));
    // Grays between the cube's levels.
    for (int k = 0; k < 20; ++k) {
      // Runs from 6 to 234 in steps of 12.
      const BYTE v = static_cast<BYTE>(12 * k + 6);
      e.push_back(Entry(v, v, v));
    }
    e.insert(e.end(), d.begin() + kStaticHalf, d.end());
    return e;
  }();
  return entries;
}

// An empty list gives 0, so callers must rule that out themselves. In the halftone set, pure red
// is both entry 15 and entry 249; the result is 15. The largest distance, 3 * 255 * 255 = 195075,
// fits an int easily.
UINT NearestEntry(const std::vector<PALETTEENTRY>& entries, COLORREF color) {
  const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
  UINT best = 0;
  int best_distance = std::numeric_limits<int>::max();
  for (UINT i = 0; i < entries.size(); ++i) {
    const int dr = entries[i].peRed - r, dg = entries[i].peGreen - g, db = entries[i].peBlue - b;
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = i;
      if (distance == 0) break;
    }
  }
  return best;
}

namespace {

// One setting for the whole process, not per DC. It is returned by reference so that
// SetSystemPaletteUse can assign to it.
UINT& SystemPaletteUse() {
  static UINT use = SYSPAL_STATIC;
  return use;
}

// Static colours at each end of the system palette under the current use.
UINT StaticHalf() {
  switch (SystemPaletteUse()) {
    // Only slots 0 and 255 stay reserved.
    case SYSPAL_NOSTATIC: return 1;
    case SYSPAL_NOSTATIC256: return 0;
    default: return kStaticHalf;
  }
}

}  // namespace

}  // namespace platform::gdi

using namespace platform::gdi;

namespace {

// The new palette has no slots yet, which marks it as not realised.
HPALETTE AddPalette(std::vector<PALETTEENTRY> entries) {
  auto palette = std::make_unique<Palette>();
  palette->entries = std::move(entries);
  HPALETTE handle = Objects().add(std::move(palette));
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

}  // namespace

extern "C" {

HPALETTE CreatePalette(const LOGPALETTE* logpalette) {
  if (!logpalette || logpalette->palVersion != kPaletteVersion || logpalette->palNumEntries == 0 ||
      logpalette->palNumEntries > kMaxPaletteEntries) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // palPalEntry is declared as a short array at the end of the structure; the caller must have
  // palNumEntries entries in memory there. They are copied, so the LOGPALETTE may be freed
  // afterwards.
  const PALETTEENTRY* first = logpalette->palPalEntry;
  return AddPalette(std::vector<PALETTEENTRY>(first, first + logpalette->palNumEntries));
}

// The DC is not used. Each call makes a separate palette for the caller to delete.
HPALETTE CreateHalftonePalette(HDC) { return AddPalette(HalftoneEntries()); }

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, LPPALETTEENTRY entries) {
  const Palette* palette = ObjectAs<Palette>(handle, OBJ_PAL);
  if (!palette) return 0;
  const UINT size = static_cast<UINT>(palette->entries.size());
  if (!entries) return size;
  if (start >= size) return 0;
  // start is below size here, so the subtraction cannot wrap. With 256 entries, a start of 250 and
  // a count of 20, 6 entries are copied.
  const UINT n = std::min(count, size - start);
  std::copy_n(palette->entries.begin() + start, n, entries);
  return n;
}

// Changes the logical entries only. The system palette keeps the old colours until the palette is
// realised again.
UINT SetPaletteEntries(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
  Palette* palette = ObjectAs<Palette>(handle, OBJ_PAL);
  if (!palette || palette->stock || !entries) return 0;
  const UINT size = static_cast<UINT>(palette->entries.size());
  if (start >= size) return 0;
  const UINT n = std::min(count, size - start);
  std::copy_n(entries, n, palette->entries.begin() + start);
  return n;
}

BOOL ResizePalette(HPALETTE handle, UINT count) {
  Palette* palette = ObjectAs<Palette>(handle, OBJ_PAL);
  if (!palette || palette->stock || count == 0 || count > kMaxPaletteEntries) return FALSE;
  // Added entries are black without flags. The slots are not resized with the entries, so the two
  // lengths can differ until the next realisation; AnimatePalette allows for that.
  palette->entries.resize(count, Entry(0, 0, 0));
  return TRUE;
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
  const Palette* palette = ObjectAs<Palette>(handle, OBJ_PAL);
  if (!palette || palette->entries.empty()) return CLR_INVALID;
  return NearestEntry(palette->entries, color & 0x00FFFFFF);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  DeviceContext* dc = DcOf(hdc);
  Surface* surface = dc ? dc->surface() : nullptr;
  if (!surface) return CLR_INVALID;
  // Converts the colour to a pixel value of the surface and back, which leaves the colour that the
  // surface can really hold.
  return surface->color_of(surface->value_of(ResolveColor(*dc, color)));
}

// The last argument has no effect. The new palette is held before the old one is released, and
// nothing on the display changes until RealizePalette.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->SelectPalette(palette);
  DeviceContext* dc = DcOf(hdc);
  Palette* object = ObjectAs<Palette>(palette, OBJ_PAL);
  if (!dc || !object || object->delete_pending) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  HPALETTE previous = dc->state.palette;
  if (previous == palette) return previous;
  HoldObject(palette);
  dc->state.palette = palette;
  ReleaseObject(previous);
  return previous;
}

// Gives each entry a slot in one of three ways: an explicit entry names its slot, a shareable
// colour joins an equal one, and others take the next free slot. Returns how many slots changed
// colour, not how many entries were mapped.
UINT RealizePalette(HDC hdc) {
  if (MetafileRecorder* mf = RecorderOf(hdc)) mf->sink().RealizePalette();
  DeviceContext* dc = DcOf(hdc);
  if (!dc) return GDI_ERROR;
  Palette* palette = ObjectAs<Palette>(dc->state.palette, OBJ_PAL);
  if (!palette || palette->stock || !SharesSystemPalette(*dc)) return 0;
  std::vector<PALETTEENTRY>& system = SystemPalette();
  // A memory DC realises in the background: the system palette and the
  // slots the display's realisation gave the palette stay as they are.
  if (dc->type == OBJ_MEMDC) return 0;
  // The realised palette takes the free middle of the system palette; its
  // colours already there are shared unless they ask not to be.
  const UINT statics = StaticHalf();
  // With ten statics at each end, next starts at 10 and last is 246, which leaves 236 slots to
  // hand out.
  UINT next = statics;
  const UINT last = 256 - statics;
  UINT mapped = 0;
  // Drops the result of an earlier realisation. Entries that the loop gives no slot keep -1.
  palette->slots.assign(palette->entries.size(), -1);
  for (size_t index = 0; index < palette->entries.size(); ++index) {
    const PALETTEENTRY& e = palette->entries[index];
    if (e.peFlags & PC_EXPLICIT) {
      // An explicit entry carries a slot number instead of a colour, low byte in red and high byte
      // in green. Red 5 with green 0 means slot 5; green 1 makes at least 256, which is out of
      // range and stays -1.
      const WORD slot = static_cast<WORD>(e.peRed | (e.peGreen << 8));
      if (slot < 256) palette->slots[index] = static_cast<int16_t>(slot);
      continue;
    }
    const COLORREF color = RGB(e.peRed, e.peGreen, e.peBlue);
    // A PC_RESERVED entry needs a slot to itself because AnimatePalette rewrites it in place,
    // which would recolour any entry sharing it.
    const bool shareable = !(e.peFlags & (PC_NOCOLLAPSE | PC_RESERVED));
    if (shareable) {
      auto in_use = [&](UINT i) { return RGB(system[i].peRed, system[i].peGreen, system[i].peBlue) == color; };
      int found = -1;
      // Searches the static slots from both ends inwards, so white is found at 255 on the first
      // step while the static colours are in place.
      for (UINT i = 0; i < statics && found < 0; ++i) found = in_use(i) ? static_cast<int>(i) : in_use(255 - i) ? static_cast<int>(255 - i) : -1;
      // Stops at next: the slots beyond still hold colours from an earlier realisation that later
      // entries may overwrite.
      for (UINT i = statics; i < next && found < 0; ++i) found = in_use(i) ? static_cast<int>(i) : -1;
      if (found >= 0) {
        palette->slots[index] = static_cast<int16_t>(found);
        continue;
      }
    }
    if (next >= last) break;
    palette->slots[index] = static_cast<int16_t>(next);
    // A slot that already holds the colour (the same palette realised
    // again) changes nothing.
    const PALETTEENTRY entry = Entry(e.peRed, e.peGreen, e.peBlue);
    // The flags were left out of the new entry, since they belong to the logical palette.
    // Realising an unchanged palette twice in a row returns 0 the second time.
    PALETTEENTRY& slot = system[next++];
    if (slot.peRed != entry.peRed || slot.peGreen != entry.peGreen || slot.peBlue != entry.peBlue) ++mapped;
    slot = entry;
  }
  RefreshScreenPalette();
  return mapped;
}

UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !SharesSystemPalette(*dc)) return 0;
  const std::vector<PALETTEENTRY>& system = SystemPalette();
  if (!entries) return static_cast<UINT>(system.size());
  if (start >= system.size()) return 0;
  const UINT n = std::min<UINT>(count, static_cast<UINT>(system.size()) - start);
  std::copy_n(system.begin() + start, n, entries);
  return n;
}

// Changes only entries marked PC_RESERVED and skips the others silently; TRUE comes back even if
// no entry was changed.
BOOL AnimatePalette(HPALETTE handle, UINT start, UINT count, const PALETTEENTRY* entries) {
  Palette* palette = ObjectAs<Palette>(handle, OBJ_PAL);
  if (!palette || palette->stock || !entries) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::vector<PALETTEENTRY>& system = SystemPalette();
  bool shown = false;
  for (UINT i = 0; i < count && start + i < palette->entries.size(); ++i) {
    PALETTEENTRY& entry = palette->entries[start + i];
    if (!(entry.peFlags & PC_RESERVED)) continue;
    // The flags are replaced too, so a new entry without PC_RESERVED cannot be animated again.
    entry = entries[i];
    // The slots are empty before the first realisation and can be shorter than the entries after
    // ResizePalette, hence the bounds test. Without a slot only the logical entry changes.
    const int slot = start + i < palette->slots.size() ? palette->slots[start + i] : -1;
    if (slot < 0) continue;
    system[static_cast<size_t>(slot)] = Entry(entries[i].peRed, entries[i].peGreen, entries[i].peBlue);
    shown = true;
  }
  // One refresh covers the whole range, and none is made when no displayed slot changed.
  if (shown) RefreshScreenPalette();
  return TRUE;
}

UINT SetSystemPaletteUse(HDC hdc, UINT use) {
  DeviceContext* dc = DcOf(hdc);
  if (!dc || !SharesSystemPalette(*dc) || use < SYSPAL_STATIC || use > SYSPAL_NOSTATIC256) return SYSPAL_ERROR;
  const UINT previous = SystemPaletteUse();
  // Giving up static colours alters no slot yet; the next RealizePalette uses the wider range. The
  // old value was read first because it is both the result and the test below.
  SystemPaletteUse() = use;
  // Back to the static colours: the 20 of the default palette take their
  // places at both ends again.
  if (use == SYSPAL_STATIC && previous != SYSPAL_STATIC) {
    std::vector<PALETTEENTRY>& system = SystemPalette();
    const std::vector<PALETTEENTRY>& d = DefaultPaletteEntries();
    std::copy(d.begin(), d.begin() + kStaticHalf, system.begin());
    std::copy(d.begin() + kStaticHalf, d.end(), system.end() - kStaticHalf);
    RefreshScreenPalette();
  }
  return previous;
}

UINT GetSystemPaletteUse(HDC hdc) {
  DeviceContext* dc = DcOf(hdc);
  return dc && SharesSystemPalette(*dc) ? SystemPaletteUse() : SYSPAL_ERROR;
}

}  // extern "C"
