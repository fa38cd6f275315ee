// Shows a picture at a power-of-two zoom: e < 0 enlarges by replicating
// pixels, e > 0 reduces by box-averaging n x n blocks (n = 2^|e|).
#pragma once

#include <vector>

#include "images/image_producer.h"

class ZoomProducer : public ImageProducer {
 public:
  ZoomProducer() = default;
  ~ZoomProducer() override = default;

  int Setup(const Rect* output, int e, int flags);
  void GetBounds(Rect* out) override { *out = output_; }
  int Produce() override;

  const Rect& GetSourceRect() const { return source_; }

 private:
  void ProduceRow(int y);

  // The source row held in the accumulator while enlarging; -1 none.
  int heldRow_ = -1;
  int e_ = 0;
  Rect source_;
  Rect output_;
  std::vector<uint8_t> accumulator_;
  std::vector<uint16_t> sums_;
};
