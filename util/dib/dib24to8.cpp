// Conversion of pictures to 8 bits on a palette: table translation for
// palette pictures, a 5-5-5 cell map (kept between calls) for deep ones,
// optionally with integer Floyd-Steinberg error diffusion.
#include "dib/color_key.h"
#include "dib/dib_block.h"
#include "dib/palette_match.h"

#include <qndul50/colorreduce.h>

#include <platform/gdi/drawing_objects.h>

#include <algorithm>
#include <array>
#include <memory>

using namespace qnd::dib;

namespace {

// One cell for each 15-bit key, five bits per channel.
constexpr int kKeys = 32768;

enum CellState : BYTE { kFree = 0, kAssigned = 1, kPaletteCell = 2, kNeighbour = 3 };

// A cell's index means something only once its state is no longer free. The map is tied to the
// palette in entries and has to be rebuilt when those colours change.
struct ConversionMap {
  std::vector<PALETTEENTRY> entries;
  std::array<BYTE, kKeys> state{};
  std::array<BYTE, kKeys> index{};
};

// Kept from one deep conversion to the next: conversions run on one thread.
std::unique_ptr<ConversionMap>& KeptMap() {
  static std::unique_ptr<ConversionMap> map;
  return map;
}

// Fills the map in two passes, so that every palette colour owns its cell before neighbours are
// handed out. When two entries share a cell, the later one wins.
void Seed(ConversionMap& map) {
  for (size_t i = 0; i < map.entries.size(); ++i) {
    const PALETTEENTRY& e = map.entries[i];
    const int key = KeyOf(e.peRed, e.peGreen, e.peBlue);
    map.state[key] = kPaletteCell;
    map.index[key] = static_cast<BYTE>(i);
  }
  for (int key = 0; key < kKeys; ++key) {
    // Only palette cells spread. Cells marked as neighbours during this same loop are passed over,
    // so the seeding goes no further than one step.
    if (map.state[key] != kPaletteCell) continue;
    const int r = key >> 10, g = (key >> 5) & 31, b = key & 31;
    // Steps of two leave out zero, so only the eight diagonal cells are reached, where all three
    // channels differ by one. Cell (5,5,5) seeds (4,4,4) and (6,4,6), but not (5,5,6).
    for (int dr = -1; dr <= 1; dr += 2)
      for (int dg = -1; dg <= 1; dg += 2)
        for (int db = -1; db <= 1; db += 2) {
          const int nr = r + dr, ng = g + dg, nb = b + db;
          if (nr < 0 || nr > 31 || ng < 0 || ng > 31 || nb < 0 || nb > 31) continue;
          const int neighbour = (nr << 10) | (ng << 5) | nb;
          // The first claim stands: a neighbour of two palette cells goes to the one with the
          // lower key.
          if (map.state[neighbour] != kFree) continue;
          map.state[neighbour] = kNeighbour;
          map.index[neighbour] = map.index[key];
        }
  }
}

// Searches the palette only on the first visit to a cell. The colour that arrives first decides
// for all others in that cell, also in later calls that reuse the map.
BYTE Lookup(ConversionMap& map, int r, int g, int b) {
  const int key = KeyOf(r, g, b);
  if (map.state[key] == kFree) {
    map.state[key] = kAssigned;
    map.index[key] = Nearest(map.entries, r, g, b);
  }
  return map.index[key];
}

// The palette search runs once per table entry instead of once per pixel. Pixel values beyond the
// source's table become index 0.
void TranslateTable(const Layout& source, const Layout& target, const std::vector<PALETTEENTRY>& entries) {
  std::array<BYTE, 256> translate{};
  const std::vector<RGBQUAD> colors = ColorsOf(source);
  for (size_t i = 0; i < colors.size(); ++i) translate[i] = Nearest(entries, colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
  for (LONG y = 0; y < source.height; ++y) {
    const BYTE* in = source.row(y);
    BYTE* out = target.row(y);
    for (LONG x = 0; x < source.width; ++x)
      out[x] = translate[source.bpp == 8 ? in[x] : ((x % 2 ? in[x / 2] : in[x / 2] >> 4) & 15)];
  }
}

void MapDeep(const Layout& source, const Layout& target, ConversionMap& map) {
  const int step = source.bpp / 8;
  for (LONG y = 0; y < source.height; ++y) {
    const BYTE* in = source.row(y);
    BYTE* out = target.row(y);
    for (LONG x = 0; x < source.width; ++x) {
      const Rgb c = DeepPixel(in + x * step, source.bpp);
      out[x] = Lookup(map, c.r, c.g, c.b);
    }
  }
}

// Spreads each pixel's error to the right and into the next row processed. Rows are stored from
// the bottom, so "above" holds errors from the row just done, which lies lower in the picture.
void DitherDeep(const Layout& source, const Layout& target, ConversionMap& map) {
  const int step = source.bpp / 8;
  // The extra cell takes the share that the last pixel of a row sends to its right.
  const size_t cells = static_cast<size_t>(source.width + 1) * 3;
  std::vector<int> above(cells, 0), below(cells, 0);
  for (LONG y = 0; y < source.height; ++y) {
    const BYTE* in = source.row(y);
    BYTE* out = target.row(y);
    std::fill(below.begin(), below.end(), 0);
    int carry[3] = {0, 0, 0};
    for (LONG x = 0; x < source.width; ++x) {
      const Rgb c = DeepPixel(in + x * step, source.bpp);
      int v[3] = {c.r, c.g, c.b};
      for (int k = 0; k < 3; ++k) {
        v[k] += carry[k] + (x > 0 ? above[3 * x + k] : 0);
        // Carried errors can push a channel out of range, and the key needs 0 to 255.
        v[k] = std::clamp(v[k], 0, 255);
      }
      const BYTE index = Lookup(map, v[0], v[1], v[2]);
      out[x] = index;
      const PALETTEENTRY& p = map.entries[index];
      const int chosen[3] = {p.peRed, p.peGreen, p.peBlue};
      for (int k = 0; k < 3; ++k) {
        const int e = v[k] - chosen[k];
        // Each half is split by subtraction, so truncation loses nothing. An error of 16 gives 7
        // to the right, 1 diagonally ahead, 5 to the same column and 3 diagonally back.
        const int d = e / 2;
        carry[k] = 7 * d / 8;
        // Plain assignment is right here, because this pixel is the first in the row to reach that
        // cell; the later shares are added to it.
        below[3 * (x + 1) + k] = d - 7 * d / 8;
        const int h = e - d;
        below[3 * x + k] += 5 * h / 8;
        if (x > 0) below[3 * (x - 1) + k] += h - 5 * h / 8;
      }
    }
    std::swap(above, below);
  }
}

// Writes the palette into the target's table; false when the table is
// smaller than the palette.
bool WriteTable(bxPackedDib target, const Layout& t, const std::vector<PALETTEENTRY>& entries) {
  if (!t.table || t.colors < entries.size()) return false;
  for (size_t i = 0; i < entries.size(); ++i) {
    BYTE* e = t.table + 4 * i;
    e[0] = entries[i].peBlue;
    e[1] = entries[i].peGreen;
    e[2] = entries[i].peRed;
    e[3] = 0;
  }
  Write<DWORD>(target, field::kClrUsed, static_cast<DWORD>(entries.size()));
  return true;
}

// Palette flags are ignored, so a palette that differs only in them still reuses the kept map.
bool SameColors(const std::vector<PALETTEENTRY>& a, const std::vector<PALETTEENTRY>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const PALETTEENTRY& x, const PALETTEENTRY& y) {
           return x.peRed == y.peRed && x.peGreen == y.peGreen && x.peBlue == y.peBlue;
         });
}

