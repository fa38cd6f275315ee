// Arbitrary bytes through detection and the 3D program's GIF reader.
#include "picture_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzPictureReader(picture_type::kGif, ".gif", data, size);
  return 0;
}
