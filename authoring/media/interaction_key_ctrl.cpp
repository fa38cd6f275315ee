/*
 * Decides whether a key press may enter the hot-key field: WindowProc sends key-down messages to
 * FilterKey, which asks InteractionKeyAccepted and then passes the message on or empties the
 * field.
 */
#include "interaction_key_ctrl.h"

#include <platform/user.h>

BOOL InteractionKeyAccepted(UINT key, BOOL shift, BOOL control, BOOL alt) {
  if (alt) return FALSE;
  if (key == VK_CANCEL || key == VK_BACK || key == VK_RETURN || key == VK_SPACE || (key >= '0' && key <= '4'))
    return control;
  // VK_LEFT to VK_DOWN are consecutive codes covering the four arrows.
  if (key >= VK_LEFT && key <= VK_DOWN) return shift && control;
  return key != VK_ESCAPE;
}

LRESULT bxCInteractionKeyCtrl::FilterKey(UINT key) {
  if (InteractionKeyAccepted(key, GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0))
    return Default();
  SetHotKey(0, 0);
  return 0;
}

LRESULT bxCInteractionKeyCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Alt turns a key into WM_SYSKEYDOWN: the filter hears both.
  if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) return FilterKey(static_cast<UINT>(wParam));
  return CHotKeyCtrl::WindowProc(message, wParam, lParam);
}
