// Animation file reader: the bytes as a movie, read whole and header-only,
// and as an actor file.
#include "animplayer/kp_reader.h"

#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

template <typename Read>
void Run(std::vector<uint8_t>& bytes, Read read) {
  LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return;
  kp::File file;
  read(h, file);
  bxClose(h, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  Run(bytes, [](LONG h, kp::File& f) { kp::ReadMovie(h, kp::ReadOptions{false}, f); });
  Run(bytes, [](LONG h, kp::File& f) { kp::ReadMovie(h, kp::ReadOptions{true}, f); });
  Run(bytes, [](LONG h, kp::File& f) { kp::ReadActorFile(h, kp::ReadOptions{false}, f); });
  return 0;
}
