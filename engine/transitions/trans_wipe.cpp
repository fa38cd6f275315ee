// Wipe: an edge moving from a side, a corner or the centre reveals the new
// picture; its styles make Cover, Uncover and Blinds.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>

#include "transitions/transition.h"

namespace {

// Reveals the picture by moving one rectangle from a start to an end position and painting just
// the difference since the last step. Prepare turns direction and style into a start rectangle and
// a delta; Step interpolates between them, paints up to four bands around the previous rectangle
// and repeats them for each blind. Each Step relies on the rectangle stored by the one before, so
// Prepare has to run first. Progress calls without kContinue go back to the start.
constexpr LONG kUncover = 1;
constexpr LONG kMoving = 2;
constexpr LONG kRows = 4;
constexpr LONG kColumns = 8;
// Keeps the strip count in the high word and the two blind bits, and drops kUncover and kMoving,
// so blinds are plain wipes.
constexpr LONG kStripKeep = static_cast<LONG>(0xFFFF000C);

RECT Normalised(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

LONG StripCount(LONG style) { return std::max<LONG>(2, static_cast<LONG>(static_cast<DWORD>(style) >> 16)); }

void Finish(DWORD op, HDC dest, const RECT* destRect, HDC source, const RECT* sourceRect) {
  trnBlitPart(op & trn::kNoSource, dest, destRect, destRect, source, sourceRect, 0, 0, 0);
}

LONG Prepare(DWORD op, trnInstance* t, HDC dest, const RECT* destRect, HDC source, const RECT* sourceRect) {
  trnWipeState& s = t->wipe;
  if (destRect == nullptr || sourceRect == nullptr) return 0;
  LONG w = std::min(trn::Width(*destRect), trn::Width(*sourceRect));
  LONG h = std::min(trn::Height(*destRect), trn::Height(*sourceRect));
  s.lastColumn = s.lastRow = 0;
  if ((s.style & kColumns) != 0) {
    const LONG u = StripCount(s.style);
    // This is an inclusive index, with one more strip when the width does not divide evenly: 103
    // in 5 strips gives a width of 20 and a sixth strip for the last 3 pixels.
    s.lastColumn = w % u == 0 ? u - 1 : u;
    w /= u;
    s.style &= kStripKeep;
    s.direction = 2;
  }
  if ((s.style & kRows) != 0) {
    const LONG u = StripCount(s.style);
    s.lastRow = h % u == 0 ? u - 1 : u;
    h /= u;
    s.style &= kStripKeep;
    s.direction = 0;
  }
  s.stripWidth = w;
  s.stripHeight = h;
  t->unitsDone = 0;
  t->totalUnits = t->duration;
  switch (s.direction) {
    case 0: s.start = RECT{0, 0, w, 0}; break;
    case 1: s.start = RECT{0, 0, 0, 0}; break;
    case 2: s.start = RECT{0, 0, 0, h}; break;
    case 3: s.start = RECT{0, h, 0, h}; break;
    case 4: s.start = RECT{0, h, w, h}; break;
    case 5: s.start = RECT{w, h, w, h}; break;
    case 6: s.start = RECT{w, 0, w, h}; break;
    case 7: s.start = RECT{w, 0, w, 0}; break;
    case 8: s.start = RECT{w / 2, h / 2, w / 2, h / 2}; break;
    default:
      // An unknown direction shows the picture at once. With totalUnits 0, a clock step then
      // returns 0 without drawing.
      Finish(op, dest, destRect, source, sourceRect);
      s.start = RECT{0, 0, w, h};
      t->totalUnits = 0;
      break;
  }
  if ((s.style & kUncover) != 0) {
    // Uncover runs the same path backwards, from the whole area to the direction's start
    // rectangle. With direction 2 and a width of 200, right goes from 200 to 0 instead of from 0
    // to 200.
    s.delta = RECT{s.start.left, s.start.top, s.start.right - w, s.start.bottom - h};
    s.start = RECT{0, 0, w, h};
  } else {
    s.delta = RECT{-s.start.left, -s.start.top, w - s.start.right, h - s.start.bottom};
  }
  s.current = s.start;
  t->startTime = t->lastStepTime = timeGetTime();
  return 1;
}

LONG Step(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
          const RECT* sourceRect) {
  trnWipeState& s = t->wipe;
  if (destRect == nullptr || sourceRect == nullptr) return 0;
  LONG n = 0;
  if ((op & trn::kProgress) != 0) {
    t->startTime = 0;
    t->totalUnits = trn::kFull;
    if ((op & trn::kContinue) == 0) {
      t->unitsDone = 0;
      s.current = s.start;
      if (target == 0 || start >= target) return 1;
    } else if (target == 0) {
      return 1;
    }
    n = std::min(target, trn::kFull);
  } else {
    if (t->totalUnits <= 0) return 0;
    n = std::min<LONG>(static_cast<LONG>(timeGetTime() - t->startTime), t->totalUnits);
  }
  const LONG total = t->totalUnits;
  const RECT c = s.current;
  RECT next = c;
  if (n != 0) {
    next = RECT{s.start.left + MulDiv(s.delta.left, n, total), s.start.top + MulDiv(s.delta.top, n, total),
                s.start.right + MulDiv(s.delta.right, n, total), s.start.bottom + MulDiv(s.delta.bottom, n, total)};
  }
  // The side bands take the new rectangle's height and the other two the old one's width, so they
  // meet at the corners without overlapping, whether the rectangle grows or shrinks. Shrinking
  // reverses some edges, hence the swap.
  std::array<RECT, 4> bands{Normalised(RECT{next.left, next.top, c.left, next.bottom}),
                            Normalised(RECT{next.right, next.top, c.right, next.bottom}),
                            Normalised(RECT{c.left, next.top, c.right, c.top}),
                            Normalised(RECT{c.left, next.bottom, c.right, c.bottom})};
  LONG ox = 0, oy = 0;
  // The origins move by the rectangles' corners: a DC may already have one
  // of its own (the show centres its slide through the window origin).
  POINT destOrigin{}, sourceOrigin{};
  GetWindowOrgEx(dest, &destOrigin);
  // After this shift, 0,0 is the rectangle's own corner in both DCs, and the strips below can be
  // placed without adding offsets.
  SetWindowOrgEx(dest, destOrigin.x - destRect->left, destOrigin.y - destRect->top, nullptr);
  if (source != 0) {
    GetWindowOrgEx(source, &sourceOrigin);
    SetWindowOrgEx(source, sourceOrigin.x - sourceRect->left, sourceOrigin.y - sourceRect->top, nullptr);
  }
  const RECT clip{0, 0, trn::Width(*destRect), trn::Height(*destRect)};
  const RECT sourceArea{0, 0, trn::Width(*sourceRect), trn::Height(*sourceRect)};

  if ((s.style & kMoving) != 0) {
    if ((s.style & kUncover) == 0) {
      // Cover slides the picture in, so the new strip belongs at the trailing edge. With a width
      // of 200 and an edge going from 40 to 60, band 40 to 60 becomes 0 to 20, and ox = 200 - 60 =
      // 140 makes it read source columns 140 to 160.
      for (RECT& b : bands)
        b = RECT{next.left + next.right - b.right, next.top + next.bottom - b.bottom, next.left + next.right - b.left,
                 next.top + next.bottom - b.top};
      if (s.delta.right > 0) ox = s.stripWidth + next.left - next.right;
      else if (s.delta.left < 0) ox = next.right - s.stripWidth - next.left;
      if (s.delta.bottom > 0) oy = s.stripHeight + next.top - next.bottom;
      else if (s.delta.top < 0) oy = next.bottom - s.stripHeight - next.top;
    }
    const LONG d = s.direction;
    const int dx = (d == 1 || d == 2 || d == 3) ? next.right - c.right : next.left - c.left;
    const int dy = (d == 0 || d == 1 || d == 7) ? next.bottom - c.bottom : next.top - c.top;
    // The pixels already there must move before the bands are painted, or the scroll would carry
    // the new strips along.
    ScrollDC(dest, dx, dy, &c, &clip, 0, nullptr);
  }

  for (LONG i = 0; i <= s.lastColumn; ++i) {
    for (LONG j = 0; j <= s.lastRow; ++j) {
      for (const RECT& b : bands) {
        if (IsRectEmpty(&b)) continue;
        RECT moved = b;
        OffsetRect(&moved, i * s.stripWidth, j * s.stripHeight);
        // The last strip may reach past the picture when the size does not divide evenly, so it is
        // cut to the source area or skipped.
        if ((i == s.lastColumn && i != 0) || (j == s.lastRow && j != 0))
          if (IntersectRect(&moved, &moved, &sourceArea) == FALSE) continue;
        trnBlitPart(op & trn::kNoSource, dest, &moved, &clip, source, &sourceArea, moved.left + ox, moved.top + oy, 0);
      }
    }
  }

  // The caller's origins are put back exactly as read, since they need not have been zero.
  SetWindowOrgEx(dest, destOrigin.x, destOrigin.y, nullptr);
  if (source != 0) SetWindowOrgEx(source, sourceOrigin.x, sourceOrigin.y, nullptr);
  // In progress mode startTime is 0, so both values hold n itself.
  t->lastStepTime = t->startTime + static_cast<DWORD>(n);
  t->unitsDone = static_cast<LONG>(t->lastStepTime);
  // The next step paints only what lies between this rectangle and its own.
  s.current = next;
  return n >= total ? 0 : 1;
}

}  // namespace

LONG trnWipeHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                    const RECT* sourceRect) {
  switch (op & trn::kOpMask) {
    case trn::kPrepare: return Prepare(op, t, dest, destRect, source, sourceRect);
    case trn::kStep: return Step(op, t, start, target, dest, destRect, source, sourceRect);
    case trn::kFinish:
      if (destRect != nullptr) Finish(op, dest, destRect, source, sourceRect);
      return 1;
    case trn::kEnd: return 1;
    default: return 0;
  }
}
