// Registry files as found on disk: the parser must accept or refuse any
// bytes without harm, and whatever it accepts must write back to a text that
// reads as the same tree.
#include "kernel/registry_format.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  platform::registry::Key root;
  std::string error;
  if (!platform::registry::ParseRoot(text, root, error)) return 0;
  std::string written = platform::registry::FormatRoot(root);
  platform::registry::Key again;
  if (!platform::registry::ParseRoot(written, again, error)) std::abort();
  if (platform::registry::FormatRoot(again) != written) std::abort();
  return 0;
}
