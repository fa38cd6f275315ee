// The movie devices' FFmpeg reader over arbitrary bytes: open, then frames
// forwards, backwards and past the end, and the lower right part of one
// converted straight into rows of the picture's size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "mm/movie_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto movie = platform::mm::MovieDecoder::OpenBytes(std::vector<BYTE>(data, data + size));
  if (movie == nullptr) return 0;
  for (DWORD ms : {movie->length() / 2, DWORD{0}, movie->length() + 1000}) movie->frameAt(ms);
  const RECT part{movie->width() / 3, movie->height() / 2, movie->width(), movie->height()};
  const ptrdiff_t pitch = (part.right - part.left) * 4;
  std::vector<uint8_t> rows(static_cast<size_t>(pitch) * (part.bottom - part.top));
  movie->drawPartAt(movie->length() / 3, rows.data(), pitch, part);
  return 0;
}
