// Mouse tracking of scroll bars: line and page repeats, thumb dragging.
#include "scroll_tracker.h"

namespace platform::user::controls {

namespace {

// Held arrows and page areas repeat after this delay, then at this rate.
constexpr UINT kFirstRepeat = 400;
constexpr UINT kRepeat = 50;

int CodeOf(ScrollPart part) {
  switch (part) {
    case ScrollPart::LineUp: return SB_LINEUP;
    case ScrollPart::LineDown: return SB_LINEDOWN;
    case ScrollPart::PageUp: return SB_PAGEUP;
    case ScrollPart::PageDown: return SB_PAGEDOWN;
    default: return SB_ENDSCROLL;
  }
}

}  // namespace

void ScrollTracker::Bind(HWND notify, UINT message, HWND control, HWND timer_window) {
  notify_ = notify;
  message_ = message;
  control_ = control;
  timer_window_ = timer_window;
}

void ScrollTracker::Send(int code, int pos) const {
  if (notify_)
    SendMessageA(notify_, message_, static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(code, pos))),
                 static_cast<LPARAM>(control_));
}

bool ScrollTracker::StillOver(const ScrollBarLayout& layout, POINT p) const { return layout.HitTest(p) == part_; }

bool ScrollTracker::Press(const ScrollBarLayout& layout, ScrollBarModel& model, POINT p) {
  const ScrollPart part = layout.HitTest(p);
  if (part == ScrollPart::None || !model.Scrolls()) return false;
  if (part == ScrollPart::LineUp && (model.disabled_arrows & ESB_DISABLE_LTUP)) return false;
  if (part == ScrollPart::LineDown && (model.disabled_arrows & ESB_DISABLE_RTDN)) return false;
  part_ = part;
  hot_ = true;
  SetCapture(timer_window_);
  if (part == ScrollPart::Thumb) {
    grab_ = layout.Along(p) - layout.ThumbLead();
    model.tracking = true;
    model.track_pos = model.pos;
    return true;
  }
  SetTimer(timer_window_, kScrollRepeatTimer, kFirstRepeat, nullptr);
  Send(CodeOf(part));
  return true;
}

void ScrollTracker::Move(const ScrollBarLayout& layout, ScrollBarModel& model, POINT p) {
  if (part_ == ScrollPart::Thumb) {
    const int wanted = layout.PosFromThumbLead(layout.Along(p) - grab_);
    if (wanted == model.track_pos) return;
    model.track_pos = wanted;
    Send(SB_THUMBTRACK, wanted);
    return;
  }
  hot_ = StillOver(layout, p);
}

void ScrollTracker::Repeat(const ScrollBarLayout& layout, POINT p) {
  if (part_ == ScrollPart::None || part_ == ScrollPart::Thumb) return;
  SetTimer(timer_window_, kScrollRepeatTimer, kRepeat, nullptr);
  hot_ = StillOver(layout, p);
  if (hot_) Send(CodeOf(part_));
}

void ScrollTracker::Release(ScrollBarModel& model) {
  const ScrollPart part = part_;
  part_ = ScrollPart::None;
  hot_ = false;
  KillTimer(timer_window_, kScrollRepeatTimer);
  if (GetCapture() == timer_window_) ReleaseCapture();
  if (part == ScrollPart::Thumb) {
    model.tracking = false;
    Send(SB_THUMBPOSITION, model.track_pos);
  }
  if (part != ScrollPart::None) Send(SB_ENDSCROLL);
}

}  // namespace platform::user::controls
