// The area-averaging core shared by the resampler and the scaler. Positions
// are in destination pixels of 32768 units; each source pixel carries a
// list of coverage codes (a weight in 1/64 of a destination pixel, bit 7
// when it completes the destination pixel, 0xFF after its last code), and
// sums are kept in 16-bit channel accumulators scaled by two shifts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "images/pixel_format.h"

class BoxFilter {
 public:
  static constexpr int32_t kUnit = 32768;

  // Receives each finished destination row: destination-width 32-bit pixels.
  using RowSink = std::function<void(const uint8_t* pixels)>;

  // Sizes are those after fitting; false (and an empty filter that sends
  // nothing) when one is not positive.
  bool Setup(int sw, int sh, double fx, int dw, int dh, double fy);

  // Accumulates one source row of source-width pixels in the format; every
  // destination row it completes goes to the sink (repeated rows repeated).
  void AddRow(const uint8_t* row, const PixelFormat& format, const RowSink& sink);
  // The end of a pass: a row still accumulating is finished and sent, as
  // long as fewer rows than the destination height went out; then the
  // positions start again.
  void Finish(const RowSink& sink);

  const std::vector<uint8_t>& Coverage() const { return coverage_; }
  int WeightShift() const { return r_; }
  int ValueShift() const { return s_; }
  int DestinationWidth() const { return dw_; }
  int RowsSent() const { return rowsSent_; }
  // The weight sum of destination pixel i of the row accumulating now.
  uint32_t WeightSum(int i) const { return weights_[static_cast<size_t>(i)]; }

 private:
  void BuildCoverage();
  void BuildTables();
  void Accumulate(const uint8_t* row, const PixelFormat& format, int v);
  void SendRow(const RowSink& sink, int times);

  int sw_ = 0, sh_ = 0, dw_ = 0, dh_ = 0;
  int32_t xstep_ = 0, ystep_ = 0;
  int r_ = 0, s_ = 0;
  std::vector<uint8_t> coverage_;
  std::vector<uint16_t> products_;  // 81 tables of 256 entries
  std::array<uint8_t, 81> weightTable_{};
  std::vector<uint16_t> sums_;      // four channels per destination pixel
  std::vector<uint32_t> weights_;
  std::vector<uint8_t> output_;
  std::vector<uint8_t> expanded_;
  int32_t sourcePos_ = 0;
  int32_t destinationPos_ = 0;
  int previousWeight_ = 64;
  bool pending_ = false;
  int rowsSent_ = 0;
};

// (t + e - 1) / e for e >= 1, by one multiplication with 1 / e where that is
// exact: with a quotient below 2^27 the product is off by less than 2^-25,
// so the nudge of 2^-24 lifts whole quotients back and leaves those at least
// 1 / e (more than 2^-20) below the next integer under it.
inline uint32_t DivideRoundingUp(uint32_t t, uint32_t e, double reciprocal) {
  const uint64_t n = uint64_t{t} + e - 1;
  if (e >= (1u << 20) || n >= (uint64_t{e} << 27)) return static_cast<uint32_t>(n / e);
  return static_cast<uint32_t>(static_cast<double>(n) * reciprocal + 0x1p-24);
}

// Writes the consistency trace of the scaling code to standard output.
void ScalingTrace();
