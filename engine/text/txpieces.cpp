// Snapshots of a text's layout as pieces (characters, words, lines,
// paragraphs, the whole text or links) with their positions and pixel
// rectangles, and the piece search behind word, line and paragraph moves.
#include "text/txengine.h"

#include <qndul50/fixed.h>

#include <algorithm>
#include <memory>

namespace tx {
namespace {

constexpr LONG kSnapshotSignature = 20056;
constexpr LONG kQuarterInch = 0x4000;

LONG ToPixels(LONG units, LONG factor) { return (bxFixMul(units, factor) + 127) >> 8; }

RECT Union(const RECT& a, const RECT& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

bool Visible(const Cell& c) {
  if (c.flags & (kCellBullet | kCellEnd)) return false;
  if (!(c.flags & (kCellBreak | kCellTab))) return true;
  return c.format.link != 0 || (c.format.attrs & (4 | 8));
}

class Builder {
 public:
  Builder(qxTextInstance* t, LONG kind, DWORD flags) : t_(t), kind_(kind), flags_(flags) {}

  bool Build(txSnapshot* s) {
    const bool exact = flags_ & 0x400;
    const bool wordMode = kind_ == 2 && (flags_ & 0x800);
    bool paragraphOpen = false;
    RECT paragraphRect{};
    LONG paragraphFirst = 1;
    RECT whole{};
    for (size_t i = 0; i < t_->lines.size(); ++i) {
      const Line& line = t_->lines[i];
      Line laid;
      if (txLayoutLine(t_, line.start, line.top, &laid, wordMode) < 0) return false;
      const std::vector<Cell>& cells = t_->cells;
      LONG left = line.left;
      LONG right = line.left + line.width;
      if (!exact) {
        left = std::max<LONG>(0, left - kQuarterInch);
        right = std::min(t_->layoutWidth, right + kQuarterInch);
      }
      const RECT rect{ToPixels(left, t_->factorX), ToPixels(line.top, t_->factorY), ToPixels(right, t_->factorX),
                      ToPixels(line.top + line.height, t_->factorY)};
      const LONG lineLast = line.start + std::max<LONG>(line.count, 1) - 1;
      const auto index = static_cast<LONG>(i);
      if (!cells.empty() && (cells.front().flags & kCellBullet)) {
        const Cell& b = cells.front();
        const bool symbol = (static_cast<size_t>(b.format.font) <= t_->context->fonts.size() && b.format.font > 0 &&
                             t_->context->fonts[static_cast<size_t>(b.format.font - 1)].symbol);
        if ((flags_ & (symbol ? 0x20 : 0x10))) {
          const RECT r{ToPixels(b.x, t_->factorX), rect.top, ToPixels(b.x + b.advance, t_->factorX), rect.bottom};
          Add(s, {symbol ? 2 : 1, b.ch - 64, line.start, line.start, r.left, r.top, r.right, r.bottom}, true);
        }
      }
      if (line.count == 0 || kind_ == 3) {
        if (kind_ == 3 || (kind_ != 4 && kind_ != 5)) {
          Add(s, {0, index, line.start, lineLast, rect.left, rect.top, rect.right, rect.bottom}, false);
        }
      }
      switch (kind_) {
        case 4:
          if ((line.flags & 1) || !paragraphOpen) {
            paragraphOpen = true;
            paragraphRect = rect;
            paragraphFirst = line.start;
          } else {
            paragraphRect = Union(paragraphRect, rect);
          }
          if (line.flags & 2) {
            Add(s, {0, index, paragraphFirst, lineLast, paragraphRect.left, paragraphRect.top, paragraphRect.right,
                    paragraphRect.bottom}, false);
            paragraphOpen = false;
          }
          break;
        case 5:
          whole = i == 0 ? rect : Union(whole, rect);
          if (i + 1 == t_->lines.size()) Add(s, {0, 0, 1, lineLast, whole.left, whole.top, whole.right, whole.bottom}, false);
          break;
        case 1: case 2: case 6:
          if (line.count > 0) Cells(s, cells, line, index, rect);
          break;
        default: break;
      }
    }
    return true;
  }

 private:
  void Add(txSnapshot* s, const txPiece& p, bool bullet) {
    s->pieces.push_back(p);
    if (!bullet) ++s->count;
  }

  // Character, word and link pieces from a line's cells.
  void Cells(txSnapshot* s, const std::vector<Cell>& cells, const Line& line, LONG index, const RECT& lineRect) {
    size_t first = 0;
    while (first < cells.size() && (cells[first].flags & kCellBullet)) ++first;
    const bool exact = flags_ & 0x400;
    auto pixelRect = [&](LONG from, LONG to) {
      RECT r{ToPixels(from, t_->factorX), lineRect.top, ToPixels(to, t_->factorX), lineRect.bottom};
      if (!exact) {
        const LONG slant = static_cast<LONG>((int64_t{r.bottom - r.top} * bxSIN(15)) >> 16);
        r.left = std::max(lineRect.left, r.left - slant);
        r.right = std::min(lineRect.right, r.right + slant);
      }
      return r;
    };
    auto position = [&](size_t cell) { return line.start + static_cast<LONG>(cell - first); };
    auto endX = [&](size_t cell) { return cell + 1 < cells.size() ? cells[cell + 1].x : cells[cell].x + cells[cell].advance; };
    if (kind_ == 1) {
      for (size_t c = first; c < cells.size(); ++c) {
        if (!Visible(cells[c])) continue;
        const LONG from = (c == first && (line.flags & 8)) ? line.boxLeft : cells[c].x;
        const RECT r = pixelRect(from, endX(c));
        Add(s, {0, index, position(c), position(c), r.left, r.top, r.right, r.bottom}, false);
      }
      return;
    }
    for (size_t c = first; c < cells.size();) {
      const bool starts = kind_ == 2 ? (Visible(cells[c]) && !(cells[c].flags & (kCellBreak | kCellTab)))
                                     : cells[c].format.link != 0 && !(cells[c].flags & kCellEnd);
      if (!starts) {
        ++c;
        continue;
      }
      size_t end = c + 1;
      while (end < cells.size() && !(cells[end].flags & kCellEnd) &&
             (kind_ == 2 ? !(cells[end].flags & (kCellBreak | kCellTab))
                         : cells[end].format.link == cells[c].format.link))
        ++end;
      const RECT r = pixelRect(cells[c].x, endX(end - 1));
      Add(s, {0, index, position(c), position(end - 1), r.left, r.top, r.right, r.bottom}, false);
      c = end;
    }
  }

  qxTextInstance* t_;
  LONG kind_;
  DWORD flags_;
};

}  // namespace
}  // namespace tx

using namespace tx;

extern "C" {

txSnapshot* txNewSnapshot(void* instance, txSnapshot* snapshot, DWORD flags) {
  if (flags & 0x2000) {
    if (snapshot != nullptr && snapshot->signature == kSnapshotSignature) {
      snapshot->signature = 0;
      delete snapshot;
    }
    return nullptr;
  }
  qxTextInstance* t = AsInstance(instance);
  const auto kind = static_cast<LONG>(flags & 0xF);
  if (t == nullptr || !(flags & 0x1000) || snapshot != nullptr || kind < 1 || kind > 6) return nullptr;
  auto s = std::make_unique<txSnapshot>();
  s->signature = kSnapshotSignature;
  s->kind = kind;
  if (!Builder(t, kind, flags).Build(s.get())) return nullptr;
  t->cellStart = -1;
  return s.release();
}

BOOL txFindPiece(void* instance, DWORD flags, LONG position, txSelection* out) {
  qxTextInstance* t = AsInstance(instance);
  if (t == nullptr || out == nullptr) return 0;
  if (position == 0) position = t->caret;
  DWORD kind = (flags & 0x100) ? (2 | 0x800) : (flags & 0x200) ? 3 : (flags & 0x400) ? 4 : 2 | 0x800;
  std::unique_ptr<txSnapshot, void (*)(txSnapshot*)> s(txNewSnapshot(t, nullptr, 0x1000 | 0x400 | kind),
                                                       [](txSnapshot* p) { txNewSnapshot(nullptr, p, 0x2000); });
  if (!s) return 0;
  const txPiece* found = nullptr;
  for (const txPiece& p : s->pieces) {
    if (p.flags & 3) continue;
    if (flags & 0x800) {
      if (p.first < position) found = &p;
    } else if (flags & 0x1000) {
      if (p.first > position) {
        found = &p;
        break;
      }
    } else if (p.first <= position && position <= p.last) {
      found = &p;
      break;
    }
  }
  if (found == nullptr) return 0;
  *out = {found->first, found->last, 1};
  return 1;
}

}  // extern "C"
