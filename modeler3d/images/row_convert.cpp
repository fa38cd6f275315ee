// PixelFormat::ConvertRow: the table of supported format pairs and the
// dithered reductions to 8-bit palettes.
#include <algorithm>

#include "images/palette.h"
#include "images/pixel_format.h"
#include "images/scene_services.h"
#include "images/tga_codec.h"

using namespace pixel_code;

namespace {

const PaletteEntry* EntriesOf(const Palette* palette) {
  return palette ? palette->entries : SystemPalette().entries;
}

// Keeps the top three bits of red and green and the top two of blue: 200, 100, 50 gives 192 + 12 +
// 0 = 204. The inputs must already lie in 0-255, or stray bits would spill into the index.
uint8_t CubeIndex(int red, int green, int blue) {
  return static_cast<uint8_t>((red & 0xE0) | (green >> 5) << 2 | blue >> 6);
}

int Clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

void ExpandPaletted(uint8_t* d, const uint8_t* s, const Palette* palette, int n) {
  const PaletteEntry* entries = EntriesOf(palette);
  for (int i = 0; i < n; ++i, d += 4) {
    const PaletteEntry& e = entries[s[i]];
    d[0] = e.blue;
    d[1] = e.green;
    d[2] = e.red;
    d[3] = e.alpha;
  }
}

// The leftmost pixel sits in the highest bits: with 4 bits, byte 0xA3 gives entries 10 and 3.
// Works for depths that divide 8.
void ExpandBits(uint8_t* d, const uint8_t* s, const Palette* palette, int n, int bits) {
  const PaletteEntry* entries = EntriesOf(palette);
  const int perByte = 8 / bits;
  const int mask = (1 << bits) - 1;
  for (int i = 0; i < n; ++i, d += 4) {
    const int shift = 8 - bits * (i % perByte + 1);
    const PaletteEntry& e = entries[(s[i / perByte] >> shift) & mask];
    d[0] = e.blue;
    d[1] = e.green;
    d[2] = e.red;
    d[3] = e.alpha;
  }
}

// Source colours for the 8-bit reductions: red, green, blue of pixel i.
struct ColourReader {
  const uint8_t* source;
  const PaletteEntry* entries;  // set when the source is paletted
  void Get(int i, int& r, int& g, int& b) const {
    if (entries) {
      const PaletteEntry& e = entries[source[i]];
      r = e.red, g = e.green, b = e.blue;
    } else {
      // Four bytes per pixel in the order blue, green, red, also for a source with code 4.
      const uint8_t* p = source + i * 4;
      r = p[2], g = p[1], b = p[0];
    }
  }
};

// Dithered quantisation (from 32-bit) and remapping (from another palette)
// into the target palette, or the 3-3-2 cube when the target has none. Each
// run starts with offsets drawn from the dither table and carries the
// quantisation error from pixel to pixel.
void QuantiseRow(uint8_t* d, const ColourReader& reader, Palette* target, int n, int y, bool remap) {
  const auto& table = DitherTable();
  const PaletteEntry* targetEntries = EntriesOf(target);
  int done = 0;
  while (done < n) {
    const int remaining = n - done;
    // The index mixes the pixels left with the row number and stays within 0-255: 100 left on row
    // 5 gives 4 * 16 + 5 = 69.
    const uint32_t t = table[static_cast<size_t>((remaining & 15) * 16 + (y & 15))];
    int run;
    int ro, go, bo;
    if (remap) {
      // Remapping uses runs of 16 to 31 pixels and offsets from -8 to 7; the reduction from 32-bit
      // below uses 8 to 23 pixels and offsets from -4 to 3.
      run = static_cast<int>(t & 15) + 16;
      ro = static_cast<int>((t >> 4) & 15) - 8;
      go = static_cast<int>((t >> 8) & 15) - 8;
      bo = static_cast<int>((t >> 12) & 15) - 8;
    } else {
      run = static_cast<int>((t >> (remaining % 13)) & 15) + 8;
      ro = static_cast<int>(t & 7) - 4;
      go = static_cast<int>((t >> 4) & 7) - 4;
      bo = static_cast<int>((t >> 8) & 7) - 4;
    }
    run = std::min(run, remaining);
    for (int k = 0; k < run; ++k) {
      const int i = done + k;
      int r, g, b;
      reader.Get(i, r, g, b);
      // Exact black skips the offsets, which could otherwise turn it into a near-black colour. The
      // carried error is left alone and passes to the next pixel.
      if (!remap && target && target->reserveBlack && r == 0 && g == 0 && b == 0) {
        d[i] = static_cast<uint8_t>(target->FindNearest(0, 0, 0, 1));
        continue;
      }
      // Offsets are subtracted because the error is the chosen colour minus the wanted one. If 100
      // was wanted and the palette gave 110, the next pixel is lowered by 10.
      const int rc = Clamp255(r - ro), gc = Clamp255(g - go), bc = Clamp255(b - bo);
      const int index = target ? target->FindNearest(rc, gc, bc, remap ? 1 : 0) : CubeIndex(rc, gc, bc);
      d[i] = static_cast<uint8_t>(index);
      // The last two pixels of a run store no error, as the next run draws fresh offsets. Index is
      // valid for targetEntries without a target too, since those are then the system palette's
      // cube entries.
      if (k < run - 2) {
        const PaletteEntry& e = targetEntries[index];
        ro = e.red - rc;
        go = e.green - gc;
        bo = e.blue - bc;
      }
    }
    done += run;
  }
}

// Each product is cut to whole numbers before the sum, so white gives 75 + 149 + 27 = 251, and the
// result always fits a byte.
uint8_t GreyOf(int r, int g, int b) { return static_cast<uint8_t>((r * 76 >> 8) + (g * 150 >> 8) + (b * 28 >> 8)); }

// Writes the low byte first whatever the machine's byte order, and needs no aligned destination.
void StoreWord(uint8_t* d, uint16_t w) {
  d[0] = static_cast<uint8_t>(w);
  d[1] = static_cast<uint8_t>(w >> 8);
}

}  // namespace

