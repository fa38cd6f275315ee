// The presenter's keys and mouse buttons in a full-screen show: keys
// navigate and change the speed, buttons become events that the next tick
// and the interactions consume, the right button opens the menu or panel.
#include <platform/clock.h>
#include <platform/core.h>

#include <algorithm>

#include "show/show.h"
#include "show/show_services.h"

namespace {

constexpr LONG kSpeedStep = 0x2000;
constexpr LONG kFastest = 0x80000;
constexpr UINT kPanelMessage = 1127;

// The high bit of GetKeyState means the key is down; the low bit is only the toggle state.
bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Event bits are 1 left click, 2 left double click, 4 right click and 8 right double click;
// shwOnKey adds 16 for a key. They accumulate by OR, while clickPoint keeps just the latest point.
void RaiseEvent(shwShowRecord* show, DWORD event, POINT point) {
  show->eventMask |= event;
  show->mouseEvent = TRUE;
  show->clickPoint = point;
}

// A client point in slide coordinates: the viewport origin off, the window origin on.
POINT SlidePoint(const shwShowRecord* show, LPARAM lparam) {
  // The SHORT casts keep the sign, since a client coordinate can be negative: 0xFFFF must read as
  // -1, not 65535.
  POINT p{static_cast<SHORT>(LOWORD(lparam)), static_cast<SHORT>(HIWORD(lparam))};
  POINT viewport{};
  POINT origin{};
  GetViewportOrgEx(show->windowDC, &viewport);
  GetWindowOrgEx(show->windowDC, &origin);
  return {p.x - viewport.x + origin.x, p.y - viewport.y + origin.y};
}

// Speed moves in steps of 0x2000 and stops at the limits: from normal speed, 0x10000, seven steps
// down reach the lowest value, 0x2000. The panel is told the level even when the clamp changed
// nothing.
void ChangeSpeed(shwShowRecord* show, LONG delta) {
  show->speed = std::clamp(show->speed + delta, kSpeedStep, kFastest);
  shwNotifyPanel(show, kPanelMessage, shwSpeedLevel(show->speed), 0);
}

}  // namespace

// TRUE means the message is dealt with. FALSE means there is no full-screen show for the window,
// or the key is left to the interactions.
BOOL shwOnKey(HWND window, UINT message, WPARAM key) {
  shwShowRecord* show = shwShowOfWindow(window);
  if (show == nullptr || show->windowed()) return FALSE;
  // Characters and Alt combinations carry no command of their own.
  if (message != WM_KEYDOWN) return TRUE;
  // Keypad digits become ordinary ones, so VK_NUMPAD3 selects the same pen as '3'.
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) key = '0' + (key - VK_NUMPAD0);
  const bool ctrl = Down(VK_CONTROL);
  const bool shift = Down(VK_SHIFT);
  show->modifiers = static_cast<BYTE>((shift ? 1 : 0) | (ctrl ? 2 : 0));
  show->eventConsumed = FALSE;
  switch (key) {
    case VK_ESCAPE:
    case VK_CANCEL: shwQuit(show); break;
    case VK_BACK:
    case VK_DELETE: shwRedrawSlide(show); break;
    case VK_RETURN:
      // Enter needs bit 1 of clickBits and, when kWaitAtSlideEnd is set, a slide that has reached
      // its end. Ctrl+Enter passes the current slide as the target instead of null.
      if ((show->clickBits & 1) != 0 &&
          (show->param(show_param::kWaitAtSlideEnd) == 0 || show->position >= kEndOfSlide)) {
        shwGoToSlide(show, ctrl ? show->currentSlide : nullptr, ctrl ? TRUE : FALSE);
      }
      break;
    case VK_SPACE: shwAdvance(show, TRUE); break;
    case VK_LEFT:
      if (ctrl) {
        // With no slide to step back to, the key does nothing further.
        if (qxPage* back = shwHistoryStep(show, 1); back != nullptr) shwGoToSlide(show, back, TRUE);
      } else if (show->param(show_param::kSingleSlide) != 0) {
        shwGoToSlide(show, show->lastSlide, TRUE);
      } else {
        shwPrevSlide(show);
      }
      break;
    case VK_RIGHT: shwNextSlide(show); break;
    case VK_UP: ChangeSpeed(show, kSpeedStep); break;
    case VK_DOWN: ChangeSpeed(show, -kSpeedStep); break;
    default:
      // '0' gives -1, which turns the pen off, and '1' to '4' give pens 0 to 3. With Ctrl or Shift
      // held the digit goes to the interactions instead.
      if (key >= '0' && key <= '4' && !ctrl && !shift) {
        show->penIndex = static_cast<LONG>(key - '0') - 1;
        break;
      }
      // Left to the interactions that wait for this key.
      show->eventMask |= 16;
      show->keyCode = static_cast<WORD>(key);
      // Leaves before the cleanup below, which would erase the key code just stored.
      return FALSE;
  }
  // A key that acted as a command drops the pending item activation and mouse event, so the next
  // tick does not act on them as well.
  show->activatedItem = nullptr;
  show->mouseEvent = FALSE;
  show->keyCode = 0;
  return TRUE;
}

