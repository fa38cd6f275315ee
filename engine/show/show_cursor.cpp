// The pointer during a show: arrow, hand over hot spots, the wait-for-click
// cursors while paused, the pen while drawing; hidden by the cursor mode.
#include <platform/clock.h>
#include <platform/core.h>

#include <array>

#include "errors/message_box.h"
#include "resources/engine_ids.h"
#include "show/interactions.h"
#include "show/show.h"

namespace {

// Milliseconds without pointer movement before cursor mode 2 hides the cursor; the comparison is
// strict, so it still shows at exactly 1500.
constexpr DWORD kHideAfter = 1500;
constexpr DWORD kTipAfter = 200;

// 0 wait, 1 arrow, 2 and 3 waiting for a click, 4 pen, 5 hand, 6 pointing hand.
HCURSOR CursorAt(int index) {
  // Built once, on the first call. The index is not range checked, so callers must stay within 0
  // to 6.
  static const std::array<HCURSOR, 7> table = [] {
    std::array<HCURSOR, 7> t{};
    t[0] = LoadCursorA(0, IDC_WAIT);
    t[1] = LoadCursorA(0, IDC_ARROW);
    const int ids[] = {ENG_IDC_CLICK1, ENG_IDC_CLICK2, ENG_IDC_PEN, ENG_IDC_HAND, ENG_IDC_POINT};
    for (int i = 0; i < 5; ++i) {
      t[i + 2] = LoadCursorA(engInstance(), MAKEINTRESOURCEA(ids[i]));
      // A cursor that fails to load falls back to the arrow, so t[1] has to be loaded before this
      // loop.
      if (t[i + 2] == 0) t[i + 2] = t[1];
    }
    return t;
  }();
  return table[static_cast<size_t>(index)];
}

// Takes the pointer from screen to client to slide coordinates: client x 100 with viewport origin
// 20 and window origin 5 gives 85.
POINT PointerInSlide(const shwShowRecord* show) {
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(show->window, &p);
  POINT viewport{};
  POINT origin{};
  GetViewportOrgEx(show->windowDC, &viewport);
  GetWindowOrgEx(show->windowDC, &origin);
  return {p.x - viewport.x + origin.x, p.y - viewport.y + origin.y};
}

}  // namespace

void shwUpdateCursor(shwShowRecord* show) {
  if (show->windowed() || show->window == 0 || show->slideStartPending || show->endWait || show->clockRestart) return;
  const DWORD now = timeGetTime();
  const POINT p = PointerInSlide(show);
  if (p.x != show->lastPointer.x || p.y != show->lastPointer.y) {
    show->lastPointer = p;
    show->lastMoveTime = now;
  }
  int index = show->drawing ? 4 : 1;
  if (!show->drawing && show->hotSpotCursor && show->hotSpotItem != nullptr) {
    const qxInteraction* it = shwFindInteraction(show, show->hotSpotItem, 1);
    if (it != nullptr && (it->one & kTriggerHand) != 0 && (it->one & kTriggerMouse) != 0) index = 6;
  }
  // A pause overrides the arrow and the pen but not the pointing hand. Paused at position 500 the
  // index is 2, or 5 while drawing; from kEndOfSlide on it is 3, or 4 while drawing.
  if (index != 6 && show->pauseKind >= 1 && show->pauseKind <= 3) {
    if (show->position < kEndOfSlide) index = show->drawing ? 5 : 2;
    else index = show->drawing ? 4 : 3;
  }
  bool hidden = false;
  // An open menu or a shown panel keeps the cursor visible whatever the mode.
  if (!show->menuOpen && !show->panelShown) {
    switch (show->param(show_param::kCursorMode)) {
      case 1: hidden = true; break;
      // The unsigned difference stays right when timeGetTime wraps: a move at 0xFFFFFF9C seen at
      // 100 is 200 ms old.
      case 2: hidden = now - show->lastMoveTime > kHideAfter; break;
      case 3: hidden = index == 1 && show->pauseKind == 0 && !show->hasHotSpots; break;
      default: break;
    }
  }
  if (!hidden && now - show->lastMoveTime > kTipAfter && !show->tipShown) shwUpdateTip(show);
  SetCursor(hidden ? 0 : CursorAt(index));
}
