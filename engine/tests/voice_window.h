// A window that hands its sounds' multimedia notifications to the voices of
// a show, as the show window does.
#pragma once

#include <platform/mm.h>
#include <platform/user.h>
#include <platform/wave.h>

#include "show/show_record.h"
#include "show/voices.h"

namespace engine_test {

// The show whose voices hear the window's notifications.
inline shwShowRecord*& NotifiedShow() {
  static shwShowRecord* show = nullptr;
  return show;
}

inline LRESULT CALLBACK VoiceWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  shwShowRecord* show = NotifiedShow();
  if (show != nullptr && (message == MM_MCINOTIFY || (message >= MM_WOM_OPEN && message <= MM_WIM_DATA))) {
    shwVoiceNotify(show, message, wParam, lParam);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// A small hidden window of class `className` that routes its notifications
// through VoiceWindowProc.
inline HWND CreateVoiceWindow(const char* className) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = VoiceWindowProc;
  wc.lpszClassName = className;
  RegisterClassA(&wc);
  return CreateWindowExA(0, className, "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, nullptr);
}

}  // namespace engine_test
