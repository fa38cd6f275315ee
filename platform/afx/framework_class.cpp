// Registration of the framework's own window classes.
#include "framework_class.h"

#include <platform/afx/wnd.h>

namespace platform::afx {

LPCSTR FrameworkClass(LPCSTR name, UINT style, LPCSTR cursor, HBRUSH background) {
  WNDCLASSA wc{};
  if (!::GetClassInfoA(0, name, &wc)) {
    wc.style = style;
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = cursor ? ::LoadCursorA(0, cursor) : 0;
    wc.hbrBackground = background;
    wc.lpszClassName = name;
    ::RegisterClassA(&wc);
  }
  return name;
}

}  // namespace platform::afx