// Sizes and formats are checked before anything is written to the target.
bool Convert(bxPackedDib source, bxPackedDib target, HPALETTE palette, BOOL dither) {
  const std::optional<Layout> s = bxDIBAccessPTR(source, FALSE) ? LayoutOf(source) : std::nullopt;
  const std::optional<Layout> t0 = bxDIBAccessPTR(target, FALSE) ? LayoutOf(target) : std::nullopt;
  if (!s || !t0 || s->rle() || s->core() || t0->core() || t0->bpp != 8 || t0->rle()) return false;
  if (t0->width != s->width || t0->height != s->height) return false;
  std::vector<PALETTEENTRY> entries = PaletteEntries(palette);
  if (entries.empty()) return false;
  if (entries.size() > 256) entries.resize(256);
  // The table may shrink (colours used) but never grow past its room.
  if (!WriteTable(target, *t0, entries)) return false;
  // The layout is read again because the new colour count may have moved the start of the pixels.
  const Layout t = *LayoutOf(target);
  // The kept map is taken out here, so a palette source or a refused depth below frees it. Only a
  // finished deep conversion puts one back.
  std::unique_ptr<ConversionMap> previous = std::move(KeptMap());
  if (s->bpp <= 8) {
    if (s->bpp != 4 && s->bpp != 8) return false;
    TranslateTable(*s, t, entries);
    return true;
  }
  auto map = std::make_unique<ConversionMap>();
  if (previous && SameColors(previous->entries, entries)) {
    map = std::move(previous);
  } else {
    map->entries = entries;
    Seed(*map);
  }
  if (dither) DitherDeep(*s, t, *map);
  else MapDeep(*s, t, *map);
  KeptMap() = std::move(map);
  return true;
}

}  // namespace

// A missing or invalid source frees the kept map and returns null, so passing null is the way to
// release it. A target made here belongs to the caller on success and is freed on failure; a
// palette made here is always deleted.
extern "C" bxPackedDib bxDib24toDib8(bxPackedDib source, bxPackedDib target, HPALETTE palette, BOOL dither) {
  if (!source || !bxDIBAccessPTR(source, FALSE)) {
    KeptMap().reset();
    return nullptr;
  }
  const std::optional<Layout> s = LayoutOf(source);
  HPALETTE own_palette = palette ? 0 : bxCreateBIPalette(source);
  bxPackedDib own_target = target ? nullptr : bxCreateDib(8, s->width, s->height);
  if (!palette) palette = own_palette;
  if (!target) target = own_target;
  bool done = false;
  if (!palette || !target) KeptMap().reset();
  else done = Convert(source, target, palette, dither);
  if (own_palette) DeleteObject(own_palette);
  if (!done) {
    bxFreeDibBlock(own_target);
    return nullptr;
  }
  return target;
}
