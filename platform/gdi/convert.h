// Conversion of raw pixel values from one surface format to another, with
// the rules of device-to-device blits: a monochrome device bitmap's 0 bits
// take the destination's text colour and its 1 bits the background colour;
// on the way into a monochrome device bitmap the source DC's background
// colour becomes 1 and every other colour 0.
#pragma once

#include "gdi/surface.h"

#include <array>
#include <memory>
#include <vector>

namespace platform::gdi {

struct ConvertRules {
  // Apply the monochrome rules (blits between DCs); DIB transfers map
  // colours to the nearest instead.
  bool device_rules = false;
  COLORREF text_color = RGB(0, 0, 0);  // destination DC
  COLORREF bk_color = RGB(255, 255, 255);  // destination DC
  COLORREF source_bk_color = RGB(255, 255, 255);
};

// A monochrome device bitmap: one bit per pixel, no colour table.
inline bool IsMonoDevice(const Surface& s) { return s.bits_per_pixel() == 1 && s.colors().empty(); }

class PixelConverter {
 public:
  PixelConverter(const Surface& from, const Surface& to, const ConvertRules& rules);

  bool identity() const { return identity_; }
  // The value of each raw source value, for sources of 8 bits or fewer
  // (1 << bits entries); null when values are converted one by one.
  const uint32_t* table() const { return table_.empty() ? nullptr : table_.data(); }
  uint32_t operator()(uint32_t raw) const {
    if (identity_) return raw;
    if (!table_.empty()) return table_[raw < table_.size() ? raw : 0];
    return slow(raw);
  }

 private:
  uint32_t slow(uint32_t raw) const;
  uint32_t convert(uint32_t raw) const;

  const Surface& from_;
  const Surface& to_;
  bool identity_ = false;
  bool direct_rgb_ = false;  // 24/32-bit 8-8-8 to 24/32-bit 8-8-8
  bool to_mono_bk_ = false;
  COLORREF source_bk_ = 0;
  std::vector<uint32_t> table_;  // for sources of 8 bits or fewer
  // Every raw value may occur (WHITENESS writes all ones), so an entry
  // says itself whether it holds one. Made on the first value converted
  // one by one: most blits never need it.
  struct CacheEntry {
    uint32_t raw = 0;
    uint32_t value = 0;
    bool filled = false;
  };
  mutable std::unique_ptr<std::array<CacheEntry, 4096>> cache_;
};

// Whether two surfaces hold the same raw values for the same colours.
bool SameFormat(const Surface& a, const Surface& b);

}  // namespace platform::gdi
