/*
 * Converts colour parameters between text and COLORREF, with the parameter kind choosing the form.
 * Parsing checks the shape of the text before reading numbers, and kinds other than decimal and
 * hash use the plain hexadecimal form in both directions.
 */
#include "web/components/component_color.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>

#include "web/components/component_props.h"

namespace {

bool AllHex(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

int Hex(std::string_view pair) { return static_cast<int>(std::strtol(std::string(pair).c_str(), nullptr, 16)); }

// An empty or non-digit part gives 0 for its own channel, and larger numbers stop at 255, so
// "300,x,7" reads as 255, 0, 7.
BYTE Channel(std::string_view digits) {
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return 0;
  return static_cast<BYTE>(std::min(255L, std::strtol(std::string(digits).c_str(), nullptr, 10)));
}

}  // namespace

COLORREF ParseComponentColor(LPCSTR text, LONG kind) {
  const std::string_view t = text != nullptr ? text : "";
  if (kind == kKindColorDecimal) {
    const size_t first = t.find(',');
    const size_t second = first == std::string_view::npos ? first : t.find(',', first + 1);
    // Eleven characters are three channels of three digits and two commas. In "255,128,0" the
    // commas stand at 3 and 7, a distance of 4, the largest allowed.
    if (t.empty() || t.size() > 11 || first == std::string_view::npos || first > 3 || second == std::string_view::npos ||
        second - first > 4 || t.find(',', second + 1) != std::string_view::npos)
      return RGB(0, 0, 0);
    return RGB(Channel(t.substr(0, first)), Channel(t.substr(first + 1, second - first - 1)), Channel(t.substr(second + 1)));
  }
  if (kind == kKindColorHash) {
    if (t.size() != 7 || t[0] != '#' || !AllHex(t.substr(1))) return RGB(0, 0, 0);
    return RGB(Hex(t.substr(1, 2)), Hex(t.substr(3, 2)), Hex(t.substr(5, 2)));
  }
  // Fewer than eight digits are accepted: "ff" is pure red.
  if (!AllHex(t) || t.size() > 8) return RGB(0, 0, 0);
  return static_cast<COLORREF>(std::strtoul(std::string(t).c_str(), nullptr, 16));
}

CString FormatComponentColor(COLORREF color, LONG kind) {
  CString text;
  if (kind == kKindColorDecimal)
    text.Format("%u,%u,%u", GetRValue(color), GetGValue(color), GetBValue(color));
  else if (kind == kKindColorHash)
    text.Format("#%0.2x%0.2x%0.2x", GetRValue(color), GetGValue(color), GetBValue(color));
  else
    text.Format("%0.8lx", static_cast<unsigned long>(color));
  return text;
}
