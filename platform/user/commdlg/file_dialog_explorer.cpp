// The explorer-style file dialog: its shell toolbar, and the hook's child
// dialog merged into it (at the child's stc32 placeholder, else below the
// standard controls).
#include "file_dialog.h"

#include <platform/gdi.h>

#include <algorithm>

#ifndef I_IMAGENONE
#define I_IMAGENONE (-2)
#endif

namespace platform::user::commdlg {
namespace {

constexpr int kToolPicture = 16;  // the shell toolbar's pictures are square
constexpr int kLocationIndent = 10;  // pixels per folder level in the look-in list

RECT RectIn(HWND window, HWND parent) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // The rectangle is mapped as two points, its corners, from the screen to the client area of
  // `parent`; SetWindowPos takes a child's position in those coordinates.
  MapWindowPoints(0, parent, reinterpret_cast<LPPOINT>(&rect), 2);
  return rect;
}

void MoveBy(HWND window, HWND parent, int dx, int dy) {
  const RECT rect = RectIn(window, parent);
  // The order of the windows must stay as it is: LayoutChild calls this while it walks the sibling
  // list with GetWindow.
  SetWindowPos(window, 0, rect.left + dx, rect.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

// Init calls this before the first Navigate, which sets the state of the toolbar's button and
// needs toolbar_ for it. The template carries the texts of the open dialog, so saving replaces
// them.
void FileDialog::InitExplorer() {
  if (save_) {
    SetDlgItemTextA(dialog_, IDOK, "&Save");
    SetDlgItemTextA(dialog_, stc4, "Save &in:");
  }
  RECT client{};
  GetClientRect(dialog_, &client);
  // Without a look-in list the toolbar is placed from the middle of the dialog's top edge.
  RECT anchor{client.right / 2, 4, client.right / 2, 24};
  if (HWND look_in = GetDlgItem(dialog_, cmb2)) anchor = RectIn(look_in, dialog_);
  // Raised picture buttons, each named by its tooltip.
  const DWORD style = WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NODIVIDER;
  // Four pixels stay free on either side. With a client width of 400 and a list ending at 250, the
  // toolbar starts at 254 and is 142 wide, ending at 396. It gets at least 20.
  const int width = std::max<int>(client.right - anchor.right - 8, 20);
  toolbar_ = CreateWindowExA(0, TOOLBARCLASSNAMEA, "", style, anchor.right + 4, anchor.top - 2, width, 24, dialog_,
                             static_cast<HMENU>(1), 0, nullptr);
  if (const HWND toolbar = toolbar_) {
    // The control has to know the size of TBBUTTON before bitmaps or buttons are added to it.
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(toolbar, TB_SETBITMAPSIZE, 0, MAKELONG(kToolPicture, kToolPicture));
    // Stays -1 if the pictures cannot be loaded or added; the buttons are then made without
    // pictures and still work. Otherwise it is the index of the first picture, and the second
    // button takes the next one.
    int first = -1;
    if (const HBITMAP pictures = LoadBitmapA(OwnModule(), kShellToolsBitmap)) {
      TBADDBITMAP add{0, static_cast<UINT_PTR>(pictures)};
      first = static_cast<int>(SendMessageA(toolbar, TB_ADDBITMAP, 2, reinterpret_cast<LPARAM>(&add)));
      DeleteObject(pictures);
    }
    TBBUTTON buttons[2]{};
    for (int i = 0; i < 2; ++i) {
      buttons[i].iBitmap = first >= 0 ? first + i : I_IMAGENONE;
      buttons[i].idCommand = i == 0 ? kCmdUpOneLevel : kCmdNewFolder;
      buttons[i].fsState = TBSTATE_ENABLED;
    }
    SendMessageA(toolbar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
  }
  // A hook without a template needs the child too, as it is the window whose messages the hook
  // receives; ChildTemplate then supplies an empty one.
  if (Hooked() || (ofn_.Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE))) CreateChild();
}

bool FileDialog::OnToolTip(NMHDR* header) {
  // The code is tested before the cast, since only this notification carries an NMTTDISPINFOA
  // behind its header. The texts are literals, so the pointers handed out stay valid after the
  // return.
  if (!header || header->code != TTN_GETDISPINFOA) return false;
  auto* info = reinterpret_cast<NMTTDISPINFOA*>(header);
  switch (header->idFrom) {
    case kCmdUpOneLevel:
      info->lpszText = const_cast<LPSTR>("Up One Level");
      return true;
    case kCmdNewFolder:
      info->lpszText = const_cast<LPSTR>("Create New Folder");
      return true;
    default:
      return false;
  }
}

bool FileDialog::DrawLocation(const DRAWITEMSTRUCT* item) const {
  if (!item || item->CtlType != ODT_COMBOBOX || item->CtlID != cmb2) return false;
  const HDC hdc = item->hDC;
  RECT rect = item->rcItem;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  FillRect(hdc, &rect, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  // An item number of -1 means there is no entry to draw, so the background is all that is
  // painted.
  if (static_cast<int>(item->itemID) < 0) return true;
  const LRESULT length = SendDlgItemMessageA(dialog_, cmb2, CB_GETLBTEXTLEN, item->itemID, 0);
  if (length <= 0) return true;
  // CB_GETLBTEXT also writes a terminating zero, which the length leaves out; it is cut off again
  // afterwards.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  SendDlgItemMessageA(dialog_, cmb2, CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  // FillLocations stores the depth as the item's data. At depth 2 the text starts 2 + 2 * 10 = 22
  // pixels in; in the closed field it starts at 2.
  const int depth = (item->itemState & ODS_COMBOBOXEDIT) ? 0 : static_cast<int>(item->itemData);
  rect.left += 2 + depth * kLocationIndent;
  const bool disabled = (item->itemState & ODS_DISABLED) || !IsWindowEnabled(GetDlgItem(dialog_, cmb2));
  const COLORREF color = SetTextColor(
      hdc, GetSysColor(disabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
  const int mode = SetBkMode(hdc, TRANSPARENT);
  DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  // The device context is lent by the combo box, so its mode and color are put back. The focus
  // frame then uses the item's full rectangle, not the indented one.
  SetBkMode(hdc, mode);
  SetTextColor(hdc, color);
  if (item->itemState & ODS_FOCUS) DrawFocusRect(hdc, &item->rcItem);
  return true;
}

void FileDialog::CreateChild() {
  HINSTANCE instance = 0;
  const LPCDLGTEMPLATE child_template = ChildTemplate(&instance);
  if (!child_template) return;
  // The child's first messages arrive before CreateDialogIndirectParamA returns, and ChildProc can
  // match them to this dialog only while the flag is set. The hook gets the record as the lParam
  // of WM_INITDIALOG.
  creating_child_ = true;
  const HWND child = CreateDialogIndirectParamA(instance, child_template, dialog_, &ChildProc,
                                                reinterpret_cast<LPARAM>(&ofn_));
  creating_child_ = false;
  if (!child) return;
  child_ = child;
  LayoutChild();
  ShowWindow(child_, SW_SHOWNA);
}

// Fits the child and the standard controls into one client area and resizes the dialog around it.
// Without a placeholder, a standard area of 400 by 300 and a child of 300 by 80 give 400 by 380,
// with the child at y = 300.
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
    // The placeholder grows to the size of the standard area, never smaller. If it is 100 wide and
    // the area needs 400, controls that start at or beyond its right edge move 300 to the right;
    // the same holds downwards.
    const int grow_x = std::max<int>(0, frame.right - (spot.right - spot.left));
    const int grow_y = std::max<int>(0, frame.bottom - (spot.bottom - spot.top));
    for (HWND control = GetWindow(dialog_, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      // The child is itself among the dialog's children and must not shift with the standard
      // controls, as it is placed at 0, 0 below.
      if (control != child_) MoveBy(control, dialog_, spot.left, spot.top);
    }
    for (HWND control = GetWindow(child_, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
      if (control == placeholder) continue;
      const RECT rect = RectIn(control, child_);
      MoveBy(control, child_, rect.left >= spot.right ? grow_x : 0, rect.top >= spot.bottom ? grow_y : 0);
    }
    // The larger of two needs counts: the child with its growth, or the standard area from where
    // the placeholder starts. A child 500 wide that grows by 300 needs 800, more than an area of
    // 400 that starts at 10.
    width = std::max<int>(child_width + grow_x, spot.left + frame.right);
    height = std::max<int>(child_height + grow_y, spot.top + frame.bottom);
    // The child now covers the whole client area, so it goes to the bottom of the order; above the
    // standard controls it would hide them.
    SetWindowPos(child_, HWND_BOTTOM, 0, 0, width, height, SWP_NOACTIVATE);
  } else {
    SetWindowPos(child_, HWND_BOTTOM, 0, frame.bottom, width, child_height, SWP_NOACTIVATE);
  }
  // Width and height so far are those of the client area. The dialog's styles add its border and
  // caption, which SetWindowPos expects to be included.
  RECT window{0, 0, width, height};
  AdjustWindowRectEx(&window, static_cast<DWORD>(GetWindowLongA(dialog_, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog_, GWL_EXSTYLE)));
  SetWindowPos(dialog_, 0, 0, 0, window.right - window.left, window.bottom - window.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::user::commdlg
