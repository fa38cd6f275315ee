// The display-effect dispatcher, its dissolve and its palette fade (which
// starts only on displays with a palette, so that elsewhere the frame is
// shown plainly).
#include "animplayer/kp_effects.h"

#include "animplayer/kp_compose.h"
#include "animplayer/kp_frames.h"
#include "animplayer/kp_palettes.h"
#include "transitions/transition.h"

#include <platform/clock.h>
#include <platform/core.h>
#include <platform/gdi.h>

#include <algorithm>
#include <cstdlib>

namespace kp {
namespace {

// Plays a dissolve or a palette fade from what the target shows to a new picture. kpRunFrameEffect
// turns the frame's event into an EffectRecord and drives it through kpEffect, which picks
// Dissolve or PaletteFade by the record's kind. The order of calls is Start, then Step until it
// answers 0, then End; Finish jumps to the complete picture. What has to last between calls lives
// in the record: the shuffled cells and next index of a dissolve, the palettes and clock of a
// fade. A started fade has also changed the target's palette, so it must be ended.
constexpr LONG kMaxCells = 80, kMaxCoarseCells = 12, kUnitsPerStep = 500;

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// Sets the cell grid and shuffles it into r.order. A coarser start doubles the size left by an
// earlier start and keeps at most 12 cells each way: 80 by 80 cells of 2 pixels become 12 by 12
// cells of 4.
bool DissolveStart(EffectRecord& r, LONG operation, const RECT& target) {
  const bool coarse = (operation & kEffectCoarser) != 0;
  if (coarse) {
    r.cellWidth = std::max<LONG>(1, r.cellWidth * 2);
    r.cellHeight = std::max<LONG>(1, r.cellHeight * 2);
  } else {
    // Sizes and counts are held at 1 or more, because DrawCell advances by their product and would
    // never leave its loops with a step of zero.
    r.cellWidth = std::max<LONG>(1, r.cellSize.x);
    r.cellHeight = std::max<LONG>(1, r.cellSize.y);
  }
  const LONG limit = coarse ? kMaxCoarseCells : kMaxCells;
  r.across = std::clamp<LONG>(coarse ? std::min<LONG>(r.across, limit) : r.cells.x, 1, limit);
  r.down = std::clamp<LONG>(coarse ? std::min<LONG>(r.down, limit) : r.cells.y, 1, limit);
  // The target's area in pixels, against which kpRunFrameEffect measures r.done to pace the steps.
  r.total = Width(target) * Height(target);
  const LONG count = r.across * r.down;
  // Each position in row order takes a random free slot.
  std::vector<bool> taken(static_cast<size_t>(count), false);
  r.order.assign(static_cast<size_t>(count), POINT{});
  for (LONG j = 0; j < r.down; ++j) {
    for (LONG i = 0; i < r.across; ++i) {
      LONG slot;
      // Scales 15 random bits to 0 through count - 1, both included, and draws again while the
      // slot is taken. There are as many slots as positions, so a free one is always left, and
      // with at most 6400 slots each can be reached.
      do slot = MulDiv(count - 1, std::rand() & 0x7FFF, 0x7FFF);
      while (taken[static_cast<size_t>(slot)]);
      taken[static_cast<size_t>(slot)] = true;
      r.order[static_cast<size_t>(slot)] = {i * r.cellWidth, j * r.cellHeight};
    }
  }
  r.next = 0;
  return true;
}

// Draws one cell at every repetition of the pattern; the area it counts.
LONG DrawCell(const EffectRecord& r, POINT cell, LONG operation, HDC target, const RECT& t, HDC source, POINT from) {
  // The grid repeats as a tile over the target. With 4 cells of 8 pixels across, the tile is 32
  // wide, and a cell at x = 8 on a target 100 wide is drawn at 8, 40 and 72.
  const LONG patternW = r.across * r.cellWidth, patternH = r.down * r.cellHeight;
  LONG area = 0;
  for (LONG y = t.top + cell.y; y < t.bottom; y += patternH) {
    for (LONG x = t.left + cell.x; x < t.right; x += patternW) {
      const LONG w = std::min(r.cellWidth, t.right - x), h = std::min(r.cellHeight, t.bottom - y);
      if (operation & kEffectInvert)
        PatBlt(target, x, y, w, h, DSTINVERT);
      else
        BitBlt(target, x, y, w, h, source, from.x + x - t.left, from.y + y - t.top, SRCCOPY);
      area += w * r.cellHeight;
    }
  }
  return area;
}

LONG DissolveStep(EffectRecord& r, LONG operation, LONG a, LONG b, HDC target, const RECT& t, HDC source, POINT from) {
  const size_t count = r.order.size();
  // Also ends the stepping after Finish, which moves next to the end, and after End, which empties
  // the order.
  if (r.next >= count) return 0;
  LONG budget = kUnitsPerStep;
  size_t last = count;
  // In progress mode the limits are ten-thousandths of the order instead of an area: with 400
  // cells, b = 2500 stops before index 100. With kEffectProgressOn the walk carries on from the
  // cell where the previous step stopped.
  if (operation & kEffectProgress) {
    if (!(operation & kEffectProgressOn)) r.next = static_cast<size_t>(std::clamp<LONG>(a, 0, 10000)) * count / 10000;
    last = static_cast<size_t>(std::clamp<LONG>(b, 0, 10000)) * count / 10000;
    budget = 0x7FFFFFFF;
  }
  LONG drawn = 0;
  // At least one cell is drawn per call, so stepping always advances. With cells that cover 192
  // pixels each, a plain step stops after three, at 576.
  do {
    drawn += DrawCell(r, r.order[r.next++], operation, target, t, source, from);
  } while (r.next < count && r.next < last && !(operation & kEffectOneCell) && drawn < budget);
  r.done += drawn;
  return r.next < count ? 1 : 0;
}

LONG Dissolve(LONG operation, EffectRecord& r, LONG a, LONG b, HDC target, const RECT& t, HDC source, POINT from) {
  switch (operation & 0xFF) {
    case kEffectStart:
      return DissolveStart(r, operation, t) ? 1 : 0;
    case kEffectStep:
      return DissolveStep(r, operation, a, b, target, t, source, from);
    case kEffectFinish:
      BitBlt(target, t.left, t.top, Width(t), Height(t), source, from.x, from.y, SRCCOPY);
      r.next = r.order.size();
      return 1;
    case kEffectEnd:
      r.order.clear();
      r.order.shrink_to_fit();
      return 1;
    case kEffectClear:
      // The kind goes back to 0 as well, so kpEffect answers 0 for this record until it is filled
      // again.
      r = EffectRecord{};
      return 1;
    default:
      return 1;
  }
}

constexpr UINT kAnimated = 254;  // system palette entries 1 to 254

// LOGPALETTE declares a single entry, so the record is built in a byte buffer with room for all
// 254. The caller owns the returned handle.
HPALETTE FadePaletteOf(const std::array<PALETTEENTRY, kAnimated>& entries) {
  std::vector<BYTE> record(sizeof(WORD) * 2 + kAnimated * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(record.data());
  log->palVersion = 0x300;
  log->palNumEntries = kAnimated;
  std::copy(entries.begin(), entries.end(), log->palPalEntry);
  return CreatePalette(log);
}

// Only a display with a palette can fade: the window's colours are moved
// to the fade colour, the new frame is drawn in at half-way and the colours
// move on to its own.
bool FadeStart(EffectRecord& r, HDC target, const RECT& t) {
  // A duration of 0 is refused here because FadeStep divides by it. Both refusals come before the
  // target is changed, so no FadeEnd is needed after them.
  if ((GetDeviceCaps(target, RASTERCAPS) & RC_PALETTE) == 0 || r.duration == 0) return false;
  std::array<PALETTEENTRY, kAnimated> entries{};
  GetSystemPaletteEntries(target, 1, kAnimated, entries.data());
  // AnimatePalette changes only entries marked PC_RESERVED.
  for (PALETTEENTRY& e : entries) e.peFlags = PC_RESERVED;
  r.fadePalette = FadePaletteOf(entries);
  if (!r.fadePalette) return false;
  SetSystemPaletteUse(target, SYSPAL_NOSTATIC);
  r.windowPalette = SelectPalette(target, r.fadePalette, FALSE);
  RealizePalette(target);
  trnPaletteRedraw(target, target, r.fadePalette, r.fadePalette, &t, &t, FALSE);
  // Read again after realizing, so that the fade starts from the colours the display really holds
  // now.
  GetSystemPaletteEntries(target, 1, kAnimated, r.base.data());
  r.switched = false;
  r.start = r.last = GetTickCount();
  // A fade counts in milliseconds where a dissolve counts in pixels; kpRunFrameEffect uses only
  // the ratio of done to total.
  r.total = static_cast<LONG>(r.duration);
  return true;
}

LONG FadeStep(EffectRecord& r, HDC target, const RECT& t, HDC source, POINT from) {
  if (!r.fadePalette) return 0;
  const DWORD now = GetTickCount();
  // Progress in thousandths of the duration: 600 ms of 2000 give 300, which is level 300 of 500,
  // or 60 percent of the way to the fade colour. The unsigned difference stays right when the tick
  // count wraps.
  const LONG p = static_cast<LONG>(int64_t{now - r.start} * 1000 / r.duration);
  if (p > 1000) return 0;
  r.done = std::min<LONG>(static_cast<LONG>(now - r.start), r.total);
  LONG level = p;
  bool switching = false;
  if (p >= 500) {
    level = 1000 - p;
    // The first step at or past half-way is forced to the full fade colour, however late it comes.
    // After a step at 480, one at 650 uses level 500 rather than 350, so the exchange of pictures
    // stays hidden.
    if (!r.switched) {
      level = 500;
      r.switched = switching = true;
    }
  }
  const BYTE to[3] = {GetRValue(r.fadeColour), GetGValue(r.fadeColour), GetBValue(r.fadeColour)};
  std::array<PALETTEENTRY, kAnimated> entries{};
  for (size_t i = 0; i < kAnimated; ++i) {
    const PALETTEENTRY& b = r.base[i];
    entries[i] = {static_cast<BYTE>(b.peRed + MulDiv(to[0] - b.peRed, level, 500)),
                  static_cast<BYTE>(b.peGreen + MulDiv(to[1] - b.peGreen, level, 500)),
                  static_cast<BYTE>(b.peBlue + MulDiv(to[2] - b.peBlue, level, 500)), PC_RESERVED};
  }
  AnimatePalette(r.fadePalette, 0, kAnimated, entries.data());
  if (switching) {
    // The window shows one colour now: the new frame goes in unseen, and
    // the time that takes does not count.
    HPALETTE picture = r.framePalette ? r.framePalette : CreateHalftonePalette(0);
    // From here on the base holds the new picture's colours, and the falling level leads from the
    // fade colour to them.
    GetPaletteEntries(picture, 1, kAnimated, r.base.data());
    const RECT sourceRect{from.x, from.y, from.x + Width(t), from.y + Height(t)};
    trnPaletteRedraw(target, source, r.fadePalette, picture, &t, &sourceRect, FALSE);
    // Only the halftone palette created here is deleted; the frame's palette is borrowed.
    if (picture != r.framePalette) DeleteObject(picture);
    r.start += GetTickCount() - now;
  }
  r.last = now;
  return 1;
}

// The frame's own palette comes back and the new picture is copied plainly.
void FadeEnd(EffectRecord& r, HDC target, const RECT& t, HDC source, POINT from) {
  // Makes a second call harmless, as when End follows Finish after an escape.
  if (!r.fadePalette) return;
  SelectPalette(target, r.framePalette ? r.framePalette : r.windowPalette, FALSE);
  RealizePalette(target);
  SetSystemPaletteUse(target, SYSPAL_STATIC);
  // The fade palette is deleted only once another one has been selected in its place.
  DeleteObject(r.fadePalette);
  r.fadePalette = r.windowPalette = 0;
  if (source) BitBlt(target, t.left, t.top, Width(t), Height(t), source, from.x, from.y, SRCCOPY);
}

LONG PaletteFade(LONG operation, EffectRecord& r, HDC target, const RECT& t, HDC source, POINT from) {
  switch (operation & 0xFF) {
    case kEffectStart: return FadeStart(r, target, t) ? 1 : 0;
    case kEffectStep: return FadeStep(r, target, t, source, from);
    case kEffectFinish:
    case kEffectEnd:
      FadeEnd(r, target, t, source, from);
      return 1;
    case kEffectClear:
      // Without a source the palette is restored but no picture is copied.
      FadeEnd(r, target, t, 0, from);
      r = EffectRecord{};
      return 1;
    default: return 1;
  }
}

}  // namespace

// framePalette stays 0 here; a caller that wants the fade to end in the frame's own colours sets
// it before Start.
EffectRecord EffectOf(const DisplayEffectEvent& e) {
  EffectRecord r;
  r.kind = e.kind;
  r.options = static_cast<uint16_t>(e.options);
  r.duration = e.milliseconds;
  r.cells = {e.cells.x, e.cells.y};
  r.cellSize = {e.cellSize.x, e.cellSize.y};
  r.fadeColour = e.fadeColour;
  return r;
}

LONG kpEffect(LONG operation, EffectRecord& r, LONG a, LONG b, HDC target, const RECT& t, HDC source, POINT from) {
  const LONG op = operation & 0xFF;
  // Cleared before the dispatch, since a start fills total in again.
  if (op == kEffectStart || op == kEffectEnd) r.total = r.done = 0;
  switch (r.kind) {
    case 1: {
      const LONG result = Dissolve(operation, r, a, b, target, t, source, from);
      if (op == kEffectStart) r.start = r.last = GetTickCount();
      return result;
    }
    case 2:
      return PaletteFade(operation, r, target, t, source, from);
    default:
      return 0;
  }
}

void kpRunFrameEffect(Context& c, HDC target, const RECT& t) {
  if (!c.stage) return;
  HDC source = c.stage->stage;
  const POINT origin{0, 0};
  PlayerEvent* event = c.current[kDisplayEffectKind];
  if (!event || event->frame != c.frame || event->done) {
    BitBlt(target, t.left, t.top, Width(t), Height(t), source, 0, 0, SRCCOPY);
    return;
  }
  // Marked before the start, so an effect that cannot start is not tried again and later paints
  // copy the frame plainly.
  event->done = true;
  EffectRecord r = EffectOf(std::get<DisplayEffectEvent>(event->body));
  if (const PaletteResource* palette = CurrentPalette(c)) r.framePalette = palette->palette.get();
  if (!kpEffect(kEffectStart, r, 0, 0, target, t, source, origin)) {
    BitBlt(target, t.left, t.top, Width(t), Height(t), source, 0, 0, SRCCOPY);
    return;
  }
  const DWORD started = GetTickCount();
  DWORD lastCheck = started;
  LONG divisor = 8, tolerated = 2, late = 0;
  while (kpEffect(kEffectStep, r, 0, 0, target, t, source, origin)) {
    // Without options the steps run at full speed, and the escape test is made only every 750 ms.
    if (r.options == 0) {
      if (GetTickCount() - lastCheck >= 750) {
        lastCheck = GetTickCount();
        if (EscapeFires(c)) {
          kpEffect(kEffectFinish, r, 0, 0, target, t, source, origin);
          break;
        }
      }
      continue;
    }
    // When the area drawn so far should have been reached: 15000 of 60000 pixels in a 2000 ms
    // effect are due 500 ms after the start.
    const DWORD due = started + static_cast<DWORD>(r.total ? int64_t{r.done} * r.duration / r.total : 0);
    bool escaped = false;
    while (r.options == 1 && static_cast<LONG>(due - GetTickCount()) > 0) {
      if ((escaped = EscapeFires(c))) break;
      // Each wait shows there is time to spare and allows one more late step, up to 6.
      tolerated = std::min<LONG>(tolerated + 1, 6);
      Sleep(1);
    }
    if (escaped) {
      kpEffect(kEffectFinish, r, 0, 0, target, t, source, origin);
      break;
    }
    // At first a step is late when it is more than an eighth of the duration behind, 250 ms of
    // 2000, and the third late step triggers the restart. The divisor then goes from 8 to 5, 3 and
    // 2, so each restart accepts a longer delay.
    if (static_cast<LONG>(GetTickCount() - due) > static_cast<LONG>(r.duration / divisor) && ++late > tolerated) {
      // Too far behind: start again with coarser steps.
      divisor = (divisor + 2) / 2;
      // End and Start both zero r.done; without the saved value the due time would fall back to
      // the beginning.
      const LONG done = r.done;
      kpEffect(kEffectEnd, r, 0, 0, target, t, source, origin);
      kpEffect(kEffectStart | kEffectCoarser, r, 0, 0, target, t, source, origin);
      r.done = std::min(done, r.total);
      tolerated = 50;
      late = 0;
    }
  }
  // Reached from the normal end and from an escape alike; it frees the cell order or gives up the
  // fade palette.
  kpEffect(kEffectEnd, r, 0, 0, target, t, source, origin);
}

}  // namespace kp
