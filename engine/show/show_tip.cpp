// The show's tool tip: a small pop-up with an interaction's tip text below
// the pointer, shown after a short delay and hidden after ten seconds.
#include <platform/core.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "show/interactions.h"
#include "show/show.h"

namespace {

constexpr char kTipClass[] = "bxqndShowTip";
constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kHideTimer = 2;
constexpr UINT kShowDelay = 100;
constexpr UINT kTipLife = 10000;
constexpr int kBelowPointer = 17;

// Sizes the tip from its own window text, in the same font that WM_PAINT uses. A text of 80 by 13
// pixels gives a window of 86 by 17, border included.
void FitToText(HWND tip) {
  CHAR text[256] = {};
  GetWindowTextA(tip, text, sizeof text);
  HDC dc = GetDC(tip);
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{};
  GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
  SelectObject(dc, old);
  ReleaseDC(tip, dc);
  SetWindowPos(tip, 0, 0, 0, size.cx + 6, size.cy + 4, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK TipProc(HWND tip, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_SETTEXT: {
      // The default handler has to store the new text first, because FitToText reads it back from
      // the window.
      const LRESULT result = DefWindowProcA(tip, message, wparam, lparam);
      FitToText(tip);
      return result;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(tip, &paint);
      CHAR text[256] = {};
      GetWindowTextA(tip, text, sizeof text);
      RECT r{};
      GetClientRect(tip, &r);
      HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
      DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      SelectObject(dc, old);
      EndPaint(tip, &paint);
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(tip, &r);
      FillRect(static_cast<HDC>(wparam), &r, GetSysColorBrush(COLOR_INFOBK));
      return 1;
    }
    case WM_TIMER:
      // Windows timers repeat until killed; this makes each one fire once. The timer's id then
      // decides between showing and hiding.
      KillTimer(tip, wparam);
      ShowWindow(tip, wparam == kShowTimer ? SW_SHOWNOACTIVATE : SW_HIDE);
      return 0;
    case WM_SETCURSOR: return 0;
    default: return DefWindowProcA(tip, message, wparam, lparam);
  }
}

void RegisterTipClass() {
  // The static's initializer runs once, so later tips do not register the class again.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = TipProc;
    wc.lpszClassName = kTipClass;
    return RegisterClassA(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

// Null or empty text destroys the tip. Other text creates it on the first call, and after that
// moves or rewrites the existing window.
void shwShowTip(shwShowRecord* show, const CHAR* text) {
  if (text == nullptr || *text == 0) {
    if (show->tipWindow != 0) {
      KillTimer(show->tipWindow, kShowTimer);
      KillTimer(show->tipWindow, kHideTimer);
      DestroyWindow(show->tipWindow);
    }
    show->tipWindow = 0;
    show->tipShown = FALSE;
    return;
  }
  POINT at{};
  GetCursorPos(&at);
  at.y += kBelowPointer;
  if (show->tipWindow == 0) {
    RegisterTipClass();
    show->tipWindow = CreateWindowExA(WS_EX_TOPMOST, kTipClass, text, WS_POPUP | WS_BORDER, at.x, at.y, 48, 20,
                                      show->window, 0, 0, nullptr);
    if (show->tipWindow == 0) return;
    // Creating a window sends no WM_SETTEXT, so the first fit is made by hand. This first tip also
    // appears at once, without the short delay.
    FitToText(show->tipWindow);
    ShowWindow(show->tipWindow, SW_SHOWNOACTIVATE);
    SetTimer(show->tipWindow, kHideTimer, kTipLife, nullptr);
    show->tipShown = TRUE;
    return;
  }
  bool changed = false;
  RECT r{};
  GetWindowRect(show->tipWindow, &r);
  // One pixel of tolerance keeps a trembling pointer from moving the tip: from 200, a target of
  // 201 leaves it in place and 202 moves it.
  if (std::abs(r.left - at.x) > 1 || std::abs(r.top - at.y) > 1) {
    SetWindowPos(show->tipWindow, 0, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    changed = true;
  }
  CHAR current[256] = {};
  GetWindowTextA(show->tipWindow, current, sizeof current);
  UINT life = kTipLife;
  if (std::strcmp(current, text) != 0) {
    // Hidden while the text and size change, then shown again by the timer 100 ms later.
    ShowWindow(show->tipWindow, SW_HIDE);
    SetTimer(show->tipWindow, kShowTimer, kShowDelay, nullptr);
    SetWindowTextA(show->tipWindow, text);
    // The countdown starts now but the tip is hidden for the first 100 ms, so 10100 ms leaves the
    // full ten seconds in view.
    life += kShowDelay;
    changed = true;
  }
  // Setting a timer with the same id restarts it. Calls that change nothing leave the countdown
  // alone, so a resting pointer does not keep the tip up.
  if (changed) SetTimer(show->tipWindow, kHideTimer, life, nullptr);
  show->tipShown = TRUE;
}

void shwUpdateTip(shwShowRecord* show) {
  const qxInteraction* it = show->hotSpotItem != nullptr ? shwFindInteraction(show, show->hotSpotItem, 0) : nullptr;
  // Without a matching interaction or its mouse trigger the text is null, which takes down a tip
  // still showing.
  const CHAR* text = it != nullptr && (it->one & kTriggerMouse) != 0 ? TipTextOf(it) : nullptr;
  shwShowTip(show, text);
}
