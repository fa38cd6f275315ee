// Windows whose procedure a control puts `proc` in front of, to hear their
// messages first (the tooltips' TTF_SUBCLASS tools, an up-down control's
// buddy), each kept with what the control needs of it. `Hook::old` holds
// the window's own procedure.
#pragma once

#include <platform/user.h>

#include <optional>
#include <unordered_map>
#include <utility>

namespace platform::user::common {

template <class Hook, WNDPROC proc>
class WindowHooks {
 public:
  // The window's hook, or null when `proc` is not in front of it.
  static Hook* Find(HWND window) {
    const auto it = Map().find(window);
    return it == Map().end() ? nullptr : &it->second;
  }

  static Hook& Install(HWND window, Hook hook) {
    hook.old = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
    return Map().insert_or_assign(window, std::move(hook)).first->second;
  }

  // Gives the window its own procedure back, unless another has since been
  // put in front of `proc`, and forgets it.
  static void Remove(HWND window) {
    const auto it = Map().find(window);
    if (it == Map().end()) return;
    if (IsWindow(window) && GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(proc))
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.old));
    Map().erase(it);
  }

  // Where `proc` starts: a copy of the window's hook (what the message does
  // may change the table), none for a window it does not know; at
  // WM_NCDESTROY the window gets its own procedure back and is forgotten.
  static std::optional<Hook> Take(HWND window, UINT message) {
    const auto it = Map().find(window);
    if (it == Map().end()) return std::nullopt;
    Hook hook = it->second;
    if (message == WM_NCDESTROY) {
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.old));
      Map().erase(it);
    }
    return hook;
  }

 private:
  static std::unordered_map<HWND, Hook>& Map() {
    thread_local std::unordered_map<HWND, Hook> hooks;
    return hooks;
  }
};

}  // namespace platform::user::common
