// A producer that pulls rows from its source image and produces the
// area-averaged picture of another size, clipped to a rectangle, with a
// fill value where the scaled picture does not reach, as 32-bit row spans.
#pragma once

#include <cstdint>
#include <vector>

#include "images/box_filter.h"
#include "images/image_producer.h"

class ImageScaler : public ImageProducer {
 public:
  ImageScaler() = default;
  ~ImageScaler() override = default;

  // Source (0, 0, sw, sh) onto the placement (NULL: (0, 0, dw, dh)) fitted
  // in the mode; only the clip (NULL: (0, 0, dw, dh)) is produced. Flags
  // bit 2 means bottom-up production.
  void Setup(int sw, int sh, double fx, int dw, int dh, double fy, const Rect* clip, const Rect* place, int mode,
             FlagWord flags);
  void SetFillValue(int value) { fill_ = static_cast<uint32_t>(value); }
  void GetBounds(Rect* out) override { *out = clip_; }
  int Produce() override { return ProduceRows(1); }
  // With progress on, the scene context polls for a cancel after every row.
  // Answers 0.
  int ProduceRows(int progress);

  const Rect& FittedSource() const { return source_; }
  const Rect& FittedDestination() const { return destination_; }

 private:
  bool BottomUp() const { return (productionFlags_ & 2) != 0; }
  void PassThrough(int progress);
  // Clip rows before (leading) or after the fitted rectangle in production order.
  void SendFillRows(bool leading);
  void SendRow(int y, const uint8_t* pixels);

  int sw_ = 0, sh_ = 0;
  Rect source_;
  Rect destination_;
  Rect clip_;
  uint32_t fill_ = 0;
  bool passThrough_ = false;
  bool ready_ = false;
  int nextRow_ = 0;  // destination rows sent, in production order
  BoxFilter filter_;
  std::vector<uint8_t> row_;
};
