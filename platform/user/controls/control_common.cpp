// Parent notifications, colours and fonts shared by the built-in controls.
#include "control_common.h"

namespace platform::user::controls {

// Lets a control hand decisions to its parent window and measures and draws the text and images it
// shows. Commands, colour requests and owner-draw calls go out through SendMessageA, so the parent
// has answered before the helper returns. Without a parent, notifications are dropped, while
// colours fall back to the system defaults. The drawing helpers keep no state of their own; Place
// works on plain rectangles and sizes, so its point can be fed to DrawImage.
void NotifyParent(HWND control, WORD code) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  const WORD id = static_cast<WORD>(GetDlgCtrlID(control));
  SendMessageA(parent, WM_COMMAND, static_cast<WPARAM>(static_cast<DWORD>(MAKELONG(id, code))),
               static_cast<LPARAM>(control));
}

HBRUSH ControlBrush(HWND control, HDC hdc, UINT message) {
  const HWND parent = GetParent(control);
  LRESULT brush = 0;
  if (parent) brush = SendMessageA(parent, message, static_cast<WPARAM>(hdc), static_cast<LPARAM>(control));
  // A zero answer means the parent did not choose, so DefWindowProcA sets the default colours in
  // the DC and supplies the brush.
  if (!brush) brush = DefWindowProcA(control, message, static_cast<WPARAM>(hdc), static_cast<LPARAM>(control));
  return static_cast<HBRUSH>(brush);
}

HFONT ControlFont(HFONT chosen) { return chosen ? chosen : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void SendDrawItem(HWND control, UINT type, HDC hdc, UINT action, UINT state) {
  const HWND parent = GetParent(control);
  if (!parent) return;
  // The structure lives on this stack frame, which is enough because the send is synchronous.
  // Zero-filling leaves itemID at 0, and rcItem covers the whole client area.
  DRAWITEMSTRUCT item{};
  item.CtlType = type;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
  item.itemAction = action;
  item.itemState = state;
  item.hwndItem = control;
  item.hDC = hdc;
  GetClientRect(control, &item.rcItem);
  SendMessageA(parent, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
}

void RepaintNow(HWND control) {
  // FALSE skips the background erase; UpdateWindow then paints without waiting for the message
  // loop.
  InvalidateRect(control, nullptr, FALSE);
  UpdateWindow(control);
}

}  // namespace platform::user::controls

namespace platform::user::controls {

std::string WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthA(hwnd);
  // One extra char leaves room for the terminator GetWindowTextA writes; the resize then trims to
  // the count actually copied.
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const int got = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

void DrawLabel(HDC hdc, const std::string& text, RECT rect, UINT format, bool disabled) {
  const int mode = SetBkMode(hdc, TRANSPARENT);
  if (disabled) {
    const COLORREF old = SetTextColor(hdc, GetSysColor(COLOR_3DHILIGHT));
    // The highlight copy goes down first, one pixel right and below, so the shadow copy lies on
    // top of it. Text colour and background mode are restored for the caller.
    RECT shifted{rect.left + 1, rect.top + 1, rect.right + 1, rect.bottom + 1};
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &shifted, format);
    SetTextColor(hdc, GetSysColor(COLOR_3DSHADOW));
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
    SetTextColor(hdc, old);
  } else {
    DrawTextA(hdc, text.c_str(), static_cast<int>(text.size()), &rect, format);
  }
  SetBkMode(hdc, mode);
}

POINT Place(const RECT& area, SIZE size, UINT h, UINT v) {
  POINT at{area.left, area.top};
  // For example, a 30-wide image in an area from 0 to 100 starts at 35. Content wider than the
  // area gets a start left of it.
  if (h == DT_CENTER) at.x = area.left + (area.right - area.left - size.cx) / 2;
  if (h == DT_RIGHT) at.x = area.right - size.cx;
  if (v == DT_VCENTER) at.y = area.top + (area.bottom - area.top - size.cy) / 2;
  if (v == DT_BOTTOM) at.y = area.bottom - size.cy;
  return at;
}

SIZE ImageSize(HANDLE image, UINT type) {
  if (type == IMAGE_BITMAP) {
    BITMAP bitmap{};
    if (GetObjectA(image, sizeof bitmap, &bitmap)) return SIZE{bitmap.bmWidth, bitmap.bmHeight};
    return SIZE{0, 0};
  }
  return SIZE{GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON)};
}

void DrawImage(HDC hdc, HANDLE image, UINT type, POINT at, bool disabled) {
  const UINT kind = type == IMAGE_BITMAP ? DST_BITMAP : DST_ICON;
  // Zero width and height make DrawStateA use the image's own size.
  DrawStateA(hdc, 0, nullptr, static_cast<LPARAM>(image), 0, at.x, at.y, 0, 0,
             kind | (disabled ? DSS_DISABLED : DSS_NORMAL));
}

}  // namespace platform::user::controls
