/*
 * Writes gradient stops as a comma-separated line of decimal numbers and reads such a line back.
 * Reading moves one cursor through the text and returns what it has gathered when a separator is
 * missing.
 */
#include "fills/gradient_library_text.h"

#include <cstdlib>

CString FormatGradientLibraryValue(const std::vector<bxGradientStop>& stops) {
  CString text;
  // Both ends are needed. Black, red at 16384 and white give "1,0,16777215,16384,255"; fewer than
  // two stops give an empty text.
  if (stops.size() < 2) return text;
  text.Format("%d", static_cast<int>(stops.size() - 2));
  CString part;
  part.Format(",%lu", static_cast<unsigned long>(stops.front().color));
  text += part;
  part.Format(",%lu", static_cast<unsigned long>(stops.back().color));
  text += part;
  for (size_t i = 1; i + 1 < stops.size(); ++i) {
    part.Format(",%d,%lu", static_cast<int>(stops[i].position), static_cast<unsigned long>(stops[i].color));
    text += part;
  }
  return text;
}

namespace {

// A separator is a comma with something after it; the cursor then stands
// past it.
bool Separator(const char*& cursor) {
  if (cursor[0] != ',' || cursor[1] == '\0') return false;
  ++cursor;
  return true;
}

// Without digits strtoul returns 0 and leaves the cursor in place, so the next Separator call
// decides whether reading goes on.
unsigned long Number(const char*& cursor) {
  char* end = nullptr;
  const unsigned long value = std::strtoul(cursor, &end, 10);
  cursor = end;
  return value;
}

}  // namespace

bxGradientLibraryValue ParseGradientLibraryValue(LPCSTR text) {
  bxGradientLibraryValue result;
  if (text == nullptr || *text == '\0') return result;
  const char* cursor = text;
  const long count = std::strtol(cursor, const_cast<char**>(&cursor), 10);
  if (!Separator(cursor)) return result;
  result.startColor = static_cast<DWORD>(Number(cursor));
  if (!Separator(cursor)) return result;
  result.endColor = static_cast<DWORD>(Number(cursor));
  for (long i = 0; i < count; ++i) {
    if (!Separator(cursor)) return result;
    const LONG position = static_cast<LONG>(Number(cursor));
    if (!Separator(cursor)) return result;
    // A stop is added only when its position and colour separator were both read: "1,255,0,500"
    // gives both end colours, no interior stop and `complete` false.
    result.interior.push_back({position, static_cast<DWORD>(Number(cursor))});
  }
  result.complete = true;
  return result;
}
