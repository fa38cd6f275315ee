// How the wizard's text becomes what it types: leading white space and
// every line feed dropped, one line per carriage return (the return kept,
// so that the next line starts below), the rest trimmed at both ends. Only
// lines with characters before their return count as lines; an empty one
// still moves the caret down.
#pragma once

#include <string>
#include <vector>

struct TypedLine {
  std::string text;
  bool counted = false;
};

std::vector<TypedLine> SplitTypedLines(const std::string& text);
// Whether the text holds a character other than carriage return and line feed.
bool HasTextCharacters(const std::string& text);
// The text without white space at either end.
std::string TrimBlanks(const std::string& text);
