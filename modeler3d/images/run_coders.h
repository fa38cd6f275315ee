// Run-length coders of the TGA and PCX codecs. Decoding keeps its packet
// state between calls, so a packet may run on into the next row; encoding
// closes every packet at the end of each row.
#pragma once

#include <cstdint>

#include "images/codec_stream.h"

class TgaRunCoder : public StreamCoder {
 public:
  // pixelSize: bytes per pixel, 1 to 4.
  explicit TgaRunCoder(int pixelSize);

  void Encode(const uint8_t* row, int count, CodecFile& file) override;
  void Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) override;

 private:
  void FillRun(uint8_t* destination, int m) const;

  int runLeft_ = 0;
  int rawLeft_ = 0;
  int pixelSize_;
  uint8_t value_[4] = {};
};

class PcxRunCoder : public StreamCoder {
 public:
  PcxRunCoder(int pixelBytes, int bitsPerPixel, int bitsPerPlanePixel, int planes, int bytesPerPlaneLine);

  void Encode(const uint8_t* row, int count, CodecFile& file) override;
  // Decodes one whole line set (all planes) into one byte per pixel.
  void Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) override;

 private:
  int NextCodedByte(ReadAheadBuffer& buffer);

  int planes_;
  int bitsPerPlanePixel_;
  int bytesPerPlaneLine_;
  int runCount_ = 0;
  int pixelBytes_;
  uint8_t value_ = 0;
};
