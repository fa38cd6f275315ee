// The palette reduction after a render: a first pass gathers the colours of
// every row of the region, a second sends the rows to the consumers as 8-bit
// pixels of a palette of at most the asked number of colours built from them.
#pragma once

#include "images/image_producer.h"

class PaletteFilter : public ImageProducer {
 public:
  static constexpr int kHints = 22;

  PaletteFilter() { SetProductionFlags(kHints); }

  void SetPaletteSize(int colours) { colours_ = colours; }
  // The rows the filter reads and sends; consumers are told of it first.
  void SetRegion(const Rect& region) { region_ = region; }
  // 0 done, 9 an empty region, 12 interrupted, 1 a row that cannot be read
  // (2 when the palette's tables cannot be had).
  int Produce() override;

 private:
  int colours_ = 256;
  Rect region_;
};
