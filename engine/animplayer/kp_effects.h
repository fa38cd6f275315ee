// Display effects: a dissolve through randomly ordered cells or a palette
// fade, played when a frame is painted or as a placement enters or leaves.
#pragma once

#include "animplayer/kp_context.h"

#include <array>
#include <vector>

namespace kp {

// Effect operations (low byte) and their bits.
constexpr LONG kEffectStart = 1, kEffectStep = 2, kEffectFinish = 3, kEffectEnd = 4, kEffectClear = 5;
constexpr LONG kEffectCoarser = 0x100, kEffectInvert = 0x200, kEffectOneCell = 0x400, kEffectDibSource = 0x800,
               kEffectProgress = 0x1000, kEffectProgressOn = 0x4000;

struct EffectRecord {
  LONG kind = 0;  // 1 dissolve, 2 palette fade
  uint16_t options = 0;
  DWORD duration = 0;
  DWORD start = 0, last = 0;
  LONG total = 0, done = 0;
  // Dissolve: cells across and down as asked, their size, and the working state.
  POINT cells{}, cellSize{};
  LONG across = 0, down = 0, cellWidth = 0, cellHeight = 0;
  std::vector<POINT> order;
  size_t next = 0;
  uint32_t fadeColour = 0;
  // Palette fade: the palette of the frame it fades to, the animated fade
  // palette with its base entries, and whether the half-way switch is done.
  HPALETTE framePalette = 0;
  HPALETTE fadePalette = 0, windowPalette = 0;
  std::array<PALETTEENTRY, 254> base{};
  bool switched = false;
};

EffectRecord EffectOf(const DisplayEffectEvent& event);

// Runs one operation of the record's effect; 0 for a kind it does not know.
// Stepping answers 1 while there is more to draw and 0 at the end.
LONG kpEffect(LONG operation, EffectRecord& record, LONG a, LONG b, HDC target, const RECT& targetRect, HDC source,
            POINT sourcePoint);

// Plays the display effect of the current frame, once, from the stage
// buffer onto the target; a frame without one, or whose effect cannot
// start, is copied plainly.
void kpRunFrameEffect(Context& context, HDC target, const RECT& targetRect);

}  // namespace kp
