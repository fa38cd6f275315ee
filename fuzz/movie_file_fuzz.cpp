// The movie devices' FFmpeg reader over arbitrary bytes: open, then frames
// forwards, backwards and past the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mm/movie_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto movie = platform::mm::MovieDecoder::OpenBytes(std::vector<BYTE>(data, data + size));
  if (movie == nullptr) return 0;
  for (DWORD ms : {movie->length() / 2, DWORD{0}, movie->length() + 1000}) movie->frameAt(ms);
  return 0;
}
