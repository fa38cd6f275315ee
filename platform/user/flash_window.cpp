// FlashWindow: the caption drawn in the other activation state, or back in
// its own.
#include "user/window.h"

#include <platform/user.h>

extern "C" {

BOOL FlashWindow(HWND hwnd, BOOL invert) {
  if (!IsWindow(hwnd)) return FALSE;
  const BOOL active = GetActiveWindow() == hwnd;
  SendMessageA(hwnd, WM_NCACTIVATE, invert ? !active : active, 0);
  return active;
}

}  // extern "C"
