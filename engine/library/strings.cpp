#include "library/strings.h"

#include <platform/modules.h>
#include <platform/resources.h>

std::string engLoadString(UINT id) {
  static const HMODULE self = platform::ModuleForAddress(reinterpret_cast<const void*>(&engLoadString));
  CHAR text[512];
  const int length = LoadStringA(self, id, text, sizeof text);
  return length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
}
