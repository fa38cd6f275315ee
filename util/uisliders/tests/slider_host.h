// A top-level parent for the slider tests that keeps every registered
// message it gets (wParam and lParam) and can react to them.
#pragma once

#include <platform/afx/wnd.h>
#include <platform/user.h>

#include <functional>
#include <vector>

namespace slidertest {

struct Received {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

inline LPCSTR HostClassName() {
  static const char name[] = "SliderTestHost";
  WNDCLASSA wc{};
  if (!GetClassInfoA(0, name, &wc)) {
    wc.lpfnWndProc = &AfxWndProc;
    wc.lpszClassName = name;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    RegisterClassA(&wc);
  }
  return name;
}

class RecordingHost : public CWnd {
 public:
  RecordingHost() { CreateEx(0, HostClassName(), "host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, 0, 0); }
  ~RecordingHost() override { DestroyWindow(); }
  std::vector<Received> received;
  std::function<LRESULT(const Received&)> react;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message >= 0xC000 && message <= 0xFFFF) {
      received.push_back({message, wParam, lParam});
      return react ? react(received.back()) : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

inline void PumpAll() {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline COLORREF PixelOf(HWND window, int x, int y) {
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return color;
}

}  // namespace slidertest
