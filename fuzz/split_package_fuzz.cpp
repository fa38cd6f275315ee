// Any bytes as the first piece of a split package: the reader finds and
// checks its records without reading outside the input.
#include <qndul50/split.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<qndul::ChunkPackage> package = qndul::ReadChunkPackage({data, size});
  if (package && (package->dataStart > size || package->pieces == 0 || package->pieces > CHUNK_MAX_PIECES ||
                  package->outputName.size() > CHUNK_MAX_NAME))
    std::abort();
  return 0;
}
