// Animation files through the loader: the bytes as a movie, loaded whole
// and header-only, and as an actor file added to a movie.
#include "animplayer/kp_loader.h"

#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

template <typename Load>
void Run(std::vector<uint8_t>& bytes, Load load) {
  LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return;
  kp::Context context;
  load(h, context);
  bxClose(h, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  Run(bytes, [](LONG h, kp::Context& c) { kp::LoadMovie(c, h, {}); });
  Run(bytes, [](LONG h, kp::Context& c) {
    kp::LoadOptions options;
    options.headerOnly = true;
    kp::LoadMovie(c, h, options);
  });
  Run(bytes, [](LONG h, kp::Context& c) {
    kp::ResetMovie(c, {});
    kp::ImportActorFile(c, h, false);
  });
  return 0;
}
