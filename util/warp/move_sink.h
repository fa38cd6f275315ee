// Collects pixel moves into batches and hands each full batch on.
#pragma once

#include <qndul50/warp.h>

#include <vector>

namespace qnd::warp {

class MoveSink {
 public:
  MoveSink(bxWarpBatchProc batch, void* context) : batch_(batch), context_(context) { moves_.reserve(BXWARP_BATCH); }

  // False once the receiver refused a batch.
  bool Add(LONG sourceX, LONG sourceY, LONG targetX, LONG targetY) {
    moves_.push_back(bxPixelMove{static_cast<SHORT>(sourceX), static_cast<SHORT>(sourceY), static_cast<SHORT>(targetX),
                                 static_cast<SHORT>(targetY)});
    return moves_.size() < BXWARP_BATCH || Flush();
  }

  bool Flush() {
    if (moves_.empty()) return true;
    const BOOL ok = batch_(context_, moves_.data(), static_cast<LONG>(moves_.size()));
    moves_.clear();
    return ok != FALSE;
  }

 private:
  bxWarpBatchProc batch_;
  void* context_;
  std::vector<bxPixelMove> moves_;
};

}  // namespace qnd::warp
