// The up-down control: two arrow buttons that step a position within a
// range, optionally shown as text in a buddy window. Each step asks the
// parent first (UDN_DELTAPOS, which may refuse) and then reports it with
// WM_VSCROLL/WM_HSCROLL; held arrows repeat and speed up on the clock.
#include "notify.h"
#include "user/system_classes.h"
#include "window_hooks.h"

#include <platform/clock.h>

#include <algorithm>
#include <optional>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace platform::user::common {

namespace {

// Keeps one UpDownState per window, which Message changes for UDM_* requests and Handle for window
// events. Mouse presses, the repeat timer and arrow keys all end in Step, which reads the buddy,
// asks the parent, moves the position, writes the buddy and sends the scroll message. A sent
// message can run code that destroys the control, so Step and the mouse press look the state up
// again afterwards. `pos` stays between Low and High whichever way the range runs. A press lasts
// until Release, which also ends the timer and the capture.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr int kDefaultWidth = 16;

struct UpDownState {
  int lower = 100;  // the arrows' default range runs downward
  int upper = 0;
  int pos = 0;
  int base = 10;
  HWND buddy = 0;
  // Pairs of seconds held and step size, in rising order of time, because Increment takes the last
  // one that applies. These give steps of 1 at first, 5 after 2 seconds and 20 after 5.
  std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};
  int pressed = 0;  // +1 up arrow held, -1 down arrow held
  // Tick count at the press. The unsigned difference to a later tick stays right when the counter
  // wraps.
  DWORD pressed_at = 0;
};

// One store per thread: a window's messages run on the thread that made it, so the map needs no
// lock.
StateStore<UpDownState>& States() {
  thread_local StateStore<UpDownState> store;
  return store;
}

bool Horizontal(HWND hwnd) { return StyleOf(hwnd) & UDS_HORZ; }

// `lower` may be the larger bound, as in the default 100 to 0, and std::clamp needs its limits in
// order, so range checks go through Low and High.
int Low(const UpDownState& s) { return std::min(s.lower, s.upper); }
int High(const UpDownState& s) { return std::max(s.lower, s.upper); }

std::string FormatPos(HWND hwnd, const UpDownState& s) {
  if (s.base == 16) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X", static_cast<unsigned>(s.pos));
    return text;
  }
  // Widened before negating, since the lowest int has no positive counterpart.
  std::string digits = std::to_string(s.pos < 0 ? -static_cast<long long>(s.pos) : s.pos);
  // Commas go in from the right, so earlier insertions don't shift later places: 1234567 gets one
  // at 4, then at 1, giving 1,234,567.
  if (!(StyleOf(hwnd) & UDS_NOTHOUSANDS))
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
  return s.pos < 0 ? "-" + digits : digits;
}

// The buddy's text as a number in the control's base; false when it is not one.
bool ParseBuddy(const UpDownState& s, int* value) {
  char buffer[64] = {};
  GetWindowTextA(s.buddy, buffer, sizeof buffer);
  std::string text;
  // Dropping commas and spaces undoes the grouping of FormatPos, so "1,234" reads back as 1234.
  for (const char* c = buffer; *c; ++c)
    if (*c != ',' && *c != ' ') text += *c;
  int sign = 1;
  std::string_view digits = text;
  if (s.base == 10 && !digits.empty() && digits.front() == '-') {
    sign = -1;
    digits.remove_prefix(1);
  }
  // std::from_chars takes no 0x prefix. A bare "0x" is left as it is and fails below, because
  // parsing stops at the x.
  if (s.base == 16 && digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
  long long parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed, s.base);
  // The whole text must be used up: "12a" stops at the a and is refused, as is empty text.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return false;
  parsed *= sign;
  if (parsed < INT32_MIN || parsed > INT32_MAX) return false;
  *value = static_cast<int>(parsed);
  return true;
}

void ShowInBuddy(HWND hwnd, const UpDownState& s) {
  if (s.buddy && IsWindow(s.buddy) && (StyleOf(hwnd) & UDS_SETBUDDYINT))
    SetWindowTextA(s.buddy, FormatPos(hwnd, s).c_str());
}

// The position as the buddy's text gives it; false with the kept position
// when the text is no number in range.
bool ReadPos(HWND hwnd, UpDownState& s) {
  // Without a live buddy that shows the number, the kept position is the answer and counts as
  // valid.
  if (!s.buddy || !IsWindow(s.buddy) || !(StyleOf(hwnd) & UDS_SETBUDDYINT)) return true;
  int value = 0;
  if (!ParseBuddy(s, &value) || value < Low(s) || value > High(s)) return false;
  s.pos = value;
  return true;
}

