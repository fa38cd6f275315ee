/*
 * Sets a DC up with the brush, pen and raster operation of the current drawing state, and puts the
 * old ones back afterwards. Brushes come from a small ring of slots keyed by mode and colours,
 * while a pen is made for each call. Each gfxSetPenState on a real DC needs a matching
 * gfxEndPenState with the same record, and colours must be set before the first of the two.
 */
#include "render/pen_state.h"

#include <platform/gdi.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "render/draw_state.h"
#include "render/palettes.h"
#include "render/patterns.h"

namespace {

constexpr int kNoTechnology = -1;

struct BrushCache {
  std::array<gfxBrushSlot, kBrushCacheSlots> slots{};
  // Starts at the end so that the first brush goes into slot 0.
  int last = kBrushCacheSlots - 1;  // the slot filled last
  int technology = kNoTechnology;
  LONG generation = 0;
};

BrushCache& cache() {
  static BrushCache c;
  return c;
}

COLORREF ColorOf(const qxColor& c) { return RGB(c.red, c.green, c.blue); }

bool SameColour(const qxColor& a, const qxColor& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Flush(HDC dc) {
  BrushCache& c = cache();
  for (gfxBrushSlot& slot : c.slots) {
    if (slot.brush != 0) DeleteObject(slot.brush);
    slot = {};
  }
  c.last = kBrushCacheSlots - 1;
  gfxPatternBrush(0, 0);
  gfxModePatternBrush(0, {}, {}, 0);
  ++c.generation;
  // Remembers the kind of device the cache now serves. After a flush without a DC no device
  // matches, so the next real call flushes once more.
  c.technology = dc != 0 ? GetDeviceCaps(dc, TECHNOLOGY) : kNoTechnology;
}

bool Matches(const gfxBrushSlot& slot, BYTE mode, const qxColor& line, const qxColor& fill) {
  if (slot.brush == 0 || slot.mode != mode) return false;
  // Solid modes compare only the colour they use, so a new line colour does not cost a mode 1
  // brush its slot.
  if (mode == 1) return SameColour(slot.fill, fill);
  if (mode == 0) return SameColour(slot.line, line);
  return SameColour(slot.line, line) && SameColour(slot.fill, fill);
}

}  // namespace

HBRUSH gfxBrushForMode(HDC dc, const qxColor& a, const qxColor& b, BYTE mode) {
  if (dc == 0) return gfxModePatternBrush(0, a, b, 0);
  switch (mode) {
    case 0: return gfxBrushForDC(dc, &a);
    case 1: return gfxBrushForDC(dc, &b);
    case 0x80: return CreateSolidBrush(0x808080);
    default: return gfxModePatternBrush(dc, a, b, std::min<LONG>(mode, kPatternCount));
  }
}

int gfxSetPenState(HDC dc, BYTE mode, gfxPenState* state, DWORD flags) {
  BrushCache& c = cache();
  if (dc == 0 || state == nullptr || GetDeviceCaps(dc, TECHNOLOGY) != c.technology) Flush(dc);
  if (dc == 0 || state == nullptr) return 0;
  const gfxDrawState& s = gfxState();
  *state = {};
  state->mark = kPenStateMark;
  state->dc = dc;
  // The caller cannot claim the pen; kOwnsPen is set only once a pen has really been made here.
  state->flags = flags & ~kOwnsPen;
  if ((flags & (kWantPen | kSelectPen)) != 0) flags |= kWantBrush;
  if ((flags & kWantBrush) != 0) {
    gfxBrushSlot* found = nullptr;
    for (gfxBrushSlot& slot : c.slots) {
      if (Matches(slot, mode, s.line, s.fill)) {
        found = &slot;
        break;
      }
    }
    if (found == nullptr) {
      // The oldest slot is reused when nothing matches, and its brush is deleted.
      c.last = (c.last + 1) % kBrushCacheSlots;
      found = &c.slots[static_cast<size_t>(c.last)];
      if (found->brush != 0) DeleteObject(found->brush);
      *found = {mode, s.line, s.fill, gfxBrushForMode(dc, s.line, s.fill, mode)};
    }
    // The cache keeps ownership of this brush, which is why gfxEndPenState does not delete it.
    state->brush = found->brush != 0 ? found->brush : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    if (mode <= 1) {
      state->solid = TRUE;
      state->colour = ColorOf(mode == 0 ? s.line : s.fill);
    }
    state->previousBrush =
        SelectObject(dc, (flags & kSelectBrush) != 0 ? static_cast<HGDIOBJ>(state->brush) : GetStockObject(NULL_BRUSH));
  }
  if ((flags & (kWantPen | kSelectPen)) != 0) {
    if (mode <= 1 || mode == 0x80) {
      const COLORREF colour = mode == 0x80 ? 0x808080 : ColorOf(mode == 0 ? s.line : s.fill);
      state->pen = CreatePen(PS_INSIDEFRAME, s.penWidth, colour);
      if (state->pen != 0) state->flags |= kOwnsPen;
    }
    // Pattern modes make no pen of their own and draw with the stock black one.
    const HGDIOBJ pen = state->pen != 0 ? static_cast<HGDIOBJ>(state->pen) : GetStockObject(BLACK_PEN);
    state->previousPen = SelectObject(dc, (flags & kSelectPen) != 0 ? pen : GetStockObject(NULL_PEN));
  }
  SetPolyFillMode(dc, ALTERNATE);
  state->rop = s.drawMode != 0 ? s.drawMode : R2_COPYPEN;
  state->previousRop = SetROP2(dc, state->rop);
  return state->previousRop;
}

void gfxEndPenState(gfxPenState* state) {
  if (state == nullptr || state->mark != kPenStateMark) return;
  // Clearing the mark makes a second call on the same record do nothing.
  state->mark = 0;
  if (state->previousBrush != 0) SelectObject(state->dc, state->previousBrush);
  if (state->previousPen != 0) SelectObject(state->dc, state->previousPen);
  SetROP2(state->dc, state->previousRop);
  // Comes after the old pen is back, since a pen still selected in a DC cannot be deleted.
  if ((state->flags & kOwnsPen) != 0) DeleteObject(state->pen);
}

const gfxBrushSlot& gfxBrushCacheSlot(int slot) { return cache().slots[static_cast<size_t>(slot % kBrushCacheSlots)]; }

LONG gfxBrushCacheGeneration() { return cache().generation; }
