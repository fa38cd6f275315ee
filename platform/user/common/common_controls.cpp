// Loading the common controls (their classes register with the library)
// and the notification helper they share.
#include "notify.h"

namespace platform::user::common {

LRESULT SendNotify(HWND control, NMHDR& header, UINT code, HWND target) {
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header.code = code;
  if (!target) target = GetParent(control);
  return target ? SendMessageA(target, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header)) : 0;
}

}  // namespace platform::user::common

extern "C" {

void InitCommonControls() {}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return TRUE; }

}  // extern "C"
