// The file-type sniffing of the filter kit's detector on arbitrary bytes,
// the start and the end of the input standing for those of a file.
#include <algorithm>
#include <cstdint>
#include <span>

#include "file_type_sniff.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const size_t head = std::min(size, kSniffHead), tail = std::min(size, kSniffTail);
  SniffFileType(bytes.first(head), bytes.last(tail));
  return 0;
}
