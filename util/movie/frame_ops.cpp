// Frame operations and their RLE8 encoding.
#include "movie/frame_ops.h"

#include "dib/changed_area.h"

#include <algorithm>
#include <cstring>

namespace qnd::movie {

// A count of zero is refused too, so the empty span that a failed read hands to Literal adds
// nothing. Every stored row lies in 0 to height_ - 1, which the row sort relies on for its
// indexes.
bool FrameOps::Accept(LONG row, LONG x, LONG count) const {
  return row >= 0 && row < height_ && x >= 0 && count > 0 && x + count <= width_;
}

void FrameOps::Add(LONG row, Op op) { ops_.push_back(RowOp{row, op}); }

void FrameOps::Run(LONG row, LONG x, LONG count, BYTE value) {
  if (Accept(row, x, count)) Add(row, Op{Op::kRun, static_cast<WORD>(x), static_cast<WORD>(count), value, nullptr});
}

void FrameOps::Literal(LONG row, LONG x, std::span<const BYTE> bytes) {
  const LONG count = static_cast<LONG>(bytes.size());
  if (!Accept(row, x, count)) return;
  // RLE8 has no literal form for fewer than three bytes, since the counts 0, 1 and 2 after a zero
  // byte are escapes. Such pieces are kept as runs, with the value held in the operation itself.
  if (count == 1 || (count == 2 && bytes[0] == bytes[1])) {
    Run(row, x, count, bytes[0]);
  } else if (count == 2) {
    Run(row, x, 1, bytes[0]);
    Run(row, x + 1, 1, bytes[1]);
  } else {
    // Only the pointer is kept, so the bytes must stay in place until Encode or Apply has run.
    Add(row, Op{Op::kBytes, static_cast<WORD>(x), static_cast<WORD>(count), 0, bytes.data()});
  }
}

void FrameOps::Pattern(LONG row, LONG x, LONG count, const BYTE* pattern) {
  const LONG bytes = count * 2;
  if (!Accept(row, x, bytes)) return;
  // Two equal bytes are one plain run: three repetitions of 7 7 become a run of six 7s and need no
  // expansion.
  if (pattern[0] == pattern[1]) {
    Run(row, x, bytes, pattern[0]);
    return;
  }
  // Literal keeps a pointer into this buffer. Appending to a deque does not move the vectors
  // already in it, so earlier pointers stay valid.
  std::vector<BYTE>& expanded = expansions_.emplace_back(static_cast<size_t>(bytes));
  for (LONG i = 0; i < bytes; ++i) expanded[static_cast<size_t>(i)] = pattern[i & 1];
  Literal(row, x, expanded);
}

namespace {

// Writes RLE8 escapes and pieces into a buffer while room is left.
class RleWriter {
 public:
  RleWriter(BYTE* out, size_t capacity) : out_(out), capacity_(capacity) {}

  bool full() const { return full_; }

  // Moves to (x, y), rows counted from the bottom; never left or down.
  void MoveTo(LONG x, LONG y) {
    if (x == x_ && y == y_) return;
    // A run written after a move must not be merged into the one before the gap.
    last_run_ = -1;
    // A delta cannot go left, so the row is ended first. From (100, 0) to (10, 2) this writes an
    // end of row, which leads to (0, 1), and then a delta of 10 and 1.
    if (y > y_ && x < x_) {
      const BYTE end_of_row[] = {0, 0};
      Put(end_of_row);
      x_ = 0;
      ++y_;
    }
    while ((x > x_ || y > y_) && !full_) {
      // Each delta byte holds at most 255, so a move of 300 columns takes two deltas, 255 and 45.
      const LONG dx = std::min<LONG>(x - x_, 255);
      const LONG dy = std::min<LONG>(y - y_, 255);
      const BYTE delta[] = {0, 2, static_cast<BYTE>(dx), static_cast<BYTE>(dy)};
      Put(delta);
      x_ += dx;
      y_ += dy;
    }
  }

  void Run(LONG count, BYTE value) {
    while (count > 0 && !full_) {
      // The previous pair is lengthened in place while the value matches. A run of 200 followed by
      // 100 of the same value becomes 255 and a new pair of 45.
      if (last_run_ >= 0 && out_[last_run_ + 1] == value && out_[last_run_] < 255) {
        const LONG add = std::min<LONG>(count, 255 - out_[last_run_]);
        out_[last_run_] = static_cast<BYTE>(out_[last_run_] + add);
        count -= add;
        x_ += add;
        continue;
      }
      const LONG n = std::min<LONG>(count, 255);
      const BYTE run[] = {static_cast<BYTE>(n), value};
      if (!Put(run)) return;
      last_run_ = static_cast<long>(size_) - 2;
      count -= n;
      x_ += n;
    }
  }

  void Absolute(const BYTE* bytes, LONG count) {
    while (count > 0 && !full_) {
      const LONG n = std::min<LONG>(count, 255);
      // A remainder can be this short: 256 bytes go out as a literal of 255 and a run of 1.
      if (n < 3) {
        for (LONG i = 0; i < n; ++i) Run(1, bytes[i]);
      } else {
        // The escape, the bytes and a pad to a 16-bit boundary go in whole or not at all.
        const size_t piece = 2 + static_cast<size_t>(n) + (n & 1);
        if (!Room(piece)) return;
        out_[size_] = 0;
        out_[size_ + 1] = static_cast<BYTE>(n);
        std::memcpy(out_ + size_ + 2, bytes, static_cast<size_t>(n));
        if (n & 1) out_[size_ + 2 + n] = 0;
        size_ += piece;
        last_run_ = -1;
        x_ += n;
      }
      bytes += n;
      count -= n;
    }
  }

