// The compressor choice of the movie output: one record for 8-bit and one
// for 24-bit movies, each with the compressor's private state block.
#pragma once

#include <cstdint>
#include <vector>

struct CompressorSettings {
  // The first 16 characters of the driver's short name.
  char name[80];
  uint32_t handler;
  // Video for Windows scale 0-10000.
  uint32_t quality;
  // A key frame every n frames; 0 none.
  uint32_t keyFrameRate;
  // Kilobytes per second; 0 none.
  uint32_t dataRate;
  uint32_t stateSize;
};

using CompressorState = std::vector<uint8_t>;

struct MovieOutputSettings {
  int16_t bitDepth = 24;
  CompressorSettings compressor8{};
  CompressorSettings compressor24{};
  CompressorState state8;
  CompressorState state24;
};
