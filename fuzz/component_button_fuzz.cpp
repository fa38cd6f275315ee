// A Component bar definition of any bytes, as the bar reads a "Button %d"
// value of the user store, then written back and read again.
#include <cstdint>
#include <string>

#include "web/components/component_toolbar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  bxCComponentButton button;
  if (!ParseButtonDefinition(text.c_str(), button)) return 0;
  CString written;
  button.AppendDefinition(written);
  bxCComponentButton again;
  ParseButtonDefinition(written, again);
  return 0;
}
