// Roll Down: the new picture unrolls from the top like a window shade; the
// 52-pixel roll below the unrolled part shows the picture's underside.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>

#include "transitions/transition.h"

namespace {

// Paints the unrolling picture as two-pixel strips, drawing each one flat and then following it
// down through the roll. Prepare stores the areas and the start time, Step turns elapsed time or a
// progress target into a frontier, and Roll::Run draws strips until the frontier or the allowance
// stops it. The strip in hand is kept in the instance's roll state, not in the short-lived Roll
// object, so a later Step can go on in the middle of a strip.
constexpr LONG kBand = 2;
// One past the last index of kProfile. Advance lowers the profile before an underside strip is
// drawn, so lookups use 25 down to 0.
constexpr LONG kProfileTop = 26;
constexpr LONG kRollHeight = 52;
constexpr LONG kFirstDrop = 104;
constexpr LONG kProgressBands = 32000;
constexpr LONG kClockBands = 5;
// Inset of the roll's underside at each profile position.
constexpr std::array<LONG, 26> kProfile{0, 2, 3, 4, 4, 5, 5, 6, 6, 6, 7, 7, 7, 7, 7, 7, 6, 6, 6, 5, 5, 4, 4, 3, 2, 0};

enum Phase : LONG { kRunning = 0, kAfterPiece = 1, kInsideRoll = 2 };

class Roll {
 public:
  Roll(trnInstance* t, DWORD flags, HDC dest, HDC source, LONG frontier)
      : s_(t->roll), flags_(flags), dest_(dest), source_(source), frontier_(frontier) {}

  // Draws until the frontier or the allowance stops it; 0 once complete.
  LONG Run(LONG allowance) {
    bool resume = s_.phase != kRunning;
    // A strip stopped inside the roll goes on from its saved rectangles, skips the set-up below
    // and costs no allowance.
    if (resume) {
      if (Waiting()) return 1;
      s_.phase = kRunning;
    }
    for (;;) {
      if (!resume) {
        if (s_.row >= trn::Height(s_.destArea) + kRollHeight) return 0;
        if (allowance-- <= 0) return 1;
        // The first 26 strips start above the area and show only after moving down into it: row 0
        // starts at -52 and reaches 0 after 26 steps.
        const LONG top = s_.row - kRollHeight;
        s_.destPiece = RECT{s_.destArea.left, s_.destArea.top + top, s_.destArea.right, s_.destArea.top + top + kBand};
        s_.sourcePiece =
            RECT{s_.sourceArea.left, s_.sourceArea.top + top, s_.sourceArea.right, s_.sourceArea.top + top + kBand};
        if (Waiting()) return 1;
        s_.flipped = 0;
        s_.profile = kProfileTop;
        s_.drop = kFirstDrop;
        if (DrawPiece()) return 1;
      }
      resume = false;
      while (s_.profile >= 0) {
        Advance();
        if (s_.profile < 0) break;
        if (DrawPiece()) return 1;
      }
      s_.row += kBand;
    }
  }

 private:
  // The frontier has not reached the piece's bottom yet.
  bool Waiting() const { return frontier_ < s_.destPiece.bottom - s_.destArea.top; }

  // Draws the piece where it lies inside the area; true when it stops there.
  bool DrawPiece() {
    const RECT& d = s_.destPiece;
    if (d.top < s_.destArea.top || d.top >= s_.destArea.bottom) return false;
    if (s_.flipped == 0) {
      trnBlitPart(flags_, dest_, &d, &s_.destArea, source_, &s_.sourcePiece, 0, 0, 0);
      if (Waiting()) {
        s_.phase = kAfterPiece;
        return true;
      }
      return false;
    }
    const LONG inset = kProfile[static_cast<size_t>(std::min<LONG>(s_.profile, 25))];
    for (LONG k = 0; k < kBand; ++k) {
      // The strip shifts right by the inset and loses as many pixels at its right end. Rows are
      // read bottom up, which turns the underside upside down.
      const RECT row{s_.destArea.left + inset, d.top + k, d.right, d.top + k + 1};
      const RECT from{s_.sourcePiece.left, s_.sourcePiece.bottom - 1 - k, s_.sourceArea.right - inset,
                      s_.sourcePiece.bottom - k};
      trnBlitPart(flags_, dest_, &row, &s_.destArea, source_, &from, 0, 0, 0);
    }
    if (Waiting()) {
      s_.phase = kInsideRoll;
      return true;
    }
    return false;
  }

