// Poster reader of animation files: FLI/FLC first frames, stored movie
// posters and actor files' first cels.
#include "animplayer/kp_poster.h"

#include <qndul50/streams.h>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::vector<uint8_t> bytes(data, data + size);
  LONG h = bxOpenMemFileEx(bytes.data(), BXF_MEMPTR, static_cast<LONG>(bytes.size()));
  if (h == -1) return 0;
  DWORD colour = 0;
  bxFreeDibBlock(kp::Poster(h, colour));
  bxClose(h, nullptr);
  return 0;
}
