// Element names and their directory order.
#include "ole/element_name.h"

#include <platform/ole.h>

#include "ole/compound_format.h"

#include <algorithm>

namespace platform::ole {

// Checks the element names callers pass in, orders names for the directory tree and copies them
// out. The order ignores case for the letters it folds, so "Data" and "DATA" compare as equal and
// would be one key in a sorted map.
char16_t UpperUnit(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
  // Latin-1 small letters, except the division sign and y with diaeresis.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 0x20);
  return c;
}

bool NameOrder::operator()(const std::u16string& a, const std::u16string& b) const {
  // Length decides before any letter does: "Z" comes before "AA".
  if (a.size() != b.size()) return a.size() < b.size();
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = UpperUnit(a[i]);
    char16_t y = UpperUnit(b[i]);
    if (x != y) return x < y;
  }
  return false;
}

bool ElementName(const WCHAR* text, std::u16string& name) {
  name.clear();
  if (!text) return false;
  for (const WCHAR* p = text; *p; ++p) {
    // The test runs before the push, so 31 units pass and a 32nd is refused, not cut off.
    if (name.size() == kMaxNameUnits) return false;
    if (*p == u'/' || *p == u'\\' || *p == u':' || *p == u'!') return false;
    name.push_back(static_cast<char16_t>(*p));
  }
  return !name.empty();
}

WCHAR* TaskString(const std::u16string& text) {
  auto* out = static_cast<WCHAR*>(CoTaskMemAlloc((text.size() + 1) * sizeof(WCHAR)));
  if (!out) return nullptr;
  std::copy(text.begin(), text.end(), out);
  out[text.size()] = 0;
  return out;
}

}  // namespace platform::ole
