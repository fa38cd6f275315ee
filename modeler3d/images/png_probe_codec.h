// The detection candidate for PNG files: it accepts a name whose extension
// is "png" (any case) without opening anything; PNG itself is read and
// written only through the outside graphics filter.
#pragma once

#include "images/picture_codec.h"

class PngProbeCodec : public PictureCodec {
 public:
  explicit PngProbeCodec(const char* name) : PictureCodec(name) {}
  PngProbeCodec(const char* name, FlagWord flags) : PictureCodec(name, flags) {}
  PngProbeCodec() : PictureCodec("") {}

  void GetSize(int[2]) override {}
  // 0 for a name with the extension png, else 1; no file is touched.
  int Open(int mode, int share) override;
  int ReadHeader(int*, int*, double*, PixelFormat*) override { return 0; }
  int WriteHeader(int, int, double, const PixelFormat*, int, int) override { return 0; }
  int WriteFileHeader() override { return 0; }
  int ReadRows(int, int, uint8_t*, const PixelFormat*) override { return 0; }
  int WriteImage(ImageBase*, const PixelFormat*) override { return 0; }
  int WriteRows(int, int, const uint8_t*, const PixelFormat*) override { return 0; }
  int Reserved1(int) override { return 0; }
  int Reserved2(int) override { return 0; }
};
