/*
 * Keeps one nesting count and the cursor it replaced in a function-local static, so each
 * gfxBeginWaitCursor needs a matching gfxEndWaitCursor before the old cursor comes back.
 */
#include "render/cursors.h"

#include <platform/user.h>

#include <utility>

#include "model/engine_state.h"

namespace {

struct WaitCursorState {
  LONG level = 0;
  HCURSOR saved = 0;
};

WaitCursorState& waitState() {
  static WaitCursorState state;
  return state;
}

}  // namespace

void gfxBeginWaitCursor() {
  WaitCursorState& wait = waitState();
  if (wait.level++ == 0) {
    const HCURSOR cursor = engState().waitCursor != 0 ? engState().waitCursor : LoadCursorA(0, IDC_WAIT);
    wait.saved = SetCursor(cursor);
  }
}

void gfxEndWaitCursor() {
  WaitCursorState& wait = waitState();
  // An end without a begin is ignored, so the level never drops below 0.
  if (wait.level == 0 || --wait.level > 0) return;
  HCURSOR restore = std::exchange(wait.saved, 0);
  if (restore == 0) restore = engState().arrowCursor != 0 ? engState().arrowCursor : LoadCursorA(0, IDC_ARROW);
  SetCursor(restore);
}

LONG gfxWaitCursorLevel() { return waitState().level; }
