#include "media/window_class.h"

LPCSTR RegisterPaintedWindowClass(LPCSTR name) {
  WNDCLASSA wc{};
  if (!::GetClassInfoA(0, name, &wc)) {
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = ::LoadCursorA(0, IDC_ARROW);
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
  }
  return name;
}
