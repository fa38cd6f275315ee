// Snake In: the area is cut into 9 x 9 cells; each cell of the new picture
// enters at the top-left corner and is pushed along an inward spiral until
// every cell has reached its own place.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>

#include "transitions/transition.h"

namespace {

constexpr LONG kCells = 81;
constexpr LONG kPieces = 18;
constexpr LONG kUnits = kCells * kPieces;  // 1458
constexpr LONG kClockPieces = 6;
constexpr LONG kProgressPieces = 2;

// A block of cells by grid boundary indexes: rows r1-r2, columns c1-c2.
struct Block {
  BYTE r1, r2, c1, c2;
};

struct Move {
  Block from;
  Block to;
};

// Each piece moves a block of cells one cell further along the spiral.
constexpr std::array<Move, kPieces> kMoves{{
    {{4, 5, 3, 4}, {4, 5, 4, 5}},
    {{5, 6, 3, 4}, {4, 5, 3, 4}},
    {{5, 6, 4, 6}, {5, 6, 3, 5}},
    {{3, 5, 5, 6}, {4, 6, 5, 6}},
    {{3, 4, 2, 5}, {3, 4, 3, 6}},
    {{4, 7, 2, 3}, {3, 6, 2, 3}},
    {{6, 7, 3, 7}, {6, 7, 2, 6}},
    {{2, 6, 6, 7}, {3, 7, 6, 7}},
    {{2, 3, 1, 6}, {2, 3, 2, 7}},
    {{3, 8, 1, 2}, {2, 7, 1, 2}},
    {{7, 8, 2, 8}, {7, 8, 1, 7}},
    {{1, 7, 7, 8}, {2, 8, 7, 8}},
    {{1, 2, 0, 7}, {1, 2, 1, 8}},
    {{2, 9, 0, 1}, {1, 8, 0, 1}},
    {{8, 9, 1, 9}, {8, 9, 0, 8}},
    {{0, 8, 8, 9}, {1, 9, 8, 9}},
    {{0, 1, 0, 8}, {0, 1, 1, 9}},
    {{0, 0, 0, 0}, {0, 0, 0, 0}},
}};

RECT BlockRect(const trnSnakeState& s, const Block& b) {
  return RECT{s.columnEdges[b.c1], s.rowEdges[b.r1], s.columnEdges[b.c2], s.rowEdges[b.r2]};
}

LONG Prepare(trnInstance* t, const RECT* destRect, const RECT* sourceRect) {
  if (destRect == nullptr || sourceRect == nullptr) return 0;
  trnSnakeState& s = t->snake;
  s = trnSnakeState{};
  const LONG w = trn::Width(*destRect) / 9 * 9, h = trn::Height(*destRect) / 9 * 9;
  for (LONG k = 0; k <= 9; ++k) {
    s.rowEdges[static_cast<size_t>(k)] = static_cast<SHORT>(destRect->top + k * h / 9);
    s.columnEdges[static_cast<size_t>(k)] = static_cast<SHORT>(destRect->left + k * w / 9);
  }
  s.firstCell = RECT{s.columnEdges[0], s.rowEdges[0], s.columnEdges[1], s.rowEdges[1]};
  s.offset = POINT{sourceRect->left - destRect->left, sourceRect->top - destRect->top};
  s.row = s.column = 4;
  s.heading = 3;
  s.firstPending = 1;
  t->startTime = timeGetTime();
  return 1;
}

// The next cell of the new picture, walking out from the centre.
void Walk(trnSnakeState& s) {
  if (--s.stepsLeft <= 0) {
    s.heading = (s.heading + 1) % 4;
    if (++s.turns % 2 == 1) ++s.arm;
    s.stepsLeft = s.arm;
  }
  switch (s.heading) {
    case 0: --s.column; break;
    case 1: ++s.row; break;
    case 2: ++s.column; break;
    default: --s.row; break;
  }
}

LONG Step(DWORD op, trnInstance* t, HDC dest, const RECT* destRect, HDC source, const RECT* sourceRect) {
  if (destRect == nullptr || sourceRect == nullptr) return 0;
  trnSnakeState& s = t->snake;
  const DWORD flags = op & trn::kNoSource;
  LONG cells = kCells, pieces = kPieces, allowance = kProgressPieces;
  if ((op & trn::kProgress) == 0) {
    const LONG elapsed = static_cast<LONG>(timeGetTime() - t->startTime);
    const LONG due = t->duration > 0 ? static_cast<LONG>(static_cast<int64_t>(elapsed) * kUnits / t->duration) : kUnits;
    const LONG units = std::clamp<LONG>(due, 0, kUnits - 1);
    cells = units / kPieces;
    pieces = units - kPieces * cells;
    if (pieces == 0) {
      pieces = 1;
      ++cells;
    }
    allowance = kClockPieces;
    // Once the time is up the last cell goes in with the rest of the picture
    // instead of leaving the top-left cell old.
    if (elapsed >= t->duration) {
      trnBlitPart(flags, dest, destRect, destRect, source, sourceRect, 0, 0, 0);
      return 0;
    }
    if (s.cellsDone > cells || (s.cellsDone == cells && s.subStep >= pieces)) return 0;
  }
  if (s.firstPending != 0) {
    s.firstPending = 0;
    s.cellsDone = s.subStep = s.move = 0;
  }
  LONG drawn = 0;
  // Whole cells, then the pieces due of the next one; near the end the
  // last cell goes in whole.
  const bool lastCells = pieces >= 17 && cells >= 80;
  while (s.cellsDone < kCells && (s.cellsDone < cells || s.subStep < pieces || lastCells)) {
    if (s.subStep < kPieces) {
      const Move& m = kMoves[static_cast<size_t>(s.move)];
      const RECT from = BlockRect(s, m.from), to = BlockRect(s, m.to);
      if (!IsRectEmpty(&to)) trnBlitPart(0, dest, &to, &to, dest, &from, 0, 0, 0);
      ++s.subStep;
      ++s.move;
      ++drawn;
      if (drawn >= allowance || (s.subStep >= pieces && !lastCells)) return 1;
      continue;
    }
    RECT cell{s.columnEdges[static_cast<size_t>(s.column)], s.rowEdges[static_cast<size_t>(s.row)],
              s.columnEdges[static_cast<size_t>(s.column) + 1], s.rowEdges[static_cast<size_t>(s.row) + 1]};
    OffsetRect(&cell, s.offset.x, s.offset.y);
    trnBlitPart(flags, dest, &s.firstCell, &s.firstCell, source, &cell, 0, 0, 0);
    Walk(s);
    ++s.cellsDone;
    s.subStep = s.move = 0;
  }
  if (s.cellsDone < kCells) return 1;
  trnBlitPart(flags, dest, destRect, destRect, source, sourceRect, 0, 0, 0);
  return 0;
}

}  // namespace

LONG trnSnakeInHandler(DWORD op, trnInstance* t, LONG, LONG, HDC dest, const RECT* destRect, HDC source,
                       const RECT* sourceRect) {
  switch (op & trn::kOpMask) {
    case trn::kPrepare: return Prepare(t, destRect, sourceRect);
    case trn::kStep: return Step(op, t, dest, destRect, source, sourceRect);
    case trn::kFinish:
      if (destRect != nullptr)
        trnBlitPart(op & trn::kNoSource, dest, destRect, destRect, source, sourceRect, 0, 0, 0);
      return 1;
    case trn::kEnd: return 1;
    default: return 0;
  }
}
