// Element names: UTF-16, at most 31 units, ordered as the format's directory
// tree requires (shorter names first, then by upper-cased units).
#pragma once

#include <platform/types.h>

#include <string>

namespace platform::ole {

char16_t UpperUnit(char16_t c);

struct NameOrder {
  bool operator()(const std::u16string& a, const std::u16string& b) const;
};

// The name of a caller's element argument; false (STG_E_INVALIDNAME) when it
// is empty, too long or holds a character the format forbids.
bool ElementName(const WCHAR* text, std::u16string& name);

// A zero-terminated copy in a CoTaskMemAlloc block.
WCHAR* TaskString(const std::u16string& text);

}  // namespace platform::ole
