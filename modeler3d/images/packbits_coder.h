// PackBits run-length decoding (TIFF compression 32773): a count byte n
// gives n + 1 literal bytes (0..127) or 1 - n copies of the next byte
// (-1..-127); -128 is skipped. Runs may continue into the next request.
#pragma once

#include <cstdint>

#include "images/codec_stream.h"

class PackBitsCoder : public StreamCoder {
 public:
  void Decode(ReadAheadBuffer& buffer, uint8_t* destination, int count) override;
  void Reset() override { literalLeft_ = runLeft_ = 0; }

 private:
  int literalLeft_ = 0;
  int runLeft_ = 0;
  uint8_t runValue_ = 0;
};
