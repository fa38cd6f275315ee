// The body shared by the fuzz targets of the 3D program's picture readers:
// the bytes become a scratch file that detection, a whole-picture load and
// rows fetched out of order in two formats all read.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "images/image_buffer.h"
#include "images/picture_codec.h"
#include "images/picture_file.h"
#include "scratch_file.h"

inline const std::string& FuzzScratchFile(const char* suffix) {
  static const std::string path = fuzz_scratch::Path("picture_fuzz", suffix);
  return path;
}

inline void FuzzPictureReader(int type, const char* suffix, const uint8_t* data, size_t size) {
  const std::string& path = FuzzScratchFile(suffix);
  fuzz_scratch::Write(path, data, size);
  const PictureFile detected(path.c_str());
  std::unique_ptr<PictureCodec> codec = PictureFile(type, 0).CreateCodec(path.c_str());
  if (!codec || codec->Open(33, 2560) != 0) return;
  int w = 0, h = 0;
  double aspect = 1.0;
  PixelFormat format;
  const int header = codec->ReadHeader(&w, &h, &aspect, &format);
  codec->Close();
  // Big pictures are legal; the fuzzer's memory limit is not the reader's.
  if (header != 0 || static_cast<int64_t>(w) * h > (1 << 20)) return;
  ImageBuffer image(PictureFile(type, 0), path.c_str());
  image.Load(nullptr, 0);

  if (codec->Open(1, 2048) != 0) return;
  if (codec->ReadHeader(&w, &h, &aspect, &format) == 0) {
    const PixelFormat rgba(pixel_code::kRgba32);
    std::vector<uint8_t> row(static_cast<size_t>(w) * 4 + 4);
    PixelFormat storage;
    PackedPixelFormat(format.GetCode(), format.GetPalette()).GetStorageFormat(&storage);
    for (int y : {h - 1, 0, h / 2, h / 3}) {
      codec->ReadRows(y, 1, row.data(), &storage);
      codec->ReadRows(y, 1, row.data(), &rgba);
    }
  }
  codec->Close();
}
