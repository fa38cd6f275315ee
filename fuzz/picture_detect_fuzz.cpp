// Arbitrary bytes through picture-type detection, then the reader that
// detection chose.
#include "picture_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = FuzzScratchFile(".pic");
  fuzz_scratch::Write(path, data, size);
  const int type = PictureFile(path.c_str()).type;
  if (type != picture_type::kNone) FuzzPictureReader(type, ".pic", data, size);
  return 0;
}
