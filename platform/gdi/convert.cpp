/*
 * Turns raw pixel values of one surface into those of another, choosing the cheapest route once in
 * the constructor. Equal formats pass through, sources of up to 8 bits get a complete lookup
 * table, and deeper sources are converted value by value through a mask or a small cache. The
 * converter keeps references to both surfaces, so they must outlive it.
 */
#include "gdi/convert.h"

#include <algorithm>

namespace platform::gdi {

namespace {

bool StandardRgb(const Surface& s) {
  return s.bits_per_pixel() == 24 ||
         (s.bits_per_pixel() == 32 && s.red_mask() == 0xFF0000 && s.green_mask() == 0xFF00 && s.blue_mask() == 0xFF);
}

bool SameTable(const std::vector<RGBQUAD>& a, const std::vector<RGBQUAD>& b) {
  if (a.size() != b.size()) return false;
  // The reserved byte is ignored, since it does not affect the colour.
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].rgbRed != b[i].rgbRed || a[i].rgbGreen != b[i].rgbGreen || a[i].rgbBlue != b[i].rgbBlue) return false;
  return true;
}

}  // namespace

bool SameFormat(const Surface& a, const Surface& b) {
  if (a.bits_per_pixel() != b.bits_per_pixel()) return false;
  switch (a.bits_per_pixel()) {
    case 16:
    case 32:
      return a.red_mask() == b.red_mask() && a.green_mask() == b.green_mask() && a.blue_mask() == b.blue_mask();
    case 24: return true;
    default: return SameTable(a.colors(), b.colors());
  }
}

PixelConverter::PixelConverter(const Surface& from, const Surface& to, const ConvertRules& rules)
    : from_(from), to_(to) {
  // Palette slots take precedence over colour matching here, so a source index keeps its slot
  // number even where the colours differ. An index with no slot, or one beyond the destination's
  // table, is matched by colour.
  if (from.bits_per_pixel() <= 8 && !from.palette_slots().empty() && to.bits_per_pixel() == 8) {
    table_.resize(size_t{1} << from.bits_per_pixel());
    for (uint32_t i = 0; i < table_.size(); ++i) {
      const int slot = i < from.palette_slots().size() ? from.palette_slots()[i] : -1;
      table_[i] = slot >= 0 && static_cast<size_t>(slot) < to.colors().size() ? static_cast<uint32_t>(slot) : convert(i);
    }
    return;
  }
  const bool mono_in = rules.device_rules && IsMonoDevice(from) && !IsMonoDevice(to);
  const bool mono_out = rules.device_rules && IsMonoDevice(to) && !IsMonoDevice(from);
  // Equal layouts are not enough when a monochrome rule applies, because that rule changes the
  // values.
  if (!mono_in && !mono_out && SameFormat(from, to)) {
    identity_ = true;
    return;
  }
  // These two must be set before the table is filled, as convert() reads both.
  to_mono_bk_ = mono_out;
  source_bk_ = rules.source_bk_color & 0x00FFFFFF;
  if (from.bits_per_pixel() <= 8) {
    table_.resize(size_t{1} << from.bits_per_pixel());
    // Onto 8-8-8 surfaces a table colour's value is its three bytes.
    const size_t packed = !mono_in && StandardRgb(to) ? std::min(table_.size(), from.colors().size()) : 0;
    for (uint32_t i = 0; i < packed; ++i) {
      const RGBQUAD& q = from.colors()[i];
      table_[i] = (static_cast<uint32_t>(q.rgbRed) << 16) | (static_cast<uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
    }
    // Covers what the packed loop left: all entries for other destinations, or indices beyond a
    // short colour table.
    for (uint32_t i = static_cast<uint32_t>(packed); i < table_.size(); ++i) {
      if (mono_in)
        table_[i] = to.value_of(i ? rules.bk_color : rules.text_color);
      else
        table_[i] = convert(i);
    }
    return;
  }
  direct_rgb_ = StandardRgb(from) && StandardRgb(to) && !mono_out;
}

uint32_t PixelConverter::convert(uint32_t raw) const {
  const COLORREF color = from_.color_of(raw);
  return to_mono_bk_ ? (color == source_bk_ ? 1u : 0u) : to_.value_of(color);
}

uint32_t PixelConverter::slow(uint32_t raw) const {
  // Both layouts agree in the low 24 bits, so only the unused top byte is dropped.
  if (direct_rgb_) return raw & 0x00FFFFFF;
  if (!cache_) cache_ = std::make_unique<std::array<CacheEntry, 4096>>();
  // Folding the higher bits in spreads colours that share their low 12 bits: 0x123456 goes to
  // 0x456 ^ 0x123 = 0x575. Colliding values overwrite each other, hence the comparison with the
  // full raw value.
  CacheEntry& entry = (*cache_)[(raw ^ (raw >> 12)) & 0xFFF];
  if (entry.filled && entry.raw == raw) return entry.value;
  const uint32_t value = convert(raw);
  entry.raw = raw;
  entry.value = value;
  entry.filled = true;
  return value;
}

}  // namespace platform::gdi
