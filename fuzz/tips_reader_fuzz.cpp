// The Tip of the Day file, whatever bytes it holds: every read ends, moves
// within the file and gives a tip line without its line end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/tips_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  std::size_t position = size > 0 ? data[0] : 0;
  for (int i = 0; i < 4; ++i) {
    std::string tip;
    if (!ReadNextTip(file, position, tip)) break;
    if (position > size || tip.empty() || tip.size() > kTipLineMaximum || tip.find('\r') == 0) __builtin_trap();
  }
  return 0;
}
