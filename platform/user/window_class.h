// Registered window classes.
#pragma once

#include <platform/user/classes.h>

#include <memory>
#include <string>
#include <vector>

namespace platform::user {

struct WindowClass {
  ATOM atom = 0;
  std::string name;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int class_extra = 0;
  int window_extra = 0;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HICON small_icon = 0;
  HCURSOR cursor = 0;
  HBRUSH background = 0;  // a brush, or a system colour index + 1
  std::string menu_name;
  WORD menu_id = 0;  // when the menu is named by id
  std::vector<BYTE> extra;
  bool system = false;
  int windows = 0;  // live windows of the class
};

// The class a window of `instance` gets for `name` (a text or MAKEINTATOM).
std::shared_ptr<WindowClass> FindClass(LPCSTR name, HINSTANCE instance);
// The background brush of a class: its brush, or the system colour's brush.
HBRUSH ClassBrush(const WindowClass& window_class);

}  // namespace platform::user
