// Per-thread state of the framework's windows: the permanent and temporary
// handle maps, the object waiting for its window during creation, and the
// message now being dispatched.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user/hooks.h>

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::afx {

struct WindowState {
  std::unordered_map<HWND, CWnd*> permanent;
  // The objects of windows looked up lately, in front of `permanent`: every
  // message a window procedure gets asks for its window's object. A slot
  // holds only an entry `permanent` has, and goes with it.
  struct Recent {
    HWND hwnd = 0;
    CWnd* wnd = nullptr;
  };
  std::array<Recent, 64> recent{};
  static size_t RecentSlot(HWND hwnd) { return (static_cast<uint32_t>(hwnd) * 0x9E3779B1u) >> 26; }
  std::unordered_map<HWND, std::unique_ptr<CWnd>> temporary;
  CWnd* creating = nullptr;  // gets the next window created on this thread
  // Each AfxHookWindowCreate still open: its object and the one it displaced.
  std::vector<std::pair<CWnd*, CWnd*>> hooked;
  HHOOK cbt_hook = 0;
  MSG current{};
};

WindowState& ThreadWindowState();

// While it lives, the next window created on this thread is attached to
// `wnd` before its first message (through a WH_CBT hook, or the first
// message reaching AfxWndProc or AfxDlgProc): AfxHookWindowCreate for a scope.
class CreationScope {
 public:
  explicit CreationScope(CWnd* wnd);
  ~CreationScope();
  CreationScope(const CreationScope&) = delete;
  CreationScope& operator=(const CreationScope&) = delete;
  // TRUE while no window was attached to the object yet.
  bool Pending() const;

 private:
  CWnd* wnd_;
};

// Attaches the object waiting in `creating` to `hwnd` and routes the
// window's messages through AfxWndProc.
void AttachCreatingWindow(WindowState& state, HWND hwnd);

// What AfxWndProc does once it knows the window's object: makes the message
// the current one and gives it to the object's WindowProc, reporting what a
// handler throws. The framework calls it itself to reach its own windows
// without going through the window system (no hooks see such a message).
LRESULT CallWndProc(CWnd& wnd, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::afx
