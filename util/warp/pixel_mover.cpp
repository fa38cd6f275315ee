/*
 * Copies single pixels from a source picture to a target by a list of moves. Batch is the callback
 * that receives the moves and passes them to Apply, which tests each against the picture and
 * repeats it on the mask if there is one. PixelRows gives both a table of row pointers, so y
 * counts from the top.
 */
#include "warp/pixel_mover.h"

#include <cstring>

namespace qnd::warp {

namespace {

bool Inside(const PixelRows& rows, LONG x, LONG y) { return x >= 0 && y >= 0 && x < rows.width() && y < rows.height(); }

// The source's depth serves for both sides, so the two pictures of a pair must have the same one.
void Move(const PixelRows& from, const PixelRows& to, const bxPixelMove& m) {
  const BYTE* s = from.row(m.sourceY);
  BYTE* t = to.row(m.targetY);
  const LONG sx = m.sourceX, tx = m.targetX;
  switch (from.bits()) {
    case 1: {
      // The leftmost pixel is the highest bit: x = 10 is byte 1, mask 0x20.
      const bool on = (s[sx >> 3] & (0x80 >> (sx & 7))) != 0;
      const BYTE bit = static_cast<BYTE>(0x80 >> (tx & 7));
      t[tx >> 3] = static_cast<BYTE>(on ? t[tx >> 3] | bit : t[tx >> 3] & ~bit);
      break;
    }
    case 4: {
      // Even x lies in the high nibble, odd x in the low one.
      const BYTE nibble = (sx & 1) ? (s[sx >> 1] & 0x0F) : (s[sx >> 1] >> 4);
      BYTE& b = t[tx >> 1];
      b = (tx & 1) ? static_cast<BYTE>((b & 0xF0) | nibble) : static_cast<BYTE>((b & 0x0F) | (nibble << 4));
      break;
    }
    default: {
      const size_t bytes = static_cast<size_t>(from.bits()) / 8;
      std::memcpy(t + tx * bytes, s + sx * bytes, bytes);
      break;
    }
  }
}

}  // namespace

PixelRows::PixelRows(const dib::Layout& layout) : width_(layout.width), bits_(layout.bpp) {
  rows_.reserve(static_cast<size_t>(layout.height));
  for (LONG y = layout.height - 1; y >= 0; --y) rows_.push_back(layout.row(y));
}

void PixelMover::Apply(std::span<const bxPixelMove> moves) const {
  for (const bxPixelMove& m : moves) {
    // Only the picture is tested, so the mask must be at least as large.
    if (!Inside(picture_.source, m.sourceX, m.sourceY) || !Inside(picture_.target, m.targetX, m.targetY)) continue;
    Move(picture_.source, picture_.target, m);
    if (mask_) Move(mask_->source, mask_->target, m);
  }
}

BOOL PixelMover::Batch(void* context, const bxPixelMove* moves, LONG count) {
  // A null list is accepted when count is 0.
  if (!context || (count > 0 && !moves)) return FALSE;
  if (count > 0) static_cast<const PixelMover*>(context)->Apply(std::span(moves, static_cast<size_t>(count)));
  return TRUE;
}

}  // namespace qnd::warp
