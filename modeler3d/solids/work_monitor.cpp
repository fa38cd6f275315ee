#include "solids/work_monitor.h"

#include <platform/user.h>

#include <utility>

std::uint8_t CancelFlag = 0;
WorkMonitorState WorkMonitor;

namespace {

constexpr WPARAM kHitMinimise = 8;

std::function<int()>& Hook() {
  static std::function<int()> hook;
  return hook;
}

bool Dropped(const MSG& msg) {
  switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
      return (WorkMonitor.settings & 0x1) != 0;
    case WM_KEYUP:
      return (WorkMonitor.settings & 0x2) != 0;
    case WM_NCLBUTTONDOWN:
      return msg.wParam != HTCAPTION && msg.wParam != kHitMinimise;
    case WM_NCLBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= WM_KEYLAST; }

// The next pending message other than a key-down.
bool TakeMessage(MSG* msg) {
  return PeekMessageA(msg, 0, 0, WM_KEYDOWN - 1, PM_REMOVE) != 0 ||
         PeekMessageA(msg, 0, WM_KEYDOWN + 1, 0xFFFFFFFFu, PM_REMOVE) != 0;
}

}  // namespace

void InstallCancelPollHook(std::function<int()> hook) { Hook() = std::move(hook); }

int PollCancel(int) {
  if (CancelFlag != 0) return 1;
  if (Hook() && Hook()() != 0) CancelFlag = 1;
  MSG msg{};
  while (CancelFlag == 0 && TakeMessage(&msg)) {
    if (IsKeyMessage(msg.message) && msg.wParam == VK_ESCAPE) {
      MSG key{};
      while (PeekMessageA(&key, 0, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE) != 0) {
      }
      CancelFlag = 1;
      break;
    }
    if (!Dropped(msg)) DispatchMessageA(&msg);
  }
  return CancelFlag != 0 ? 1 : 0;
}
