// JPEG pictures through libjpeg: colour files read as 32-bit rows and grey
// files as 8-bit grey rows; written from 32-bit rows with a quality and an
// optional progressive scan order. Library errors, corrupt data included,
// become error codes: they never end the process.
#pragma once

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

#include "images/picture_codec.h"

class JpegCodec : public PictureCodec {
 public:
  explicit JpegCodec(const char* name);
  ~JpegCodec() override;

  // The library limits the quality to 1..100.
  void SetQuality(int quality) { quality_ = quality; }
  void SetProgressive(int progressive) { progressive_ = progressive; }

  void GetSize(int size[2]) override { size[0] = size[1] = 0; }
  void PutRowSpan(const Rect*, const uint8_t*, const PixelFormat*) override {}

  int Open(int mode, int share) override;
  int Close() override;
  int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) override;
  int WriteHeader(int width, int height, double aspect, const PixelFormat* format, int option,
                  int resolution) override;
  int WriteFileHeader() override { return 0; }
  int ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) override;
  int WriteRows(int first, int count, const uint8_t* rows, const PixelFormat* format) override;
  int Reserved1(int) override { return codec_error::kNotSupported; }
  int Reserved2(int) override { return codec_error::kNotSupported; }

  struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
  };

 private:
  bool StartDecompress();
  void DropLibraryObjects();

  int decompressing_ = 1;
  int started_ = 0;
  int progressive_ = 0;
  int quality_ = 95;
  std::unique_ptr<jpeg_decompress_struct> decompress_;
  std::unique_ptr<jpeg_compress_struct> compress_;
  std::unique_ptr<ErrorManager> error_;
  std::vector<uint8_t> row_;
};
