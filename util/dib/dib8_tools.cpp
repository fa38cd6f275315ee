// Transparency masks, the transparency convention of palette pictures,
// colour-table compaction and RLE expansion.
#include "dib/changed_area.h"
#include "dib/dib_block.h"
#include "dib/index_pixels.h"
#include "dib/palette_match.h"

#include <qndul50/halftone.h>

#include "gdi/dib.h"

#include <platform/gdi/bitmaps.h>
#include <platform/gdi/drawing_objects.h>

#include <algorithm>
#include <limits>
#include <cstring>

using namespace qnd::dib;

namespace qnd::dib {

// Rewrites the colour table in place and closes the gap before the pixels, which follow the table
// directly. The table can shrink but not grow. Afterwards the caller's layout is out of date,
// since its pixel pointer still shows the old place.
bool ReplaceTable(bxPackedDib dib, const Layout& l, const std::vector<RGBQUAD>& table, DWORD used, DWORD important) {
  const size_t old_bytes = l.colors * 4;
  const size_t new_bytes = static_cast<size_t>(used) * 4;
  if (l.core() || l.ref() || new_bytes > old_bytes || table.size() > used) return false;
  // The pixels must move before the new table is written. Going from 256 to 16 entries shifts them
  // down by 1024 - 64 = 960 bytes, and the two ranges usually overlap, hence memmove.
  if (new_bytes != old_bytes) std::memmove(l.table + new_bytes, l.bits, l.pixel_bytes());
  std::fill_n(l.table, new_bytes, BYTE{0});
  for (size_t i = 0; i < table.size(); ++i) std::memcpy(l.table + 4 * i, &table[i], 4);
  Write<DWORD>(dib, field::kClrUsed, used);
  Write<DWORD>(dib, field::kClrImportant, important);
  return true;
}

}  // namespace qnd::dib

