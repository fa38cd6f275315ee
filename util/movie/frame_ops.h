// The changes of one FLI/FLC frame, row by row, and their encoding as RLE8
// data whose delta escapes leave unchanged pixels alone.
#pragma once

#include <platform/types.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <span>
#include <vector>

namespace qnd::movie {

struct Op {
  enum Kind : BYTE { kRun, kBytes };
  Kind kind;
  WORD x;
  WORD count;
  BYTE value;          // kRun
  const BYTE* bytes;   // kBytes: count bytes in the frame's data or an expansion
};

// Collects operations for a picture of the given size; operations on rows
// outside it or reaching past a row's end are dropped.
class FrameOps {
 public:
  // `expected` operations are made room for at once.
  FrameOps(LONG width, LONG height, size_t expected = 0) : width_(width), height_(height) { ops_.reserve(expected); }

  LONG width() const { return width_; }
  LONG height() const { return height_; }
  void Run(LONG row, LONG x, LONG count, BYTE value);
  // Literal bytes, stored as runs when they are 1 or 2 bytes long.
  void Literal(LONG row, LONG x, std::span<const BYTE> bytes);
  // `count` repetitions of the 2-byte pattern at `pattern`.
  void Pattern(LONG row, LONG x, LONG count, const BYTE* pattern);

  // Writes RLE8 data, rows from the bottom up, into `out`: at most
  // `capacity` bytes including the end-of-picture escape (later changes are
  // left out when it is full). The bytes written.
  size_t Encode(BYTE* out, size_t capacity) const;
  // Writes the operations the encoding would hold straight into 8-bit rows
  // (`bits`, `stride` bytes apart, from the bottom up); `changed` gets the
  // bounds of the pixels that differ, rows counted from the top.
  void Apply(BYTE* bits, LONG stride, RECT* changed) const;

 private:
  struct RowOp {
    LONG row;
    Op op;
  };
  bool Accept(LONG row, LONG x, LONG count) const;
  void Add(LONG row, Op op);
  // Each operation by row from the bottom up (rows counted from the
  // bottom), each row's by position; one overlapping what its row already
  // took is passed over. Stops when `visit` returns false.
  void ForEachInRowOrder(const std::function<bool(LONG bottom, const Op&)>& visit) const;

  LONG width_;
  LONG height_;
  std::vector<RowOp> ops_;  // in the order they came
  std::deque<std::vector<BYTE>> expansions_;  // patterns written out
};

}  // namespace qnd::movie
