/*
 * Builds a toolbar control from a list of commands and one bitmap, giving up at the first checked
 * step that fails.
 */
#include "shell/button_bar.h"

#include <vector>

BOOL bxMakeButtonBar(CToolBarCtrl& bar, CWnd* parent, UINT id, DWORD style, HBITMAP bitmap, SIZE image, SIZE button,
                     const UINT* commands, int count) {
  if (!bar.Create(TOOLBARCLASSNAMEA, nullptr, style, RECT{0, 0, 1, 1}, parent, id)) return FALSE;
  // The control tells the layout of TBBUTTON by this size, so it must come before any buttons are
  // added.
  bar.SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  bar.SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(image.cx, image.cy));
  bar.SendMessage(TB_SETBUTTONSIZE, 0, MAKELONG(button.cx, button.cy));
  // With a zero instance the control reads the second field as a bitmap handle, not a resource id.
  TBADDBITMAP add{0, static_cast<UINT_PTR>(bitmap)};
  if (bar.SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&add)) < 0) return FALSE;
  std::vector<TBBUTTON> buttons(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    TBBUTTON& b = buttons[static_cast<size_t>(i)];
    b.iBitmap = i;
    b.idCommand = static_cast<int>(commands[i]);
    b.fsState = TBSTATE_ENABLED;
    b.fsStyle = TBSTYLE_BUTTON;
  }
  return bar.AddButtons(count, buttons.data());
}
