// Small window helpers of the file dialogs.
#pragma once

#include <platform/core.h>
#include <platform/user.h>

namespace bx_filedlg {

// A child's rectangle in its parent's client coordinates.
inline RECT ChildRect(HWND child) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(0, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

// The window class name of a window, compared without case.
inline bool HasClass(HWND window, const char* className) {
  char name[64] = {};
  ::GetClassNameA(window, name, sizeof name);
  return lstrcmpiA(name, className) == 0;
}

// The child of `dialog` with `id` and window class `className`: the direct
// match by id first, else a search of all descendants; 0 when none.
HWND FindControl(HWND dialog, int id, const char* className);

}  // namespace bx_filedlg
