// The scene reader of model files over arbitrary bytes, into a fresh scene
// each time.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "geometry/model_reset.h"
#include "images/memory_stream.h"
#include "scene/model_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetModelStore();
  // A copy of exactly the input's size, so a read outside it is caught.
  auto region = std::make_unique<std::uint8_t[]>(size ? size : 1);
  for (std::size_t i = 0; i < size; ++i) region[i] = data[i];
  MemoryStream in(region.get(), static_cast<std::int32_t>(size));
  ReadSceneStream(in, nullptr);
  return 0;
}