// Clamps, shows the result in the buddy and returns the former position, which is the reply to
// UDM_SETPOS and UDM_SETPOS32. The parent gets no notification from here.
LRESULT SetPos(HWND hwnd, UpDownState& s, int pos) {
  const int old = s.pos;
  s.pos = std::clamp(pos, Low(s), High(s));
  ShowInBuddy(hwnd, s);
  return old;
}

// Places the control against the buddy's edge and narrows the buddy.
void Align(HWND hwnd, const UpDownState& s) {
  const DWORD style = StyleOf(hwnd);
  if (!s.buddy || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
  const HWND parent = GetParent(hwnd);
  RECT buddy, own;
  GetWindowRect(s.buddy, &buddy);
  GetWindowRect(hwnd, &own);
  // SetWindowPos takes parent coordinates for child windows, while GetWindowRect gives screen
  // ones.
  MapWindowPoints(0, parent, reinterpret_cast<POINT*>(&buddy), 2);
  const int width = own.right - own.left > 0 ? own.right - own.left : kDefaultWidth;
  const int height = buddy.bottom - buddy.top;
  // The buddy gives up the control's width, but never goes below zero. A buddy from 100 to 200
  // with a 16 wide control becomes 84 wide; aligned right, the control lands at 184, and aligned
  // left, the buddy starts at 116.
  const int narrowed = std::max(0, static_cast<int>(buddy.right - buddy.left) - width);
  if (style & UDS_ALIGNRIGHT) {
    SetWindowPos(s.buddy, 0, buddy.left, buddy.top, narrowed, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd, 0, buddy.left + narrowed, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    SetWindowPos(s.buddy, 0, buddy.left + width, buddy.top, narrowed, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd, 0, buddy.left, buddy.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// Buddies with UDS_ARROWKEYS pass their up and down keys to the control.
struct BuddyHook {
  // Filled in by Install, so SetBuddy passes null here.
  WNDPROC old = nullptr;
  HWND updown = 0;
};

// Declared ahead because WindowHooks takes the procedure as a template argument, while its body
// below already uses Hooks.
LRESULT CALLBACK BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
using Hooks = WindowHooks<BuddyHook, BuddyProc>;

LRESULT CALLBACK BuddyProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Take returns a copy, so the hook stays usable even if handling the message removes the table
  // entry.
  const std::optional<BuddyHook> hook = Hooks::Take(hwnd, message);
  if (!hook) return DefWindowProcA(hwnd, message, wParam, lParam);
  const bool vertical = !Horizontal(hook->updown);
  // Only keys along the control's own axis are diverted; an edit buddy of a vertical control keeps
  // left and right for its caret.
  if ((message == WM_KEYDOWN || message == WM_KEYUP) && IsWindow(hook->updown) &&
      (vertical ? (wParam == VK_UP || wParam == VK_DOWN) : (wParam == VK_LEFT || wParam == VK_RIGHT)))
    return SendMessageA(hook->updown, message, wParam, lParam);
  return CallWindowProcA(hook->old, hwnd, message, wParam, lParam);
}

void Unhook(HWND buddy) { Hooks::Remove(buddy); }

// Releases the old buddy before taking the new one and returns the old handle. A handle that is no
// window leaves the control without a buddy.
LRESULT SetBuddy(HWND hwnd, UpDownState& s, HWND buddy) {
  const HWND old = s.buddy;
  if (old) Unhook(old);
  s.buddy = IsWindow(buddy) ? buddy : 0;
  if (!s.buddy) return static_cast<LRESULT>(old);
  // A second Install on the same window would record BuddyProc as the window's own procedure, and
  // passing a message on would then call itself without end.
  if ((StyleOf(hwnd) & UDS_ARROWKEYS) && !Hooks::Find(s.buddy)) Hooks::Install(s.buddy, BuddyHook{nullptr, hwnd});
  Align(hwnd, s);
  ShowInBuddy(hwnd, s);
  return static_cast<LRESULT>(old);
}

// The last entry whose time has passed wins. With the default table, 2500 ms passes 0 and 2
// seconds but not 5, so the step is 5. If none applies, the step is 1.
int Increment(const UpDownState& s, DWORD held_for) {
  int step = 1;
  for (const UDACCEL& a : s.accel)
    if (held_for >= a.nSec * 1000) step = static_cast<int>(a.nInc);
  return step;
}

// One step in `direction` (+1 toward upper): the parent may refuse it.
void Step(HWND hwnd, UpDownState& s, int direction, int increment) {
  // The result is ignored on purpose: unreadable or out-of-range text means the step starts from
  // the kept position.
  ReadPos(hwnd, s);
  // In a reversed range the up arrow lowers the number: with lower 100 and upper 0, direction +1
  // and increment 5 give -5.
  const int delta = direction * increment * (s.upper < s.lower ? -1 : 1);
  NMUPDOWN note{{}, s.pos, delta};
  if (SendNotify(hwnd, note.hdr, UDN_DELTAPOS)) return;
  UpDownState* again = States().find(hwnd);
  if (!again) return;
  // Uses the delta from the notification, which the parent may have changed, and adds in 64 bits
  // so that a large one cannot overflow before the limits apply.
  long long next = static_cast<long long>(again->pos) + note.iDelta;
  // Past an end, the position jumps to the opposite end with UDS_WRAP, otherwise it stops at the
  // limit. In 0 to 100, 98 plus 5 becomes 0 or 100.
  if (next > High(*again)) next = (StyleOf(hwnd) & UDS_WRAP) ? Low(*again) : High(*again);
  if (next < Low(*again)) next = (StyleOf(hwnd) & UDS_WRAP) ? High(*again) : Low(*again);
  // At a limit without wrapping nothing changes, so neither the buddy nor the parent is told.
  if (next == again->pos) return;
  again->pos = static_cast<int>(next);
  ShowInBuddy(hwnd, *again);
  // The scroll message carries just the low 16 bits of the position; UDM_GETPOS32 gives it whole.
  if (const HWND parent = GetParent(hwnd))
    SendMessageA(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKELONG(SB_THUMBPOSITION, again->pos),
                 static_cast<LPARAM>(hwnd));
}

void EndScroll(HWND hwnd) {
  if (const HWND parent = GetParent(hwnd))
    SendMessageA(parent, Horizontal(hwnd) ? WM_HSCROLL : WM_VSCROLL, MAKELONG(SB_ENDSCROLL, 0),
                 static_cast<LPARAM>(hwnd));
}

// The arrow under a client point: +1 the up (or right) one, -1 the other.
int ArrowAt(HWND hwnd, POINT p) {
  RECT r;
  GetClientRect(hwnd, &r);
  return Horizontal(hwnd) ? (p.x >= r.right / 2 ? 1 : -1) : (p.y < r.bottom / 2 ? 1 : -1);
}

void Paint(HWND hwnd, const UpDownState& s, WPARAM given) {
  PaintScope paint(hwnd, given);
  const HDC hdc = paint.get();
  RECT r;
  GetClientRect(hwnd, &r);
  const bool horizontal = Horizontal(hwnd);
  RECT first = r, second = r;
  if (horizontal) first.right = second.left = r.right / 2;
  else first.bottom = second.top = r.bottom / 2;
  const UINT inactive = IsWindowEnabled(hwnd) ? 0 : DFCS_INACTIVE;
  // The first half is the left or the up arrow. Left is direction -1 but up is +1, so the pushed
  // test depends on the orientation.
  DrawFrameControl(hdc, &first, DFC_SCROLL,
                   (horizontal ? DFCS_SCROLLLEFT : DFCS_SCROLLUP) | inactive |
                       (s.pressed == (horizontal ? -1 : 1) ? DFCS_PUSHED : 0));
  DrawFrameControl(hdc, &second, DFC_SCROLL,
                   (horizontal ? DFCS_SCROLLRIGHT : DFCS_SCROLLDOWN) | inactive |
                       (s.pressed == (horizontal ? 1 : -1) ? DFCS_PUSHED : 0));
}

void Release(HWND hwnd, UpDownState& s) {
  if (!s.pressed) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back here at once; the nested
  // Release then returns early and the parent gets a single SB_ENDSCROLL.
  s.pressed = 0;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, TRUE);
  EndScroll(hwnd);
}

std::optional<LRESULT> Message(HWND hwnd, UpDownState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UDM_SETRANGE:
      // Both halves are signed 16-bit values, upper in the low word: MAKELONG(100, -5) sets a
      // range from -5 to 100.
      s.upper = static_cast<SHORT>(LOWORD(lParam));
      s.lower = static_cast<SHORT>(HIWORD(lParam));
      s.pos = std::clamp(s.pos, Low(s), High(s));
      return 0;
    case UDM_GETRANGE:
      return MAKELONG(static_cast<WORD>(s.upper), static_cast<WORD>(s.lower));
    case UDM_SETRANGE32:
      s.lower = static_cast<int>(wParam);
      s.upper = static_cast<int>(lParam);
      s.pos = std::clamp(s.pos, Low(s), High(s));
      return 0;
    case UDM_GETRANGE32:
      if (auto* lower = reinterpret_cast<int*>(wParam)) *lower = s.lower;
      if (auto* upper = reinterpret_cast<int*>(lParam)) *upper = s.upper;
      return 0;
    case UDM_SETPOS:
      return static_cast<SHORT>(SetPos(hwnd, s, static_cast<SHORT>(LOWORD(lParam))));
    case UDM_SETPOS32:
      return SetPos(hwnd, s, static_cast<int>(lParam));
    case UDM_GETPOS: {
      const bool ok = ReadPos(hwnd, s);
      // The high word is 1 when the buddy's text was refused; the low word then holds the kept
      // position.
      return MAKELONG(static_cast<WORD>(s.pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      const bool ok = ReadPos(hwnd, s);
      if (auto* error = reinterpret_cast<BOOL*>(lParam)) *error = !ok;
      return s.pos;
    }
    case UDM_SETBUDDY:
      return SetBuddy(hwnd, s, static_cast<HWND>(wParam));
    case UDM_GETBUDDY:
      return static_cast<LRESULT>(s.buddy);
    case UDM_SETACCEL: {
      const auto* accel = reinterpret_cast<const UDACCEL*>(lParam);
      // An empty table is refused and the current one stays.
      if (!accel || wParam == 0) return FALSE;
      s.accel.assign(accel, accel + wParam);
      return TRUE;
    }
    case UDM_GETACCEL: {
      auto* out = reinterpret_cast<UDACCEL*>(lParam);
      const size_t n = std::min<size_t>(wParam, s.accel.size());
      if (out) std::copy_n(s.accel.begin(), n, out);
      // Returns the full table size even when fewer entries were copied, so a caller can ask for
      // the size first.
      return static_cast<LRESULT>(s.accel.size());
    }
    case UDM_SETBASE: {
      if (wParam != 10 && wParam != 16) return 0;
      const int old = s.base;
      s.base = static_cast<int>(wParam);
      ShowInBuddy(hwnd, s);
      return old;
    }
    case UDM_GETBASE:
      return s.base;
  }
  return std::nullopt;
}

std::optional<LRESULT> Handle(HWND hwnd, UpDownState& s, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // GW_HWNDPREV is the window just before this one in the Z order, in a dialog normally the
      // control created before it.
      if (StyleOf(hwnd) & UDS_AUTOBUDDY) SetBuddy(hwnd, s, GetWindow(hwnd, GW_HWNDPREV));
      return 0;
    case WM_DESTROY:
      if (s.buddy) Unhook(s.buddy);
      break;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (s.pressed) return 0;
      s.pressed = ArrowAt(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      s.pressed_at = GetTickCount();
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, TRUE);
      if (s.buddy && IsWindow(s.buddy)) SetFocus(s.buddy);
      // SetFocus runs focus handlers in other windows, which may destroy this control or end the
      // press, so both are checked again before stepping.
      if (UpDownState* again = States().find(hwnd); again && again->pressed) {
        Step(hwnd, *again, again->pressed, Increment(*again, 0));
        SetTimer(hwnd, kRepeatTimer, kFirstRepeat, nullptr);
      }
      return 0;
    }
    case WM_LBUTTONUP:
      Release(hwnd, s);
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window ends the press just as letting go of the button does.
      if (static_cast<HWND>(lParam) != hwnd) Release(hwnd, s);
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer && s.pressed) {
        // Setting the same timer id replaces the long first wait with the shorter repeat interval.
        SetTimer(hwnd, kRepeatTimer, kRepeat, nullptr);
        POINT p;
        GetCursorPos(&p);
        ScreenToClient(hwnd, &p);
        RECT r;
        GetClientRect(hwnd, &r);
        // Repeating pauses while the pointer is off the pressed arrow. The hold time keeps
        // counting, so steps may be larger when it returns.
        if (PtInRect(&r, p) && ArrowAt(hwnd, p) == s.pressed)
          Step(hwnd, s, s.pressed, Increment(s, GetTickCount() - s.pressed_at));
      }
      return 0;
    case WM_KEYDOWN: {
      const bool horizontal = Horizontal(hwnd);
      int direction = 0;
      if (wParam == (horizontal ? VK_RIGHT : VK_UP)) direction = 1;
      if (wParam == (horizontal ? VK_LEFT : VK_DOWN)) direction = -1;
      if (!direction) break;
      // Keys always step as if held for no time, so they do not speed up.
      Step(hwnd, s, direction, Increment(s, 0));
      return 0;
    }
    case WM_KEYUP:
      if (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_LEFT || wParam == VK_RIGHT) {
        EndScroll(hwnd);
        return 0;
      }
      break;
  }
  return std::nullopt;
}

// UDM_SETRANGE and UDM_GETPOS32 are the lowest and highest message numbers that Message answers;
// the pair must go on spanning its cases.
const SystemClassRegistrar registrar(
    ControlClass(UPDOWN_CLASSA, CS_HREDRAW | CS_VREDRAW,
                 StateWindowProc<UpDownState, States, Handle, Paint, Message, UDM_SETRANGE, UDM_GETPOS32>));

}  // namespace

}  // namespace platform::user::common
