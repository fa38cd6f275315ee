// Block: the new picture appears cell by cell in a random order that
// repeats over the area block by block; tiny cells go through a mask.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/rect.h>

#include <algorithm>

#include "render/palettes.h"
#include "transitions/transition.h"

namespace {

// Units are pixels. Outside progress mode each Step aims for at least this many, so the effect
// moves on even with no duration or when it is ahead of the clock.
constexpr LONG kMinUnitsPerCall = 500;
constexpr LONG kMaskCellArea = 25;
constexpr LONG kMaskMinimum = 64;

LONG MaskSize(LONG block, LONG area) {
  // The mask is tiled over the area, so its side must be a whole multiple of the block for the
  // pattern to join up: a block of 10 gives 10 * (6 + 1) = 70. A side cut down to the area needs
  // no tiling in that direction.
  LONG size = block;
  if (size == 0) size = kMaskMinimum;
  else if (size < kMaskMinimum) size = block * (kMaskMinimum / block + 1);
  return std::min(size, area);
}

LONG Prepare(trnInstance* t, const RECT* destRect) {
  trnBlockState& s = t->block;
  if (destRect == nullptr) return 0;
  s.columns = std::clamp<LONG>(s.columns, 1, 70);
  s.rows = std::clamp<LONG>(s.rows, 1, 70);
  s.cellWidth = std::clamp<LONG>(s.cellWidth, 1, 640);
  s.cellHeight = std::clamp<LONG>(s.cellHeight, 1, 480);
  s.currentWidth = s.cellWidth;
  s.currentHeight = s.cellHeight;
  t->startTime = t->lastStepTime = timeGetTime();
  // At most 70 * 70 = 4900 cells, each of which gets its own slot in `order`.
  s.count = s.columns * s.rows;
  s.areaWidth = trn::Width(*destRect);
  s.areaHeight = trn::Height(*destRect);
  t->totalUnits = s.areaWidth * s.areaHeight;
  // Step recognises an untouched run by these four zeros.
  t->unitsDone = s.position = s.tileColumn = s.tileRow = 0;
  s.blockWidth = s.columns * s.cellWidth;
  s.blockHeight = s.rows * s.cellHeight;
  s.cellArea = s.cellWidth * s.cellHeight;
  // An x of -1 marks a free slot; real cells start at 0 or more.
  s.order.assign(static_cast<size_t>(s.count), POINT{-1, -1});
  qnd::dib::CrtRand& rand = t->random();
  for (LONG row = 0; row < s.rows; ++row) {
    for (LONG column = 0; column < s.columns; ++column) {
      size_t slot = 0;
      // Draws again until a free slot turns up. This ends because there are exactly as many slots
      // as cells, though the last cells may need many draws.
      do {
        slot = static_cast<size_t>(std::clamp<LONG>(MulDiv(s.count - 1, rand.next(), 0x7FFF), 0, s.count - 1));
      } while (s.order[slot].x != -1);
      s.order[slot] = POINT{column * s.cellWidth, row * s.cellHeight};
    }
  }
  return 1;
}

// Tiles of one block across and down the area.
LONG TilesAcross(const trnBlockState& s) { return std::max<LONG>(1, (s.areaWidth + s.blockWidth - 1) / s.blockWidth); }
// Rounds up so that a partly visible block counts: height 100 with blocks of 30 gives 4. The
// minimum of 1 covers an empty area.
LONG TilesDown(const trnBlockState& s) { return std::max<LONG>(1, (s.areaHeight + s.blockHeight - 1) / s.blockHeight); }

LONG Units(LONG total, LONG progress) {
  // Large areas advance in coarser steps, since the last two digits of the progress are dropped:
  // 2550 counts as 25 and gives 50000 of 200000 units.
  if (total > 100000) return static_cast<LONG>(static_cast<int64_t>(total) * (progress / 100) / 100);
  return static_cast<LONG>(static_cast<int64_t>(total) * progress / trn::kFull);
}

void Finish(DWORD op, HDC dest, const RECT* destRect, HDC source, const RECT* sourceRect) {
  trnBlitPart(op & trn::kNoSource, dest, destRect, destRect, source, sourceRect, 0, 0, 0);
}

LONG Step(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
          const RECT* sourceRect) {
  trnBlockState& s = t->block;
  if (destRect == nullptr || s.order.empty()) return 0;
  const bool progressMode = (op & trn::kProgress) != 0;
  bool continuing = (op & trn::kContinue) != 0;
  bool maskMode = false;
  LONG units = kMinUnitsPerCall;
  if (!progressMode) {
    if (t->duration > 0) {
      // The pixels that should be drawn by now, in proportion to the elapsed time; what is already
      // done is then subtracted.
      const LONG due = MulDiv(t->totalUnits, static_cast<LONG>(timeGetTime() - t->startTime), t->duration);
      units = std::max(units, due - t->unitsDone);
    }
  } else {
    const bool firstStep = t->unitsDone == 0 && s.position == 0 && s.tileColumn == 0 && s.tileRow == 0;
    // Blitting cells of under 25 pixels one by one is slow, so they are collected in a mono
    // bitmap. This is decided only on the first step, because cells already drawn straight to the
    // destination would be missing from the mask.
    if (s.mask == 0 && firstStep && t->synchronous == 0 && s.cellArea < kMaskCellArea) {
      s.maskWidth = MaskSize(s.blockWidth, s.areaWidth);
      s.maskHeight = MaskSize(s.blockHeight, s.areaHeight);
      s.mask = CreateBitmap(s.maskWidth, s.maskHeight, 1, 1, nullptr);
      if (s.mask != 0) {
        // From here on the cell walk and the unit count cover one mask instead of the whole area.
        // If the bitmap could not be made, the cells are drawn directly.
        t->totalUnits = s.maskWidth * s.maskHeight;
        s.areaWidth = s.maskWidth;
        s.areaHeight = s.maskHeight;
      }
    }
    maskMode = s.mask != 0;
    if (maskMode) {
      // The mask remembers all cells so far, so a step always carries on from unitsDone and
      // `start` has no meaning.
      start = 0;
      continuing = true;
      if (t->buildIn == 0) target = trn::kFull - target;
    }
    if (continuing) {
      if (target == 0) return 1;
      units = Units(t->totalUnits, target) - t->unitsDone;
    } else {
      t->unitsDone = 0;
      if (target == 0 || start >= target) return 1;
      units = Units(t->totalUnits, target) - Units(t->totalUnits, start);
      const int64_t scaled = static_cast<int64_t>(start) * s.count;
      // Without kContinue the place in the walk is worked out from `start`. Half-way through 5
      // cells gives position 2 with half a cell round left over; of 12 tiles, 4 across, that is k
      // = 6, so column 2 of row 1. The position stays below `count` as long as `target` does not
      // exceed kFull.
      s.position = static_cast<LONG>(scaled / trn::kFull);
      const LONG rest = static_cast<LONG>(scaled % trn::kFull);
      const LONG tiles = TilesAcross(s) * TilesDown(s);
      const LONG k = static_cast<LONG>(static_cast<int64_t>(rest) * tiles / trn::kFull);
      s.tileColumn = (k % TilesAcross(s)) * s.blockWidth;
      s.tileRow = (k / TilesAcross(s)) * s.blockHeight;
    }
  }

  HDC target_dc = dest;
  RECT area = *destRect;
  DWORD flags = op & trn::kNoSource;
  if (maskMode) {
    target_dc = gfxCreateMemDC(dest);
    if (target_dc == 0) return 0;
    SelectObject(target_dc, s.mask);
    area = RECT{0, 0, s.maskWidth, s.maskHeight};
    // The mask is cleared only before its first cell; later steps add to what it holds.
    if (t->unitsDone == 0) PatBlt(target_dc, 0, 0, s.maskWidth, s.maskHeight, t->buildIn != 0 ? WHITENESS : BLACKNESS);
    flags = trn::kNoSource;
  }

  LONG drawn = 0;
  bool complete = false;
  // A synchronous run ignores `units` and leaves only when complete or on Esc. Otherwise the last
  // cell may overshoot, which the next call makes up for through unitsDone.
  while (t->synchronous != 0 || drawn < units) {
    if (s.window != 0) {
      trn::PumpMediaMessages(s.window);
      if ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0) {
        // Esc ends the pass with the whole new picture rather than half of it.
        if (!maskMode) Finish(op, dest, destRect, source, sourceRect);
        complete = true;
        break;
      }
    }
    const POINT cell = s.order[static_cast<size_t>(s.position)];
    const LONG x = cell.x + s.tileColumn, y = cell.y + s.tileRow;
    const RECT part{area.left + x, area.top + y, area.left + x + s.currentWidth, area.top + y + s.currentHeight};
    RECT visible;
    if (IntersectRect(&visible, &part, &area) != FALSE) {
      trnBlitPart(flags, target_dc, &part, &area, source, sourceRect, x, y, 0);
      // Cells cut by the edge count only their visible pixels, so that the sum over a full pass
      // matches totalUnits.
      drawn += EqualRect(&visible, &part) != FALSE ? s.cellArea : trn::Width(visible) * trn::Height(visible);
    }
    // One cell is repeated in every tile, across and then down, before the next cell of `order`
    // has its turn.
    s.tileColumn += s.blockWidth;
    if (s.tileColumn >= s.areaWidth) {
      s.tileColumn = 0;
      s.tileRow += s.blockHeight;
      if (s.tileRow >= s.areaHeight) {
        s.tileRow = 0;
        if (++s.position >= s.count) {
          s.position = 0;
          complete = true;
          break;
        }
      }
    }
  }

