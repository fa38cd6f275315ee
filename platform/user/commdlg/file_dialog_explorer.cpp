// The explorer-style file dialog: its shell toolbar, and the hook's child
// dialog merged into it (at the child's stc32 placeholder, else below the
// standard controls).
#include "file_dialog.h"

#include <algorithm>

#ifndef I_IMAGENONE
#define I_IMAGENONE (-2)
#endif

namespace platform::user::commdlg {
namespace {

RECT RectIn(HWND window, HWND parent) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(0, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

void MoveBy(HWND window, HWND parent, int dx, int dy) {
  const RECT rect = RectIn(window, parent);
  SetWindowPos(window, 0, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

void FileDialog::InitExplorer() {
  if (save_) SetDlgItemTextA(dialog_, IDOK, "&Save");
  RECT client{};
  GetClientRect(dialog_, &client);
  RECT anchor{client.right / 2, 4, client.right / 2, 24};
  if (HWND look_in = GetDlgItem(dialog_, cmb2)) anchor = RectIn(look_in, dialog_);
  const HWND toolbar = CreateWindowExA(
      0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NODIVIDER,
      anchor.right + 4, anchor.top - 2, std::max<int>(client.right - anchor.right - 8, 20), 24, dialog_,
      static_cast<HMENU>(1), 0, nullptr);
  if (toolbar) {
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    TBBUTTON buttons[2]{};
    buttons[0].iBitmap = I_IMAGENONE;
    buttons[0].idCommand = kCmdUpOneLevel;
    buttons[0].fsState = TBSTATE_ENABLED;
    // As wide as their labels: the buttons have no pictures.
    buttons[0].fsStyle = TBSTYLE_AUTOSIZE;
    buttons[0].iString = reinterpret_cast<INT_PTR>("Up");
    buttons[1] = buttons[0];
    buttons[1].idCommand = kCmdNewFolder;
    buttons[1].iString = reinterpret_cast<INT_PTR>("New Folder");
    SendMessageA(toolbar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
  }
  if (Hooked() || (ofn_.Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE))) CreateChild();
}

void FileDialog::CreateChild() {
  HINSTANCE instance = 0;
  const LPCDLGTEMPLATE child_template = ChildTemplate(&instance);
  if (!child_template) return;
  creating_child_ = true;
  const HWND child = CreateDialogIndirectParamA(instance, child_template, dialog_, &ChildProc,
                                                reinterpret_cast<LPARAM>(&ofn_));
  creating_child_ = false;
  if (!child) return;
  child_ = child;
  LayoutChild();
  ShowWindow(child_, SW_SHOWNA);
}

void FileDialog::LayoutChild() {
  RECT frame{};
  GetClientRect(dialog_, &frame);
  RECT child{};
  GetWindowRect(child_, &child);
  const int child_width = child.right - child.left;
  const int child_height = child.bottom - child.top;
  int width = std::max<int>(frame.right, child_width);
  int height = frame.bottom + child_height;
  if (HWND placeholder = GetDlgItem(child_, stc32)) {
    // The standard controls move to the placeholder; the child's controls
    // right of it or below it move out by what the standard area needs.
    const RECT spot = RectIn(placeholder, child_);
    const int grow_x = std::max<int>(0, frame.right - (spot.right - spot.left));
    const int grow_y = std::max<int>(0, frame.bottom - (spot.bottom - spot.top));
    for (HWND control = GetWindow(dialog_, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      if (control != child_) MoveBy(control, dialog_, spot.left, spot.top);
    }
    for (HWND control = GetWindow(child_, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      if (control == placeholder) continue;
      const RECT rect = RectIn(control, child_);
      MoveBy(control, child_, rect.left >= spot.right ? grow_x : 0, rect.top >= spot.bottom ? grow_y : 0);
    }
    width = std::max<int>(child_width + grow_x, spot.left + frame.right);
    height = std::max<int>(child_height + grow_y, spot.top + frame.bottom);
    SetWindowPos(child_, HWND_BOTTOM, 0, 0, width, height, SWP_NOACTIVATE);
  } else {
    SetWindowPos(child_, HWND_BOTTOM, 0, frame.bottom, width, child_height, SWP_NOACTIVATE);
  }
  RECT window{0, 0, width, height};
  AdjustWindowRectEx(&window, static_cast<DWORD>(GetWindowLongA(dialog_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog_, GWL_EXSTYLE)));
  SetWindowPos(dialog_, 0, 0, 0, window.right - window.left, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::user::commdlg
