// A window class whose procedure records every message it gets, with
// per-window answers for the messages a test wants to handle itself.
#pragma once

#include <platform/user.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace usertest {

struct Entry {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A handler answers a message (true: use its result, skip DefWindowProcA).
using Handler = std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT*)>;

inline std::vector<Entry>& Log() {
  static std::vector<Entry> log;
  return log;
}

inline std::map<HWND, Handler>& Handlers() {
  static std::map<HWND, Handler> handlers;
  return handlers;
}

inline LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Entry{hwnd, message, wParam, lParam});
  auto it = Handlers().find(hwnd);
  if (it != Handlers().end()) {
    Handler handler = it->second;
    LRESULT result = 0;
    if (handler(hwnd, message, wParam, lParam, &result)) return result;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

constexpr const char* kClass = "RecorderWindow";
constexpr const char* kClassDbl = "RecorderWindowDbl";

// The messages of one window among those in `only`, in order.
inline std::vector<UINT> MessagesOf(HWND hwnd, std::initializer_list<UINT> only = {}) {
  std::vector<UINT> out;
  for (const Entry& e : Log()) {
    if (hwnd && e.hwnd != hwnd) continue;
    if (only.size() && std::find(only.begin(), only.end(), e.message) == only.end()) continue;
    out.push_back(e.message);
  }
  return out;
}

// (window, message) pairs among `only`, in order.
inline std::vector<std::pair<HWND, UINT>> Trace(std::initializer_list<UINT> only) {
  std::vector<std::pair<HWND, UINT>> out;
  for (const Entry& e : Log())
    if (std::find(only.begin(), only.end(), e.message) != only.end()) out.emplace_back(e.hwnd, e.message);
  return out;
}

class UserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static const bool registered = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = RecordingProc;
      wc.lpszClassName = kClass;
      wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
      wc.hCursor = LoadCursorA(0, IDC_ARROW);
      wc.cbWndExtra = 16;
      wc.cbClsExtra = 8;
      RegisterClassA(&wc);
      wc.style = CS_DBLCLKS;
      wc.lpszClassName = kClassDbl;
      RegisterClassA(&wc);
      return true;
    }();
    (void)registered;
    Log().clear();
    Handlers().clear();
  }

  void TearDown() override {
    for (HWND top = GetTopWindow(0); top; top = GetTopWindow(0)) DestroyWindow(top);
    ReleaseCapture();
    Pump();
    Log().clear();
    Handlers().clear();
  }

  // Dispatches everything waiting, paints included.
  static void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) continue;
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }

  static HWND Top(int x = 10, int y = 10, int cx = 200, int cy = 150, DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                  const char* cls = kClass) {
    return CreateWindowExA(0, cls, "Top", style, x, y, cx, cy, 0, 0, 0, nullptr);
  }

  static HWND Child(HWND parent, int id, int x, int y, int cx, int cy, DWORD style = WS_CHILD | WS_VISIBLE,
                    const char* cls = kClass) {
    return CreateWindowExA(0, cls, "Child", style, x, y, cx, cy, parent, static_cast<HMENU>(id),
                           0, nullptr);
  }
};

}  // namespace usertest
