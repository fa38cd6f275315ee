// The main window's stored bar placement record, as the settings hand it
// back: any bytes are refused or give four valid values a bar.
#include <cstddef>
#include <cstdint>

#include "shell/bar_placement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qndBarPlaces places;
  if (qndReadBarPlaces(data, size, places)) {
    const std::vector<BYTE> again = qndWriteBarPlaces(places);
    if (again.size() != size) __builtin_trap();
  }
  return 0;
}