  // Moves the piece one step down the roll, turning it over once.
  void Advance() {
    // Turns over as soon as the mirrored strip fits inside the source. Until then each step moves
    // the strip down 2 and its mirror image up 2, so drop shrinks by 4: from row 100 the flip
    // lands at 100 + 104 = 204, one step later at 102 + 100 = 202.
    if (s_.flipped == 0 && s_.profile != 0 && s_.sourcePiece.bottom + s_.drop <= s_.sourceArea.bottom) {
      s_.flipped = 1;
      OffsetRect(&s_.sourcePiece, 0, s_.drop);
    } else {
      s_.drop -= 4;
    }
    OffsetRect(&s_.sourcePiece, 0, s_.flipped != 0 ? -kBand : kBand);
    OffsetRect(&s_.destPiece, 0, kBand);
    if (s_.destPiece.bottom > s_.destArea.bottom) s_.profile = -1;
    else --s_.profile;
  }

  trnRollState& s_;
  DWORD flags_;
  HDC dest_;
  HDC source_;
  LONG frontier_;
};

LONG Prepare(trnInstance* t, const RECT* destRect, const RECT* sourceRect) {
  if (destRect == nullptr || sourceRect == nullptr) return 0;
  trnRollState& s = t->roll;
  s = trnRollState{};
  s.band = kBand;
  s.profile = kProfileTop;
  s.rollHeight = kRollHeight;
  s.destArea = *destRect;
  s.sourceArea = *sourceRect;
  s.sourcePiece.left = sourceRect->left;
  s.destPiece.right = destRect->right;
  t->startTime = timeGetTime();
  return 1;
}

LONG Step(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
          const RECT* sourceRect) {
  if (destRect == nullptr || sourceRect == nullptr) return 0;
  trnRollState& s = t->roll;
  const LONG height = trn::Height(s.destArea);
  LONG frontier = 0, allowance = 0;
  if ((op & trn::kProgress) != 0) {
    t->startTime = 0;
    if ((op & trn::kContinue) == 0) {
      t->unitsDone = 0;
      if (target == 0 || start >= target) return 1;
      s.row = 0;
      s.phase = kRunning;
    } else if (target == 0) {
      return 1;
    }
    // The extra 52 lets the roll run off the bottom. Half way down a 600-pixel area the frontier
    // is 352: 300 unrolled plus the roll.
    frontier = MulDiv(height, target, trn::kFull) + kRollHeight;
    allowance = kProgressBands;
  } else {
    const LONG elapsed = static_cast<LONG>(timeGetTime() - t->startTime);
    // The product needs 64 bits: at a height of 1080, 32 bits would overflow after about 33
    // minutes.
    frontier = (t->duration > 0 ? static_cast<LONG>(static_cast<int64_t>(elapsed) * height / t->duration) : height) +
               kRollHeight;
    allowance = kClockBands;
  }
  return Roll(t, op & trn::kNoSource, dest, source, frontier).Run(allowance);
}

}  // namespace

LONG trnRollDownHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect,
                        HDC source, const RECT* sourceRect) {
  switch (op & trn::kOpMask) {
    case trn::kPrepare: return Prepare(t, destRect, sourceRect);
    case trn::kStep: return Step(op, t, start, target, dest, destRect, source, sourceRect);
    case trn::kFinish:
      if (destRect != nullptr)
        trnBlitPart(op & trn::kNoSource, dest, destRect, destRect, source, sourceRect, 0, 0, 0);
      return 1;
    case trn::kEnd: return 1;
    default: return 0;
  }
}
