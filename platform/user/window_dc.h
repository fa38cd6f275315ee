// Window DCs: their origin and visible region on the top-level surface.
#pragma once

#include "gdi/region.h"

#include <platform/types.h>

#include <chrono>
#include <optional>

namespace platform::user {

// A DC for the window's client area (or whole window), clipped to what is
// visible of it, further limited to `limit` (same coordinates as the DC)
// when given.
HDC MakeWindowDC(HWND hwnd, DWORD dcx_flags, const gdi::Region* limit);
// The part of a window (client or whole) that shows, in surface
// coordinates of its top-level window.
gdi::Region VisibleRegion(HWND hwnd, bool whole_window, bool clip_children, bool clip_siblings);
// Hands drawing done on a top-level surface to the display.
void PresentDirty(HWND top_level);
// The same for every surface with drawing not yet handed over: what was
// drawn on a window's own DC, which is never released, reaches the display
// when the thread next looks at its queue.
void PresentAllDirty();
// True when drawing not yet handed over is older than `wait`.
bool DirtyWaitedLongerThan(std::chrono::milliseconds wait);

// While one lives, ReleaseDC leaves what was drawn for the thread's next
// look at its queue, so that drawing which one input redoes in several
// steps (a caption going inactive and active again) reaches the display once.
class PresentHold {
 public:
  PresentHold();
  ~PresentHold();
  PresentHold(const PresentHold&) = delete;
  PresentHold& operator=(const PresentHold&) = delete;
};

}  // namespace platform::user
