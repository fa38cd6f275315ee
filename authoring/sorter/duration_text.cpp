/*
 * Converts between a duration in milliseconds and its short text in seconds. A round trip can lose
 * detail: 2350 is shown as "2.4s", which parses to 2400. The parser writes its output only on
 * success, so a rejected text leaves the caller's value alone.
 */
#include "duration_text.h"

#include <cstdint>
#include <cstdio>

std::string FormatSorterDuration(DWORD milliseconds) {
  char text[32];
  if (milliseconds % 1000 == 0) {
    std::snprintf(text, sizeof text, "%01lus", static_cast<unsigned long>(milliseconds / 1000));
  } else {
    // Widened first, because adding 50 near the top of a DWORD would wrap. 9960 gives 100 tenths,
    // hence "10.0s".
    const std::uint64_t tenths = (static_cast<std::uint64_t>(milliseconds) + 50) / 100;
    std::snprintf(text, sizeof text, "%01llu.%01llus", static_cast<unsigned long long>(tenths / 10),
                  static_cast<unsigned long long>(tenths % 10));
  }
  return text;
}

bool ParseSorterDuration(std::string_view text, DWORD& milliseconds) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && (text.back() == 's' || text.back() == 'S')) text.remove_suffix(1);
  std::uint64_t value = 0;
  int fractionDigits = -1;  // -1 before the point
  bool anyDigit = false;
  for (char c : text) {
    if (c == '.' && fractionDigits < 0) {
      fractionDigits = 0;
    } else if (c >= '0' && c <= '9') {
      anyDigit = true;
      // Digits beyond milliseconds are truncated away.
      if (fractionDigits >= 3) continue;
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
      if (fractionDigits >= 0) ++fractionDigits;
      // Checked at each digit, so a long input cannot overflow the 64-bit value.
      if (value > 0x7FFFFFFFull) return false;
    } else {
      return false;
    }
  }
  if (!anyDigit) return false;
  // Scales to milliseconds: "2.5" arrives as 25 with one fraction digit and is multiplied twice,
  // giving 2500.
  for (int digits = fractionDigits < 0 ? 0 : fractionDigits; digits < 3; ++digits) value *= 10;
  if (value > 0x7FFFFFFFull) return false;
  milliseconds = static_cast<DWORD>(value);
  return true;
}
