// Frame operations and their RLE8 encoding.
#include "movie/frame_ops.h"

#include <algorithm>

namespace qnd::movie {

bool FrameOps::Accept(LONG row, LONG x, LONG count) const {
  return row >= 0 && row < height() && x >= 0 && count > 0 && x + count <= width_;
}

void FrameOps::Add(LONG row, Op op) { rows_[static_cast<size_t>(row)].push_back(op); }

void FrameOps::Run(LONG row, LONG x, LONG count, BYTE value) {
  if (Accept(row, x, count)) Add(row, Op{Op::kRun, static_cast<WORD>(x), static_cast<WORD>(count), value, nullptr});
}

void FrameOps::Literal(LONG row, LONG x, std::span<const BYTE> bytes) {
  const LONG count = static_cast<LONG>(bytes.size());
  if (!Accept(row, x, count)) return;
  if (count == 1 || (count == 2 && bytes[0] == bytes[1])) {
    Run(row, x, count, bytes[0]);
  } else if (count == 2) {
    Run(row, x, 1, bytes[0]);
    Run(row, x + 1, 1, bytes[1]);
  } else {
    Add(row, Op{Op::kBytes, static_cast<WORD>(x), static_cast<WORD>(count), 0, bytes.data()});
  }
}

void FrameOps::Pattern(LONG row, LONG x, LONG count, const BYTE* pattern) {
  const LONG bytes = count * 2;
  if (!Accept(row, x, bytes)) return;
  if (pattern[0] == pattern[1]) {
    Run(row, x, bytes, pattern[0]);
    return;
  }
  std::vector<BYTE>& expanded = expansions_.emplace_back(static_cast<size_t>(bytes));
  for (LONG i = 0; i < bytes; ++i) expanded[static_cast<size_t>(i)] = pattern[i & 1];
  Literal(row, x, expanded);
}

namespace {

// Writes RLE8 escapes and pieces while room is left.
class RleWriter {
 public:
  explicit RleWriter(size_t capacity) : capacity_(capacity) {}

  bool full() const { return full_; }

  // Moves to (x, y), rows counted from the bottom; never left or down.
  void MoveTo(LONG x, LONG y) {
    if (x == x_ && y == y_) return;
    last_run_ = -1;
    if (y > y_ && x < x_) {
      Put({0, 0});
      x_ = 0;
      ++y_;
    }
    while ((x > x_ || y > y_) && !full_) {
      const LONG dx = std::min<LONG>(x - x_, 255);
      const LONG dy = std::min<LONG>(y - y_, 255);
      Put({0, 2, static_cast<BYTE>(dx), static_cast<BYTE>(dy)});
      x_ += dx;
      y_ += dy;
    }
  }

  void Run(LONG count, BYTE value) {
    while (count > 0 && !full_) {
      if (last_run_ >= 0 && out_[last_run_ + 1] == value && out_[last_run_] < 255) {
        const LONG add = std::min<LONG>(count, 255 - out_[last_run_]);
        out_[last_run_] = static_cast<BYTE>(out_[last_run_] + add);
        count -= add;
        x_ += add;
        continue;
      }
      const LONG n = std::min<LONG>(count, 255);
      if (!Put({static_cast<BYTE>(n), value})) return;
      last_run_ = static_cast<long>(out_.size()) - 2;
      count -= n;
      x_ += n;
    }
  }

  void Absolute(const BYTE* bytes, LONG count) {
    while (count > 0 && !full_) {
      const LONG n = std::min<LONG>(count, 255);
      if (n < 3) {
        for (LONG i = 0; i < n; ++i) Run(1, bytes[i]);
      } else {
        std::vector<BYTE> piece{0, static_cast<BYTE>(n)};
        piece.insert(piece.end(), bytes, bytes + n);
        if (n & 1) piece.push_back(0);
        if (!Put(piece)) return;
        last_run_ = -1;
        x_ += n;
      }
      bytes += n;
      count -= n;
    }
  }

  std::vector<BYTE> Finish() {
    out_.push_back(0);
    out_.push_back(1);
    return std::move(out_);
  }

 private:
  bool Put(std::initializer_list<BYTE> bytes) { return Put(std::vector<BYTE>(bytes)); }
  bool Put(const std::vector<BYTE>& bytes) {
    // Two bytes stay free for the end-of-picture escape.
    if (full_ || out_.size() + bytes.size() + 2 > capacity_) {
      full_ = true;
      return false;
    }
    out_.insert(out_.end(), bytes.begin(), bytes.end());
    return true;
  }

  size_t capacity_;
  std::vector<BYTE> out_;
  LONG x_ = 0;
  LONG y_ = 0;
  long last_run_ = -1;
  bool full_ = false;
};

}  // namespace

std::vector<BYTE> FrameOps::Encode(size_t capacity) const {
  RleWriter writer(capacity);
  for (LONG bottom = 0; bottom < height() && !writer.full(); ++bottom) {
    std::vector<Op> ops = rows_[static_cast<size_t>(height() - 1 - bottom)];
    std::stable_sort(ops.begin(), ops.end(), [](const Op& a, const Op& b) { return a.x < b.x; });
    LONG x = 0;
    for (const Op& op : ops) {
      if (op.x < x) continue;  // overlaps what this row already wrote
      writer.MoveTo(op.x, bottom);
      if (op.kind == Op::kRun) writer.Run(op.count, op.value);
      else writer.Absolute(op.bytes, op.count);
      x = op.x + op.count;
    }
  }
  return writer.Finish();
}

}  // namespace qnd::movie
