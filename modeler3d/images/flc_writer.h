// The FLC movie writer: one 256-colour palette, a byte-run first frame,
// delta frames, a repeat of the last frame and a ring frame back to the
// first, all little-endian.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <vector>

#include "images/movie_writer.h"

namespace flc_chunk {
inline constexpr int kColor256 = 4;
inline constexpr int kWordDelta = 7;
inline constexpr int kLineDelta = 12;
inline constexpr int kByteRun = 15;
inline constexpr int kCopy = 16;
}  // namespace flc_chunk

// One frame's rows (top to bottom, one byte a pixel), against the previous
// frame's for the deltas; each appends a chunk body (without the chunk
// header) and answers 1, 0 when nothing changed, -1 when the abort poll
// stopped it.
int FlcEncodeByteRun(std::span<const uint8_t> pixels, int width, int height, std::vector<uint8_t>& out);
int FlcEncodeLineDelta(std::span<const uint8_t> pixels, std::span<const uint8_t> previous, int width, int height,
                       std::vector<uint8_t>& out);
int FlcEncodeWordDelta(std::span<const uint8_t> pixels, std::span<const uint8_t> previous, int width, int height,
                       std::vector<uint8_t>& out);

class FlcWriter : public FrameFileSequence {
 public:
  FlcWriter() = default;
  ~FlcWriter() override;

  // 1 when the file cannot be created, else 0.
  int OpenOutput(const MovieSettings* settings) override;
  // 0, or 4 when the frame could not be written.
  int WriteFrame(ImageBase* frame, const MovieSettings* settings, int index) override;
  int CloseOutput(const MovieSettings* settings) override;

 private:
  static constexpr int kBegin = 0x1;
  static constexpr int kFinish = 0x2;
  static constexpr int kFrame = 0x20;

  // 0, -1 when a store cannot be had, -3 when a write fails.
  float FlcWriteStep(int flags, const MovieSettings* settings);
  // Writes one frame of the current rows at the end of the file.
  bool FlcWriteFrameChunks(bool first, const Palette* palette);
  void ReadFrameRows(ImageBase* frame);
  bool Put(long offset, std::span<const uint8_t> bytes);

  std::FILE* file_ = nullptr;
  int firstPending_ = 0;
  int width_ = 0;
  int height_ = 0;
  Palette* palette_ = nullptr;
  std::vector<uint8_t> current_;
  std::vector<uint8_t> previous_;
  std::vector<uint8_t> firstFrame_;
  uint32_t fileSize_ = 0;
  uint32_t frame1Offset_ = 0;
  uint32_t frame2Offset_ = 0;
};