const uint8_t* PixelFormat::ConvertRow(uint8_t* destination, const uint8_t* source, const PixelFormat* sourceFormat,
                                       int count, int y) const {
  if (!sourceFormat) return nullptr;
  // Comes before the check of the destination, so equal formats work with a null one. Nothing is
  // copied then, so callers must go on with the returned pointer, not with their buffer.
  if (IsSame(*sourceFormat)) return source;
  if (!destination || !source) return nullptr;
  const uint16_t from = sourceFormat->GetCode();
  const Palette* fromPalette = sourceFormat->GetPalette();
  uint8_t* d = destination;
  // A negative count is treated as zero.
  const int n = count > 0 ? count : 0;

  // Both codes get four bytes per pixel, so the destination needs count * 4 bytes even for code 4.
  // Neither converts into the other: that pair ends in the default and answers null.
  if (code_ == kRgb24 || code_ == kRgba32) {
    switch (from) {
      case kIndexed8: ExpandPaletted(d, source, fromPalette, n); return d;
      case kGrey8:
        // The grey level goes into the fourth byte as well.
        for (int i = 0; i < n; ++i) std::fill_n(d + i * 4, 4, source[i]);
        return d;
      case kIndexed1: ExpandBits(d, source, fromPalette, n, 1); return d;
      case kIndexed4: ExpandBits(d, source, fromPalette, n, 4); return d;
      default: return nullptr;
    }
  }
  if (code_ == kIndexed8) {
    if (from == kRgb24 || from == kRgba32) {
      QuantiseRow(d, ColourReader{source, nullptr}, palette_, n, y, false);
      return d;
    }
    // Equal palettes have already returned above, so the colours really differ here and each index
    // is matched anew.
    if (from == kIndexed8) {
      QuantiseRow(d, ColourReader{source, EntriesOf(fromPalette)}, palette_, n, y, true);
      return d;
    }
    return nullptr;
  }
  if (code_ == kGrey8) {
    if (from == kRgba32) {
      for (int i = 0; i < n; ++i) d[i] = GreyOf(source[i * 4 + 2], source[i * 4 + 1], source[i * 4]);
      return d;
    }
    if (from == kIndexed8) {
      // Grey levels of the source palette's colours.
      const PaletteEntry* entries = EntriesOf(fromPalette);
      for (int i = 0; i < n; ++i) d[i] = GreyOf(entries[source[i]].red, entries[source[i]].green, entries[source[i]].blue);
      return d;
    }
    return nullptr;
  }
  if (code_ == kRgb555) {
    switch (from) {
      // Only 32-bit sources are dithered; the paletted and grey cases below just drop the low
      // three bits.
      case kRgba32: TgaCodec::DitherTo555(d, source, n, true); return d;
      case kIndexed8: {
        const PaletteEntry* entries = EntriesOf(fromPalette);
        for (int i = 0; i < n; ++i) {
          const PaletteEntry& e = entries[source[i]];
          // Red 255, green 128, blue 8 become 31, 16 and 1, packed as 0x7E01.
          StoreWord(d + i * 2, static_cast<uint16_t>((e.red >> 3) << 10 | (e.green >> 3) << 5 | e.blue >> 3));
        }
        return d;
      }
      case kGrey8:
        // 0x421 has bits 0, 5 and 10 set, so the product repeats the five-bit level in all three
        // fields: 200 becomes 25 and then 0x6739.
        for (int i = 0; i < n; ++i) StoreWord(d + i * 2, static_cast<uint16_t>((source[i] >> 3) * 0x421));
        return d;
      default: return nullptr;
    }
  }
  return nullptr;
}
