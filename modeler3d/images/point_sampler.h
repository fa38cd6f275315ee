// A producer of a nearest-neighbour scaled picture, in 32-bit rows: each
// destination column and row takes the source column and row it falls on.
#pragma once

#include <cstdint>
#include <vector>

#include "images/image_producer.h"

class PointSampler : public ImageProducer {
 public:
  PointSampler() = default;
  ~PointSampler() override = default;

  // Source (0, 0, sw, sh) onto the output bounds (0, 0, dw, dh), fitted in
  // the mode; flags bit 2 means bottom-up production.
  void Setup(int sw, int sh, double fx, int dw, int dh, double fy, int mode, FlagWord flags);
  void GetBounds(Rect* out) override { *out = output_; }
  // Every row of the output bounds goes out once with BroadcastPutRow:
  // zero rows outside the fitted picture. Answers 0.
  int Produce() override;

 private:
  bool BottomUp() const { return (productionFlags_ & 2) != 0; }
  void SendZeroRow(int y);

  Rect fittedSource_;
  Rect output_;
  Rect fittedDestination_;
  std::vector<uint16_t> columns_;
  std::vector<uint16_t> rows_;  // production order on both sides
  std::vector<uint8_t> row_;
};
