// Working a scroll bar with the mouse: the arrows and page areas repeat
// while held (on the tick clock, through a window timer), the thumb is
// dragged. Each step is a WM_HSCROLL/WM_VSCROLL to the window that scrolls.
#pragma once

#include "scroll_bar_model.h"

namespace platform::user::controls {

// Timer id the tracker uses on the window that holds the capture.
inline constexpr UINT_PTR kScrollRepeatTimer = 0xFFF1;

class ScrollTracker {
 public:
  // Where the requests go: `notify` gets `message` with lParam `control`
  // (0 for a window's own bar); `timer_window` holds the capture.
  void Bind(HWND notify, UINT message, HWND control, HWND timer_window);
  bool active() const { return part_ != ScrollPart::None; }
  ScrollPart pressed() const { return hot_ ? part_ : ScrollPart::None; }

  // The mouse went down at `p` on the bar laid out by `layout`. False when
  // it hit no part that works.
  bool Press(const ScrollBarLayout& layout, ScrollBarModel& model, POINT p);
  void Move(const ScrollBarLayout& layout, ScrollBarModel& model, POINT p);
  void Release(ScrollBarModel& model);
  void Repeat(const ScrollBarLayout& layout, POINT p);

 private:
  void Send(int code, int pos = 0) const;
  bool StillOver(const ScrollBarLayout& layout, POINT p) const;

  HWND notify_ = 0;
  UINT message_ = 0;
  HWND control_ = 0;
  HWND timer_window_ = 0;
  ScrollPart part_ = ScrollPart::None;
  bool hot_ = false;
  int grab_ = 0;  // mouse offset from the thumb's leading edge
};

}  // namespace platform::user::controls
