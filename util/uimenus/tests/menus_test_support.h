// What the menu tests share: a message pump, a memory canvas to draw menu
// items on, and a top-level host window that records the commands it gets
// and forwards the measuring of owner-drawn menu items to a menu.
#pragma once

#include <platform/afx/menu.h>
#include <platform/afx/win_app.h>
#include <platform/afx/wnd.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <utility>
#include <vector>
#include <qndtest/framework_windows.h>

namespace menustest {

inline void Pump() { qndtest::PumpMessages(); }

inline LPCSTR FrameworkClass() {
  static const char name[] = "UiMenusTestWnd";
  WNDCLASSA wc{};
  if (!GetClassInfoA(0, name, &wc)) {
    wc.lpfnWndProc = &AfxWndProc;
    wc.hCursor = LoadCursorA(0, IDC_ARROW);
    wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    wc.lpszClassName = name;
    RegisterClassA(&wc);
  }
  return name;
}

// A top-level window recording (command, lParam) of every WM_COMMAND.
class Host : public CWnd {
 public:
  explicit Host(int width = 300, int height = 200) {
    CreateEx(0, FrameworkClass(), "Host", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0);
  }
  ~Host() override { DestroyWindow(); }
  std::vector<std::pair<WPARAM, LPARAM>> commands;
  // Where WM_MEASUREITEM of menu items goes, as a menu's owner must do.
  CMenu* measured = nullptr;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) commands.emplace_back(wParam, lParam);
    if (message == WM_MEASUREITEM && measured) {
      measured->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
      return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A 24-bit memory picture to draw on, read back pixel by pixel.
class Canvas {
 public:
  Canvas(int width, int height) : dc_(CreateCompatibleDC(0)) {
    BITMAPINFO info{};
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, -height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    RECT all{0, 0, width, height};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  COLORREF at(int x, int y) const { return GetPixel(dc_, x, y); }

 private:
  HDC dc_;
  HBITMAP bitmap_ = 0;
  HGDIOBJ old_ = 0;
};

}  // namespace menustest
