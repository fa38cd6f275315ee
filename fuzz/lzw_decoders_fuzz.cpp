// Arbitrary bytes through both LZW decoders: the first byte picks the coder
// and the pixel group, the rest is the coded stream, decoded in rows of
// varying length, some skipped.
#include <cstdint>
#include <string>
#include <vector>

#include "images/codec_file.h"
#include "images/codec_stream.h"
#include "images/lzw_coders.h"
#include "scratch_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static const std::string path = fuzz_scratch::Path("lzw_decoders_fuzz");
  fuzz_scratch::Write(path, data + 1, size - 1);
  CodecFile file;
  file.Open(path.c_str(), open_mode::kRead, 0);
  ReadAheadBuffer buffer(&file);
  const int group = 1 + (data[0] >> 1) % 4;
  std::unique_ptr<StreamCoder> coder;
  if (data[0] & 1) {
    coder = std::make_unique<GifLzwCoder>(1, 0);
  } else {
    coder = std::make_unique<TiffLzwCoder>(group);
  }
  const int unit = (data[0] & 1) ? 1 : group;
  std::vector<uint8_t> row(static_cast<size_t>(4000) * unit);
  for (int i = 0; i < 12 && !file.Failed(); ++i) {
    const int count = 1 + (i * 337) % 4000;
    coder->Decode(buffer, (i % 3 == 2) ? nullptr : row.data(), count);
    if (i == 6) coder->Reset();
  }
  return 0;
}
