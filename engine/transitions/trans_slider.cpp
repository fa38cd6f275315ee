// Slider: an item moves into place in one of five patterns; the item's
// caller draws it into each moving rectangle under a clip.
#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>
#include <vector>

#include "show/effects.h"
#include "transitions/transition.h"

namespace {

// Works out where the moving item lies at a given progress and has the instance's callback draw it
// there. PiecesOf splits the movement into pieces, PieceRect places one piece in coordinates
// relative to the item, and Step shifts the result to the item's position, sets the clip and calls
// back. Progress comes from the handler's target alone, with no clock, and the item's final
// rectangle arrives as the source rectangle.
enum Mode : LONG { kFromDirection = 0, kFourCorners = 1, kSplit = 2, kGrowMode = 3, kDouble = 4 };

struct Piece {
  LONG direction;
  RECT bounds;
  bool ownClip;  // clipped to its own bounds (moved to the item) rather than the item
};

std::vector<Piece> PiecesOf(LONG mode, LONG direction, const RECT& base) {
  const LONG w = base.right, h = base.bottom;
  switch (mode) {
    case kFourCorners: return {{1, base, false}, {7, base, false}, {5, base, false}, {3, base, false}};
    case kSplit:
      // Both halves share the edge at h / 2, so an odd height leaves no gap: 101 splits into 0 to
      // 50 and 50 to 101.
      if (direction == 0 || direction == 1 || direction == 7)
        return {{0, RECT{0, h / 2, w, h}, true}, {4, RECT{0, 0, w, h / 2}, true}};
      return {{2, RECT{w / 2, 0, w, h}, true}, {6, RECT{0, 0, w / 2, h}, true}};
    // Directions 8 and 9 are replaced because the second copy is the first one mirrored through
    // the item's centre, so the movement must come from a side.
    case kDouble: return {{direction == 8 || direction == 9 ? 2 : direction, base, false}};
    default: return {{direction, base, false}};
  }
}

// The moving rectangle of a piece at progress p, in item coordinates.
RECT PieceRect(const Piece& piece, LONG family, LONG p, const RECT& base, qnd::dib::CrtRand& rand) {
  RECT r = base, bounds = piece.bounds;
  if (piece.direction == 8 || piece.direction == 9) {
    // Only the top-left quarter is moved, then doubled about the centre. In a 200 x 100 item, a
    // quarter piece of 60 to 100 by 30 to 50 becomes 60 to 140 by 30 to 70.
    r.right = (r.left + r.right) / 2;
    r.bottom = (r.top + r.bottom) / 2;
    bounds = r;
    shwEffectRects(family | 5, p, trn::kFull, &r, &bounds, rand);
    IntersectRect(&r, &r, &bounds);
    r.right = 2 * r.right - r.left;
    r.bottom = 2 * r.bottom - r.top;
    return r;
  }
  shwEffectRects(piece.direction | family, p, trn::kFull, &r, &bounds, rand);
  return r;
}

LONG Step(trnInstance* t, LONG p, HDC dest, const RECT* destRect, const RECT* itemRect) {
  if (destRect == nullptr || itemRect == nullptr) return 0;
  const trnSliderState& s = t->slider;
  const RECT item = *itemRect;
  const LONG w = trn::Width(item), h = trn::Height(item);
  const RECT base{0, 0, w, h};
  const LONG direction = s.code & 0xFF, family = s.code & effect::kFamilyMask;
  const int saved = SaveDC(dest);
  const std::vector<Piece> pieces = PiecesOf(s.mode, direction, base);
  RECT first{};
  for (size_t i = 0; i < pieces.size() + (s.mode == kDouble ? 1 : 0); ++i) {
    RECT r{};
    if (s.mode == kDouble && i == 1) {
      // For a width of 200, a first copy at -150 to 50 puts the second at 150 to 350. first must
      // therefore be saved before it is shifted to the item's position.
      r = RECT{w - first.right, h - first.bottom, w - first.left, h - first.top};
      OffsetRect(&r, item.left, item.top);
    } else {
      const Piece& piece = pieces[i];
      r = PieceRect(piece, family, p, base, t->random());
      if (i == 0) first = r;
      OffsetRect(&r, item.left, item.top);
      if (piece.ownClip || i == 0) {
        RECT clip = piece.ownClip ? piece.bounds : base;
        OffsetRect(&clip, item.left, item.top);
        // The previous piece's clip is removed first, since IntersectClipRect can only narrow it.
        // Pieces without a clip of their own keep the one set for piece 0.
        SelectClipRgn(dest, 0);
        IntersectClipRect(dest, clip.left, clip.top, clip.right, clip.bottom);
      }
    }
    if (s.mode == kGrowMode) {
      IntersectRect(&r, &r, destRect);
      const LONG aw = trn::Width(*destRect), ah = trn::Height(*destRect);
      // A piece under 5 pixels is not drawn, unless the destination itself is that small.
      if ((trn::Width(r) < 5 && aw > 4) || (trn::Height(r) < 5 && ah > 4)) break;
    } else {
      // Outside grow mode the callback gets the full size at the moving corner, so the item slides
      // unscaled and the clip cuts it.
      r.right = r.left + trn::Width(*destRect);
      r.bottom = r.top + trn::Height(*destRect);
    }
    if (t->callback != nullptr) t->callback(dest, t->userData, &r);
  }
  // If the DC state could not be saved or restored, the clip is at least removed, so that it does
  // not cut the caller's later drawing.
  if (saved == 0 || RestoreDC(dest, -1) == FALSE) SelectClipRgn(dest, 0);
  return p < trn::kFull ? 1 : 0;
}

}  // namespace

LONG trnSliderHandler(DWORD op, trnInstance* t, LONG, LONG target, HDC dest, const RECT* destRect, HDC,
                      const RECT* sourceRect) {
  switch (op & trn::kOpMask) {
    case trn::kPrepare: return destRect != nullptr && sourceRect != nullptr ? 1 : 0;
    case trn::kStep: return Step(t, target, dest, destRect, sourceRect);
    case trn::kFinish:
      if (t->callback != nullptr && destRect != nullptr) t->callback(dest, t->userData, destRect);
      return 1;
    case trn::kEnd: return 1;
    default: return 0;
  }
}