  if (maskMode) {
    if (source != 0 && sourceRect != nullptr) {
      // A mono bitmap takes the text colour for 0 bits and the background colour for 1 bits, so
      // black and white turn the mask into exact zeros and ones for SRCAND.
      const COLORREF text = SetTextColor(dest, RGB(0, 0, 0));
      const COLORREF back = SetBkColor(dest, RGB(255, 255, 255));
      const int w = trn::Width(*destRect), h = trn::Height(*destRect);
      // XOR, AND, XOR: black mask pixels end up with the new picture, white ones keep the old.
      // With old 0x3C and new 0x5A the first pass gives 0x66; black makes it 0 and then 0x5A,
      // white leaves 0x66, which returns to 0x3C.
      BitBlt(dest, destRect->left, destRect->top, w, h, source, sourceRect->left, sourceRect->top, SRCINVERT);
      for (LONG ty = 0; ty < h; ty += s.maskHeight)
        for (LONG tx = 0; tx < w; tx += s.maskWidth)
          BitBlt(dest, destRect->left + tx, destRect->top + ty, std::min(s.maskWidth, w - tx),
                 std::min(s.maskHeight, h - ty), target_dc, 0, 0, SRCAND);
      BitBlt(dest, destRect->left, destRect->top, w, h, source, sourceRect->left, sourceRect->top, SRCINVERT);
      SetTextColor(dest, text);
      SetBkColor(dest, back);
    }
    gfxDeleteMemDC(target_dc);
  }
  t->unitsDone += drawn;
  t->lastStepTime = timeGetTime();
  // 0 tells the caller that no further step is wanted.
  return complete ? 0 : 1;
}

void End(trnInstance* t) {
  trnBlockState& s = t->block;
  // Prepare does not release a mask, so this has to run before the state is prepared again;
  // otherwise Step would go on with the old bitmap and its size.
  if (s.mask != 0) DeleteObject(s.mask);
  s.mask = 0;
  s.order.clear();
  s.position = s.tileColumn = s.tileRow = 0;
}

}  // namespace

LONG trnBlockHandler(DWORD op, trnInstance* t, LONG start, LONG target, HDC dest, const RECT* destRect, HDC source,
                     const RECT* sourceRect) {
  switch (op & trn::kOpMask) {
    case trn::kPrepare: return Prepare(t, destRect);
    case trn::kStep: return Step(op, t, start, target, dest, destRect, source, sourceRect);
    // Only draws; the mask and the order are kept until kEnd.
    case trn::kFinish:
      if (destRect != nullptr) Finish(op, dest, destRect, source, sourceRect);
      return 1;
    case trn::kEnd: End(t); return 1;
    default: return 0;
  }
}
