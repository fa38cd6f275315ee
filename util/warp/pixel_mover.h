// Applies batches of pixel moves to a result picture and, in step, to its
// mask, copying whole pixels, nibbles or bits by depth.
#pragma once

#include "dib/dib_block.h"

#include <qndul50/warp.h>

#include <optional>
#include <span>
#include <vector>

namespace qnd::warp {

// Rows of one uncompressed picture tabulated top-down.
class PixelRows {
 public:
  explicit PixelRows(const dib::Layout& layout);
  LONG width() const { return width_; }
  LONG height() const { return static_cast<LONG>(rows_.size()); }
  int bits() const { return bits_; }
  BYTE* row(LONG y) const { return rows_[static_cast<size_t>(y)]; }

 private:
  LONG width_;
  int bits_;
  std::vector<BYTE*> rows_;
};

// One picture pair: the source it reads and the result it writes.
struct MovePair {
  PixelRows source;
  PixelRows target;
};

class PixelMover {
 public:
  PixelMover(MovePair picture, std::optional<MovePair> mask) : picture_(std::move(picture)), mask_(std::move(mask)) {}

  // Moves that leave either picture are skipped.
  void Apply(std::span<const bxPixelMove> moves) const;

  // The batch function handed to the rasteriser and to custom mappings;
  // the context is a PixelMover.
  static BOOL Batch(void* context, const bxPixelMove* moves, LONG count);

 private:
  MovePair picture_;
  std::optional<MovePair> mask_;
};

}  // namespace qnd::warp
