// The container's header and directory reader, then section 1's counts,
// over arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "images/memory_stream.h"
#include "scene/group_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size ? size : 1);
  for (std::size_t i = 0; i < size; ++i) region[i] = data[i];
  MemoryStream in(region.get(), static_cast<std::int32_t>(size));
  GroupFileHeader header;
  if (ReadGroupDirectory(in, &header) == 0) return 0;
  SectionCounts counts;
  ReadSectionCounts(in, header, header.Find(kSectionCounts), &counts);
  for (std::size_t i = 0; i < header.directory.size(); ++i) header.SectionSize(static_cast<int>(i));
  return 0;
}
