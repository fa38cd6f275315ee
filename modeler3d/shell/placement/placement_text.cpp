#include "shell/placement/placement_text.h"

#include <algorithm>
#include <cstdio>

std::string FormatCoordinates(std::initializer_list<int> values) {
  std::string text;
  for (const int value : values) {
    char field[8];
    std::snprintf(field, sizeof field, "%04i", std::clamp(value, kLowestCoordinate, kHighestCoordinate));
    if (!text.empty()) text += ' ';
    text += field;
  }
  return text;
}

int CoordinateAt(std::string_view text, std::size_t position) {
  if (position >= text.size()) return 0;
  std::size_t at = position;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
  long long value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = std::min(value * 10 + (text[at] - '0'), 0x80000000LL);
  value = negative ? -value : value;
  return static_cast<int>(std::clamp<long long>(value, -0x7FFFFFFFLL - 1, 0x7FFFFFFFLL));
}