namespace {

bool IsBlack(const RGBQUAD& c) { return (c.rgbRed | c.rgbGreen | c.rgbBlue) == 0; }

// Pads the count as the flags ask: with both set, 10 colours give 16 and 40 give 256.
DWORD UsedCount(size_t entries, DWORD flags) {
  DWORD used = static_cast<DWORD>(entries);
  if ((flags & DIB8_MIN16) && used < 16) used = 16;
  if ((flags & DIB8_MAX256) && used > 16) used = 256;
  return used;
}

// Resolves a transparent colour key; false for an invalid one.
bool KeyColor(const Layout& l, DWORD key, RGBQUAD& color) {
  const DWORD kind = key & 0xFF000000u;
  if (kind == 0 || kind == BXKEY_COLOR) {
    color = RGBQUAD{GetBValue(key), GetGValue(key), GetRValue(key), 0};
    return true;
  }
  if (kind != BXKEY_INDEX) return false;
  const DWORD index = key & 0xFFFFFF;
  const std::vector<RGBQUAD> colors = ColorsOf(l);
  // An index key works only for palette pictures and must lie inside the colour table.
  if (l.bpp > 8 || index >= colors.size()) return false;
  color = colors[index];
  return true;
}

bool SameColor(const RGBQUAD& a, const RGBQUAD& b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// Transparency of each pixel, rows from the bottom; empty on failure.
std::vector<BYTE> MaskBits(HBITMAP mask, const Layout& l, bool reverse) {
  bxPackedDib bits = bxDibFromBitmap(mask, 0, 1, 0, DIB_RGB_COLORS);
  std::vector<BYTE> transparent;
  if (!bits) return transparent;
  const Layout m = *LayoutOf(bits);
  if (m.width == l.width && m.height == l.height) {
    transparent.resize(static_cast<size_t>(l.width) * l.height);
    for (LONG y = 0; y < l.height; ++y)
      for (LONG x = 0; x < l.width; ++x) {
        // Bits run from the highest down: x = 10 is in byte 1, shifted right by 5. A set bit means
        // transparent unless reverse is given.
        const bool white = (m.row(y)[x / 8] >> (7 - x % 8)) & 1;
        transparent[static_cast<size_t>(y) * l.width + x] = white != reverse;
      }
  }
  bxFreeDibBlock(bits);
  return transparent;
}

}  // namespace

// Builds a mask with set bits for the pixels that match the key, finds the bounds of the others
// and can blacken the matches, all in one pass. The bounds count rows from the top, with right and
// bottom exclusive.
extern "C" BOOL bxMaskFromDIB(bxPackedDib* dib, DWORD key, DWORD flags, HBITMAP* mask, RECT* bounds) {
  if (!dib || !*dib) return FALSE;
  *dib = bxConvertDib(*dib, 0, BXCONV_EXPAND);
  const std::optional<Layout> l = bxDIBAccessPTR(*dib, FALSE) ? LayoutOf(*dib) : std::nullopt;
  if (!l || l->core() || l->rle() || l->bpp == 1 || l->width >= kMaxSide) return FALSE;
  RGBQUAD color;
  if (!KeyColor(*l, key, color)) return FALSE;
  const bool blacken = (flags & BXMFD_BLACKEN) && !IsBlack(color);
  // With five bits compared, a key channel of 200 matches 200 to 207.
  const BYTE top5 = (flags & BXMFD_TOP5) ? 0xF8 : 0xFF;
  std::vector<bool> transparent_index(256, false);
  int replacement = 0;
  if (l->bpp <= 8) {
    const std::vector<RGBQUAD> colors = ColorsOf(*l);
    // The comparison is by colour, so an index key also clears every other entry of the same
    // colour.
    for (size_t i = 0; i < colors.size(); ++i) transparent_index[i] = SameColor(colors[i], color);
    const auto black = std::find_if(colors.begin(), colors.end(), IsBlack);
    // The table itself is left as it is, so blackened pixels take its first black entry, or index
    // 0 when there is none.
    if (black != colors.end()) replacement = static_cast<int>(black - colors.begin());
  }
  // Packs the key as 5-5-5; red 255 with blue 255 gives 0x7C1F. The top bit of a pixel is left out
  // of the comparison.
  const WORD key16 = static_cast<WORD>(((color.rgbRed >> 3) << 10) | ((color.rgbGreen >> 3) << 5) | (color.rgbBlue >> 3));
  // CreateBitmap expects rows padded to 16 bits: 17 pixels take 4 bytes.
  const LONG mask_stride = ((l->width + 15) / 16) * 2;
  std::vector<BYTE> mask_bits(static_cast<size_t>(mask_stride) * l->height, 0);
  // Starts inside out, so the first opaque pixel sets all four sides. If there is none, right
  // stays 0 and the result is an empty rectangle.
  RECT opaque{l->width, l->height, 0, 0};
  const int step = l->bpp / 8;
  for (LONG top = 0; top < l->height; ++top) {
    // The mask is built from the top row down, while the picture is stored from the bottom up.
    BYTE* row = l->row(l->height - 1 - top);
    for (LONG x = 0; x < l->width; ++x) {
      bool clear;
      BYTE* p = l->bpp > 8 ? row + x * step : nullptr;
      switch (l->bpp) {
        case 4: case 8: clear = transparent_index[IndexAt(*l, row, x)]; break;
        case 16: clear = (Read<WORD>(p, 0) & 0x7FFF) == key16; break;
        case 24:
          clear = (p[0] & top5) == (color.rgbBlue & top5) && (p[1] & top5) == (color.rgbGreen & top5) &&
                  (p[2] & top5) == (color.rgbRed & top5);
          break;
        default:
          clear = (p[1] & top5) == (color.rgbRed & top5) && (p[2] & top5) == (color.rgbGreen & top5) &&
                  (p[3] & top5) == (color.rgbBlue & top5);
      }
      if (!clear) {
        opaque = RECT{std::min(opaque.left, x), std::min(opaque.top, top), std::max(opaque.right, x + 1),
                      std::max(opaque.bottom, top + 1)};
        continue;
      }
      mask_bits[static_cast<size_t>(top) * mask_stride + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
      if (!blacken) continue;
      if (l->bpp <= 8) SetIndex(*l, row, x, replacement);
      else std::fill_n(p, step, BYTE{0});
    }
  }
  if (bounds) *bounds = opaque.right > opaque.left ? opaque : RECT{0, 0, 0, 0};
  if (mask) {
    *mask = CreateBitmap(l->width, l->height, 1, 1, mask_bits.data());
    if (!*mask) return FALSE;
  }
  return TRUE;
}

// Makes zero mean transparent: zero bytes in deep pictures, index 0 in palette ones. Opaque black
// is lifted to a blue of 8 so that it stays distinct. For palette pictures the mask must have the
// same size, and the indices are remapped as the pixels are visited.
extern "C" BOOL dib8MakeTransparent(bxPackedDib dib, HBITMAP mask, DWORD flags) {
  const std::optional<Layout> l = bxDIBAccessPTR(dib, FALSE) ? LayoutOf(dib) : std::nullopt;
  if (!l || l->core() || l->ref() || l->rle()) return FALSE;
  const std::vector<BYTE> transparent = MaskBits(mask, *l, (flags & DIB8_REVERSE) != 0);
  if (transparent.empty()) return FALSE;
  const auto is_clear = [&](LONG x, LONG y) { return transparent[static_cast<size_t>(y) * l->width + x] != 0; };
  if (l->bpp > 8) {
    const int step = l->bpp / 8;
    for (LONG y = 0; y < l->height; ++y)
      for (LONG x = 0; x < l->width; ++x) {
        BYTE* p = l->row(y) + x * step;
        if (is_clear(x, y)) std::fill_n(p, step, BYTE{0});
        else if (std::all_of(p, p + step, [](BYTE b) { return b == 0; })) p[0] = 8;
      }
    return TRUE;
  }
  if (l->bpp != 8 && l->bpp != 4) return FALSE;
  const std::vector<RGBQUAD> old = ColorsOf(*l);
  const int limit = l->bpp == 8 ? 254 : 15;
  std::vector<int> remap(256, -1);
  // Entry 0 is reserved for transparency before any colour is placed.
  std::vector<RGBQUAD> table{RGBQUAD{0, 0, 0, 0}};
  const auto lifted = [](RGBQUAD c) { return IsBlack(c) ? RGBQUAD{8, 0, 0, 0} : c; };
  if (flags & DIB8_KEEPINDICES) {
    for (size_t i = 0; i < old.size(); ++i) remap[i] = static_cast<int>(i);
    // Index 0 now means transparent, so opaque pixels that used it move to 1.
    remap[0] = 1;
    table.assign(old.begin(), old.end());
    if (table.size() < 2) table.resize(2);
    table[1] = lifted(old.empty() ? RGBQUAD{} : old[0]);
    table[0] = RGBQUAD{0, 0, 0, 0};
  }
  for (LONG y = 0; y < l->height; ++y) {
    BYTE* row = l->row(y);
    for (LONG x = 0; x < l->width; ++x) {
      if (is_clear(x, y)) {
        SetIndex(*l, row, x, 0);
        continue;
      }
      const int index = IndexAt(*l, row, x);
      if (remap[index] < 0) {
        // New entries follow the order in which colours first appear. The table stops at 255
        // entries for 8 bits and 16 for 4 bits.
        if (static_cast<int>(table.size()) <= limit) {
          remap[index] = static_cast<int>(table.size());
          table.push_back(lifted(index < static_cast<int>(old.size()) ? old[index] : RGBQUAD{}));
        } else {
          // Out of room: the nearest colour that already has a place.
          std::vector<PALETTEENTRY> placed;
          // Runs parallel to placed and leads from a search result back to the new index.
          std::vector<int> owner;
          for (size_t i = 0; i < old.size(); ++i)
            if (remap[i] >= 0) {
              placed.push_back(PALETTEENTRY{old[i].rgbRed, old[i].rgbGreen, old[i].rgbBlue, 0});
              owner.push_back(remap[i]);
            }
          const RGBQUAD c = index < static_cast<int>(old.size()) ? old[index] : RGBQUAD{};
          // Storing the answer means the search runs once per old index, not once per pixel.
          remap[index] = owner[Nearest(placed, c.rgbRed, c.rgbGreen, c.rgbBlue)];
        }
      }
      SetIndex(*l, row, x, remap[index]);
    }
  }
  return ReplaceTable(dib, *l, table, std::max<DWORD>(UsedCount(table.size(), flags), static_cast<DWORD>(table.size())), 1);
}

// Drops unused entries and numbers the rest in the order the pixels first use them, from the
// bottom row. Pixels 7, 7, 3 become 0, 0, 1; with 5 as the transparent index they become 1, 1, 2.
// Returns the padded table size, or 0 on failure.
extern "C" LONG dib8SortPalette(bxPackedDib dib, DWORD flags, LONG transparentIndex) {
  const std::optional<Layout> l = bxDIBAccessPTR(dib, FALSE) ? LayoutOf(dib) : std::nullopt;
  if (!l || l->core() || l->ref() || l->rle() || (l->bpp != 8 && l->bpp != 4)) return 0;
  const std::vector<RGBQUAD> old = ColorsOf(*l);
  // A transparent index outside the table is ignored and the sort goes on without one.
  const bool transparent = (flags & DIB8_TRANSPARENT) && transparentIndex >= 0 && transparentIndex < static_cast<LONG>(old.size());
  std::vector<int> remap(256, -1);
  std::vector<RGBQUAD> table;
  if (transparent) {
    remap[transparentIndex] = 0;
    table.push_back(RGBQUAD{0, 0, 0, 0});
  }
  for (LONG y = 0; y < l->height; ++y) {
    BYTE* row = l->row(y);
    for (LONG x = 0; x < l->width; ++x) {
      const int index = IndexAt(*l, row, x);
      if (remap[index] < 0) {
        remap[index] = static_cast<int>(table.size());
        RGBQUAD c = index < static_cast<int>(old.size()) ? old[index] : RGBQUAD{};
        // Entry 0 is black for transparency, so any other black gets a trace of blue to stay
        // distinct.
        if (transparent && IsBlack(c)) c.rgbBlue = 1;
        table.push_back(c);
      }
      SetIndex(*l, row, x, remap[index]);
    }
  }
  const DWORD used = UsedCount(table.size(), flags);
  // The important count keeps the number of real entries when the table is padded: 10 colours
  // padded to 16 are stored as 16 used, 10 important.
  if (!ReplaceTable(dib, *l, table, used, static_cast<DWORD>(table.size()))) return 0;
  return static_cast<LONG>(used);
}

namespace {

// Draws the source over what the target already holds, so a sequence of frames can be played into
// one picture. The area is optional and gathers what was touched.
BOOL PlayRle(bxPackedDib target, bxPackedDib source, BOOL copyColors, ChangedArea* area) {
  const std::optional<Layout> s = bxDIBAccessPTR(source, FALSE) ? LayoutOf(source) : std::nullopt;
  const std::optional<Layout> t = bxDIBAccessPTR(target, FALSE) ? LayoutOf(target) : std::nullopt;
  if (!s || !t || s->core() || t->core() || t->rle()) return FALSE;
  if (copyColors && s->table && t->table) std::memcpy(t->table, s->table, std::min(s->table_bytes, t->table_bytes));
  const LONG width = t->width, height = t->height;
  if (!s->rle()) {
    std::memcpy(t->bits, s->bits, std::min(t->pixel_bytes(), s->pixel_bytes()));
    if (area && height > 0) {
      // The first and last rows are enough to stretch the bounds over the whole picture.
      area->add(0, 0, width);
      area->add(height - 1, 0, width);
    }
    return TRUE;
  }
  if (t->bpp != s->bpp) return FALSE;
  const DrawableInfo drawable = DrawableOf(*s);
  const std::optional<platform::gdi::DibHeader> header = platform::gdi::ReadDibHeader(drawable.info, DIB_RGB_COLORS, nullptr);
  if (!header) return FALSE;
  // The runs go straight into the target's rows; skipped pixels keep what it holds.
  const std::span<const uint8_t> stream{s->bits, s->image_size};
  if (t->bpp != 8) {
    platform::gdi::ForEachRlePixel(*header, stream, [&](int x, int y, int value) {
      if (x >= width || y >= height) return;
      BYTE* row = t->row(y);
      // The old value is read before writing, so pixels that keep their value do not widen the
      // bounds.
      const int was = IndexAt(*t, row, x);
      SetIndex(*t, row, x, value);
      // The bounds go by whole bytes, each holding more than one pixel.
      const LONG perByte = 8 / t->bpp;
      // At 4 bits a change at x = 5 reports columns 4 to 6, the end being exclusive and cut at the
      // width.
      if (area && IndexAt(*t, row, x) != was) area->add(y, x / perByte * perByte, std::min(width, (x / perByte + 1) * perByte));
    });
    return TRUE;
  }
  // Whole spans at a time, each cut to the target's rows.
  auto fits = [&](int x, int y, int count) { return y < height && x < width ? std::min<LONG>(count, width - x) : 0; };
  platform::gdi::ForEachRleSpan(
      *header, stream,
      [&](int x, int y, int count, uint8_t value) {
        if (const LONG n = fits(x, y, count)) WriteSpan(t->row(y) + x, y, x, n, nullptr, value, area);
      },
      [&](int x, int y, int count, const uint8_t* bytes) {
        if (const LONG n = fits(x, y, count)) WriteSpan(t->row(y) + x, y, x, n, bytes, 0, area);
      });
  return TRUE;
}

}  // namespace

extern "C" BOOL dibPlayRLEDib(bxPackedDib target, bxPackedDib source, BOOL copyColors) {
  return PlayRle(target, source, copyColors, nullptr);
}

extern "C" BOOL dibPlayRLEDibEx(bxPackedDib target, bxPackedDib source, BOOL copyColors, RECT* changed) {
  ChangedArea area;
  const BOOL played = PlayRle(target, source, copyColors, changed ? &area : nullptr);
  // Reading the target's layout without a check is sound here because a successful play has
  // already validated it.
  if (changed) *changed = played ? area.rect(LayoutOf(target)->height) : RECT{0, 0, 0, 0};
  return played;
}