  // Room kept these two bytes free, so the escape fits even after the writer became full.
  size_t Finish() {
    if (capacity_ < 2) return 0;
    out_[size_++] = 0;
    out_[size_++] = 1;
    return size_;
  }

 private:
  // Two bytes stay free for the end-of-picture escape.
  bool Room(size_t bytes) {
    // Once a piece has not fitted, the writer stays full, so no smaller later piece slips in after
    // a gap.
    if (full_ || size_ + bytes + 2 > capacity_) full_ = true;
    return !full_;
  }
  bool Put(std::span<const BYTE> bytes) {
    if (!Room(bytes.size())) return false;
    std::memcpy(out_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
    return true;
  }

  BYTE* out_;
  size_t capacity_;
  size_t size_ = 0;
  // The position a decoder would have reached after the data so far, starting at the bottom left
  // pixel.
  LONG x_ = 0;
  LONG y_ = 0;
  // Offset in out_ of the run pair that may still be lengthened, or -1 when there is none.
  long last_run_ = -1;
  bool full_ = false;
};

}  // namespace

void FrameOps::ForEachInRowOrder(const std::function<bool(LONG bottom, const Op&)>& visit) const {
  std::vector<size_t> starts(static_cast<size_t>(height_) + 1, 0);
  // A counting sort by row. Each row's count goes one slot up, so that the sums below turn the
  // counts into start indexes. With height 4 and operations on rows 3, 3 and 0, starts ends as 0,
  // 2, 2, 2, 3.
  for (const RowOp& r : ops_) ++starts[static_cast<size_t>(height_ - 1 - r.row) + 1];
  for (size_t i = 1; i < starts.size(); ++i) starts[i] += starts[i - 1];
  std::vector<Op> sorted(ops_.size());
  std::vector<size_t> next(starts.begin(), starts.end() - 1);
  for (const RowOp& r : ops_) sorted[next[static_cast<size_t>(height_ - 1 - r.row)]++] = r.op;
  auto by_x = [](const Op& a, const Op& b) { return a.x < b.x; };
  for (LONG bottom = 0; bottom < height_; ++bottom) {
    const auto first = sorted.begin() + static_cast<std::ptrdiff_t>(starts[static_cast<size_t>(bottom)]);
    const auto last = sorted.begin() + static_cast<std::ptrdiff_t>(starts[static_cast<size_t>(bottom) + 1]);
    if (first == last) continue;
    // The sort is stable, so of two operations at the same x the one that came first is kept.
    if (!std::is_sorted(first, last, by_x)) std::stable_sort(first, last, by_x);
    LONG x = 0;
    for (auto op = first; op != last; ++op) {
      // The whole operation is dropped, not trimmed: after one covering 0 to 9, one starting at 5
      // is lost even if it reaches 20.
      if (op->x < x) continue;  // overlaps what this row already wrote
      if (!visit(bottom, *op)) return;
      x = op->x + op->count;
    }
  }
}

size_t FrameOps::Encode(BYTE* out, size_t capacity) const {
  RleWriter writer(out, capacity);
  ForEachInRowOrder([&](LONG bottom, const Op& op) {
    writer.MoveTo(op.x, bottom);
    if (op.kind == Op::kRun) writer.Run(op.count, op.value);
    else writer.Absolute(op.bytes, op.count);
    return !writer.full();
  });
  return writer.Finish();
}

void FrameOps::Apply(BYTE* bits, LONG stride, RECT* changed) const {
  dib::ChangedArea area;
  auto write = [&](LONG bottom, const Op& op) {
    // `bits` is the bottom row, so row 0 of the picture lies height_ - 1 strides further on.
    BYTE* at = bits + static_cast<size_t>(bottom) * static_cast<size_t>(stride) + op.x;
    dib::WriteSpan(at, bottom, op.x, op.count, op.kind == Op::kBytes ? op.bytes : nullptr, op.value, &area);
    return true;
  };
  // Rows do not touch each other, so operations that came row by row and
  // left to right in each row go in the order they came.
  bool ordered = true;
  for (size_t i = 1; i < ops_.size() && ordered; ++i)
    ordered = ops_[i].row > ops_[i - 1].row || (ops_[i].row == ops_[i - 1].row && ops_[i].op.x >= ops_[i - 1].op.x);
  if (ordered) {
    // No stored row is -1, so the first operation starts a new row.
    LONG row = -1, x = 0;
    for (const RowOp& r : ops_) {
      if (r.row != row) row = r.row, x = 0;
      if (r.op.x < x) continue;  // overlaps what this row already wrote
      write(height_ - 1 - r.row, r.op);
      x = r.op.x + r.op.count;
    }
  } else {
    ForEachInRowOrder(write);
  }
  *changed = area.rect(height_);
}

}  // namespace qnd::movie
