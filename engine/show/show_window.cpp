// The show window's procedure: the record in window word 0, creation,
// painting (the tick repaints from the back buffer), activation, the menu
// commands, keys, mouse and the multimedia notifications of the voices.
#include <platform/core.h>

#include "show/show.h"
#include "show/show_services.h"
#include "show/voices.h"

namespace {

constexpr UINT kPanelShow = 1124;
constexpr UINT kPanelHide = 1125;

// The panel counts as shown only if the host answers the request with something other than 0;
// hiding does not wait for an answer.
void TogglePanel(shwShowRecord* show) {
  if (show->panelShown) {
    shwNotifyPanel(show, kPanelHide, 1, 0);
    show->panelShown = FALSE;
  } else if (show->menuOpen) {
    // With the menu open the command is posted back to this window, and OnCommand tries the toggle
    // again later.
    PostMessageA(show->window, WM_COMMAND, kShowPanelCommand, 0);
  } else if (shwNotifyPanel(show, kPanelShow, 1, 0) != 0) {
    show->panelShown = TRUE;
  }
}

LRESULT OnCommand(HWND window, shwShowRecord* show, WPARAM wparam, LPARAM lparam) {
  const UINT id = LOWORD(wparam);
  // Ids 500 to 1000 stand for slide indexes 0 to 500, so 503 goes to index 3. They are tested
  // first, so a fixed command inside that range would never reach the switch.
  if (id >= 500 && id <= 1000) {
    shwGoToSlideIndex(show, static_cast<LONG>(id) - 500);
    return 0;
  }
  switch (id) {
    case kShowPanelCommand: TogglePanel(show); return 0;
    case kShowPauseCommand: shwSetPause(show, 3, FALSE); return 0;
    case kShowContinueCommand: shwSetPause(show, 0, FALSE); return 0;
    case kShowQuitCommand: shwQuit(show); return 0;
    case kShowMoreCommand:
      if (qxPage* slide = shwMoreDialog(window, show); slide != nullptr) shwGoToSlide(show, slide, TRUE);
      return 0;
    default: return DefWindowProcA(window, WM_COMMAND, wparam, lparam);
  }
}

}  // namespace

// Gives null before WM_CREATE has stored the record and after shwEndShow has cleared it, so
// callers must expect null for a window that still exists.
shwShowRecord* shwShowOfWindow(HWND window) {
  auto* show = reinterpret_cast<shwShowRecord*>(GetWindowLongPtrA(window, 0));
  return show != nullptr && show->presentation != nullptr ? show : nullptr;
}

LRESULT CALLBACK shwSlideShowWndProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_CREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
    auto* show = create != nullptr ? static_cast<shwShowRecord*>(create->lpCreateParams) : nullptr;
    // Returning -1 makes CreateWindowExA destroy the window and return 0.
    if (show == nullptr) return -1;
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(show));
    // CreateWindowExA has not returned yet, so shwStartShow has not set show->window when the
    // voices are created.
    if (show->param(show_param::kNoSound) == 0) engine::showServices().sndCreateVoices(show);
    return 0;
  }
  shwShowRecord* show = shwShowOfWindow(window);
  if (show == nullptr) return DefWindowProcA(window, message, wparam, lparam);
  // The range ends at the right button's double click, so middle button and wheel messages go on
  // to the switch and its default.
  if (message >= WM_MOUSEFIRST && message <= WM_RBUTTONDBLCLK) {
    return shwOnMouse(window, message, wparam, lparam) ? 0 : DefWindowProcA(window, message, wparam, lparam);
  }
  switch (message) {
    case WM_SIZE: return 0;
    case WM_ACTIVATE: {
      const auto panel = static_cast<HWND>(show->param(show_param::kHostPanel));
      // lparam names the other window involved, so losing activation to the host's own panel still
      // leaves the show active.
      show->active = LOWORD(wparam) != WA_INACTIVE || (panel != 0 && static_cast<HWND>(lparam) == panel);
      if (show->active && !show->windowed()) SetFocus(window);
      return 0;
    }
    case WM_PAINT: {
      show->repaintPending = TRUE;
      PAINTSTRUCT paint;
      // Nothing is drawn between the two calls; they mark the area as valid, without which
      // WM_PAINT would keep coming.
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ACTIVATEAPP:
      if (wparam != 0) show->programLaunched = FALSE;
      return 0;
    case WM_SETCURSOR:
      if (static_cast<HWND>(wparam) == window && LOWORD(lparam) == HTCLIENT) shwUpdateCursor(show);
      return 0;
    case WM_WINDOWPOSCHANGING:
      if (!show->windowed()) {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
        // Forces the screen's full rectangle onto any attempt to move or resize a full-screen
        // show.
        pos->x = pos->y = 0;
        pos->cx = GetSystemMetrics(SM_CXSCREEN);
        pos->cy = GetSystemMetrics(SM_CYSCREEN);
      }
      return 0;
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
      return shwOnKey(window, message, wparam) ? 0 : DefWindowProcA(window, message, wparam, lparam);
    case WM_COMMAND: return OnCommand(window, show, wparam, lparam);
    case WM_CLOSE: shwQuit(show); return 0;
    case WM_VSCROLL:
      if (shwOnScroll(show, static_cast<HWND>(lparam), LOWORD(wparam), HIWORD(wparam))) return 0;
      return DefWindowProcA(window, message, wparam, lparam);
    case WM_QUERYNEWPALETTE:
    case WM_PALETTECHANGED: show->repaintPending = TRUE; return 0;
    case WM_ERASEBKGND:
    // For erasing, 1 says the background is done, which avoids a flash before the repaint. For
    // mouse activation, 1 is MA_ACTIVATE: the window activates and the click still arrives.
    case WM_MOUSEACTIVATE: return 1;
    case MM_MCINOTIFY:
    case MM_WOM_OPEN:
    case MM_WOM_CLOSE:
    case MM_WOM_DONE:
    case MM_WIM_OPEN:
    case MM_WIM_CLOSE:
    case MM_WIM_DATA:
    case kStreamedAudioNotify:
      // A show without sound created no voices in WM_CREATE, so its notifications end here.
      if (show->param(show_param::kNoSound) != 0) return 1;
      return shwVoiceNotify(show, message, wparam, lparam);
    default: return DefWindowProcA(window, message, wparam, lparam);
  }
}

shwShowRecord* shwShowOf(const qxPresentation* presentation) {
  return presentation != nullptr ? static_cast<shwShowRecord*>(presentation->show) : nullptr;
}
