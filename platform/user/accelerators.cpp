// The translation of key messages through an accelerator table.
#include "res/accelerator_table.h"

#include <platform/core.h>
#include <platform/user/input.h>
#include <platform/user/queue.h>

namespace {

bool Down(int key) { return GetKeyState(key) < 0; }

}  // namespace

extern "C" {

int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG message) {
  const std::vector<ACCEL>* entries = platform::res::AcceleratorEntries(table);
  if (!entries || !message) {
    SetLastError(entries ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return 0;
  }
  BYTE modifiers = Down(VK_MENU) ? FALT : 0;
  switch (message->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Shift and Control count only for key messages, which carry a virtual key: Ctrl+S asks for
      // FVIRTKEY | FCONTROL. A character message carries the finished character, so only Alt is
      // matched there.
      modifiers |= FVIRTKEY | (Down(VK_SHIFT) ? FSHIFT : 0) | (Down(VK_CONTROL) ? FCONTROL : 0);
      break;
    case WM_CHAR:
    case WM_SYSCHAR:
      break;
    default:
      return 0;
  }
  auto command = platform::res::FindAccelerator(*entries, static_cast<WORD>(message->wParam), modifiers);
  if (!command) return 0;
  // The 1 in the high word tells the window that an accelerator sent the command. The window's
  // answer is ignored: a match counts as translated.
  SendMessageA(hwnd, WM_COMMAND, static_cast<WPARAM>(MAKELONG(*command, 1)), 0);
  return 1;
}

}  // extern "C"
