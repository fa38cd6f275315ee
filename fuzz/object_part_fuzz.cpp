// The object file's header and part-section reader over arbitrary bytes,
// loading into the scratch part as the part morph does.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "geometry/part_records.h"
#include "images/memory_stream.h"
#include "scene/object_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size ? size : 1);
  for (std::size_t i = 0; i < size; ++i) region[i] = data[i];
  MemoryStream in(region.get(), static_cast<std::int32_t>(size));
  if (ReadStreamObjectFileVersion(in) != 0) return 0;
  std::uint32_t capacity = 0;
  if (SizeScratchBuffers(&capacity) != kScratchPart) return 0;
  LoadPartFromStream(in, kScratchPart);
  CancelScratchPart();
  return 0;
}
