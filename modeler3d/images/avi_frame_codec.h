// The first frame of an AVI movie as a read-only picture, decoded through
// the animation subsystem's movie source; and the field interleaver, which
// merges two field images row by row into one frame.
#pragma once

#include <memory>

#include "images/image_buffer.h"
#include "images/image_producer.h"
#include "images/picture_codec.h"
#include "images/rotoscope_source.h"
#include "images/simple_string.h"

class AviFrameCodec : public PictureCodec {
 public:
  explicit AviFrameCodec(const char* name);
  ~AviFrameCodec() override;

  void GetSize(int size[2]) override;
  int Open(int mode, int share) override;
  int Close() override;
  int ReadHeader(int* width, int* height, double* aspect, PixelFormat* format) override;
  int WriteHeader(int, int, double, const PixelFormat*, int, int) override { return codec_error::kNotSupported; }
  int WriteFileHeader() override { return codec_error::kNotSupported; }
  int ReadRows(int first, int count, uint8_t* buffer, const PixelFormat* format) override;
  int WriteRows(int, int, const uint8_t*, const PixelFormat*) override { return codec_error::kNotSupported; }
  int Reserved1(int) override { return codec_error::kNotSupported; }
  int Reserved2(int) override { return codec_error::kNotSupported; }

 private:
  std::unique_ptr<RotoscopeSource> source_;
  ImageBuffer frame_;
  PixelFormat frameFormat_;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  int decoded_ = 0;
};

class FieldInterleaver : public ImageProducer {
 public:
  static constexpr int kProductionMode = 22;

  FieldInterleaver();
  // Which source gives the first (bottom) row: 0 when the flag is set.
  int SetFirstField(int flag);
  int SetSize(const Rect* rect);
  // 0; 12 stopped by the user, 9 empty size, 1 a source gave no row.
  int Produce() override;

 private:
  int width_ = 0;
  int height_ = 0;
  int firstField_ = 1;
};
