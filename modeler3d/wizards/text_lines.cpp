/*
 * Cuts the wizard's text into the pieces to type. SplitTypedLines ends a piece at each carriage
 * return and leaves the last one to TrimBlanks.
 */
#include "wizards/text_lines.h"

#include <algorithm>

namespace {

bool Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

}  // namespace

std::string TrimBlanks(const std::string& text) {
  const auto first = std::find_if_not(text.begin(), text.end(), Blank);
  const auto last = std::find_if_not(text.rbegin(), text.rend(), Blank).base();
  // In a text of blanks only, first is the end and last the beginning, so the result is empty.
  return first < last ? std::string(first, last) : std::string();
}

bool HasTextCharacters(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c != '\r' && c != '\n'; });
}

std::vector<TypedLine> SplitTypedLines(const std::string& text) {
  // Blanks include line breaks, so empty lines before the text vanish too.
  std::string walked(std::find_if_not(text.begin(), text.end(), Blank), text.end());
  // "A\r\n\r\nB" becomes "A\r\rB" and gives "A\r" counted, "\r" not counted, "B" counted.
  std::erase(walked, '\n');
  std::vector<TypedLine> lines;
  std::string line;
  for (const char c : walked) {
    if (c != '\r') {
      line += c;
      continue;
    }
    lines.push_back({line + '\r', !line.empty()});
    line.clear();
  }
  if (std::string rest = TrimBlanks(line); !rest.empty()) lines.push_back({rest, true});
  return lines;
}