BOOL shwOnMouse(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  shwShowRecord* show = shwShowOfWindow(window);
  if (show == nullptr || show->windowed()) return FALSE;
  if (show->tipShown) {
    if (message == WM_MOUSEMOVE) shwUpdateTip(show);
    else shwShowTip(show, nullptr);
  }
  const POINT point = SlidePoint(show, lparam);
  const bool kiosk = show->param(show_param::kKioskInput) != 0;
  switch (message) {
    case WM_MOUSEMOVE:
      if (show->leftDown && (wparam & MK_LBUTTON) != 0) shwPenStroke(show, point.x, point.y, 1);
      return TRUE;
    case WM_LBUTTONDOWN:
      show->modifiers = (wparam & MK_SHIFT) != 0 ? 1 : 0;
      // In kiosk mode the press itself is the click. leftDown stays unset, so the release does not
      // raise a second event and moves draw no pen stroke.
      if (kiosk) RaiseEvent(show, 1, point);
      else show->leftDown = TRUE;
      show->eventConsumed = FALSE;
      return TRUE;
    case WM_LBUTTONUP:
      // Outside kiosk mode the click waits for the release, and is raised only if nothing consumed
      // the press and the pen did not take it as the end of a stroke.
      if (show->leftDown && !show->eventConsumed && !shwPenStroke(show, point.x, point.y, 2)) {
        RaiseEvent(show, 1, point);
      }
      show->leftDown = FALSE;
      show->eventConsumed = FALSE;
      return TRUE;
    case WM_LBUTTONDBLCLK:
      if (!show->eventConsumed) RaiseEvent(show, 2, point);
      return TRUE;
    case WM_RBUTTONDOWN:
      if ((wparam & MK_SHIFT) != 0) {
        PostMessageA(window, WM_COMMAND, kShowPanelCommand, 0);
        return TRUE;
      }
      // Zero stands for no press, so the low bit is forced on; the time may be 1 ms late.
      show->rightPressTime = timeGetTime() | 1;
      if (kiosk) RaiseEvent(show, 4, point);
      return TRUE;
    case WM_RBUTTONUP:
      // Clearing the time makes one press count for one release. Kiosk mode has already raised the
      // event on the press.
      if (!show->eventConsumed && show->rightPressTime != 0 && !kiosk) {
        show->rightPressTime = 0;
        RaiseEvent(show, 4, point);
      }
      return TRUE;
    case WM_RBUTTONDBLCLK:
      if (!show->eventConsumed) RaiseEvent(show, 8, point);
      return TRUE;
    default: return FALSE;
  }
}
