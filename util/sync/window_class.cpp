// bxRegisterWindowClass: the library's control classes are global classes,
// so every module of the process creates their windows by name.
#include <qndul50/winclass.h>

extern "C" BOOL bxRegisterWindowClass(UINT style, WNDPROC windowProc, int windowExtra, HINSTANCE instance,
                                      HICON icon, HCURSOR cursor, LPCSTR className) {
  if (!windowProc || !className) return FALSE;
  // Registering at every start-up is harmless: a class already there with
  // this procedure counts as registered.
  WNDCLASSA existing{};
  if (GetClassInfoA(instance, className, &existing) && existing.lpfnWndProc == windowProc) return TRUE;
  WNDCLASSA wc{};
  wc.style = style | CS_GLOBALCLASS;
  wc.lpfnWndProc = windowProc;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = windowExtra;
  wc.hInstance = instance;
  wc.hIcon = icon;
  wc.hCursor = cursor ? cursor : LoadCursorA(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = className;
  return RegisterClassA(&wc) != 0;
}
