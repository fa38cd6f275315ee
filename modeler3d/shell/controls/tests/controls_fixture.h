// A top-level host window for the control tests: it stands in for the
// dialog that owns the controls, records what reaches it and lets tests
// pump messages on a virtual clock.
#pragma once

#include <gtest/gtest.h>
#include <platform/afx/controls.h>
#include <platform/afx/msg_map.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>
#include <qndtest/framework_windows.h>

namespace controlstest {

inline void Pump() { qndtest::PumpMessages(); }

// A child window of a system class at a place in the host.
inline HWND Child(HWND parent, const char* cls, DWORD style, RECT r, int id, const char* text = "") {
  return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, parent, static_cast<HMENU>(id), 0, nullptr);
}

inline constexpr COLORREF kBack = RGB(0x12, 0x34, 0x56), kWhite = RGB(255, 255, 255), kDark = RGB(128, 128, 128),
                          kBlack = RGB(0, 0, 0), kGrey = RGB(192, 192, 192);

struct Command {
  int id;
  int code;
  bool operator==(const Command&) const = default;
};

class Host : public CWnd {
 public:
  explicit Host(RECT r = RECT{0, 0, 400, 300}) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    wc.lpszClassName = "ModelerControlsHost";
    RegisterClassA(&wc);
    CreateEx(0, "ModelerControlsHost", "host", WS_POPUP | WS_VISIBLE, r.left, r.top, r.right - r.left,
             r.bottom - r.top, 0, 0);
  }
  ~Host() override {
    if (m_hWnd) DestroyWindow();
  }
  std::vector<Command> commands;
  std::function<BOOL(NMHDR*, LRESULT*)> on_notify;
  std::function<void(int, int)> on_command;
  // Answers WM_DRAWITEM before any reflection when it returns true.
  std::function<bool(DRAWITEMSTRUCT*)> on_draw_item;

  // Records what the controls do not keep for themselves by reflection.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (lParam && ReflectLastMsg(static_cast<HWND>(lParam))) return TRUE;
    commands.push_back({LOWORD(wParam), HIWORD(wParam)});
    if (on_command) on_command(LOWORD(wParam), HIWORD(wParam));
    return CWnd::OnCommand(wParam, lParam);
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    if (on_notify && on_notify(reinterpret_cast<NMHDR*>(lParam), result)) return TRUE;
    return CWnd::OnNotify(wParam, lParam, result);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DRAWITEM && on_draw_item) {
      if (on_draw_item(reinterpret_cast<DRAWITEMSTRUCT*>(lParam))) return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Screen point at a window's client point.
inline POINT ScreenPoint(HWND window, int x, int y) {
  POINT p{x, y};
  ClientToScreen(window, &p);
  return p;
}

inline void Click(HWND window, int x, int y) {
  const POINT p = ScreenPoint(window, x, y);
  platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, true);
  platform::display::InjectMouse(p.x, p.y, platform::display::Button::Left, false);
  Pump();
}

inline void Type(const std::string& text) {
  for (char c : text) platform::display::InjectChar(c);
  Pump();
}

inline std::string Text(HWND window) {
  char buffer[256] = {};
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

// A bitmap of the screen's format in one colour; the caller owns it.
inline HBITMAP SolidBitmap(int width, int height, COLORREF color) {
  HDC screen = GetDC(0);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  HBRUSH brush = CreateSolidBrush(color);
  RECT all{0, 0, width, height};
  FillRect(dc, &all, brush);
  DeleteObject(brush);
  SelectObject(dc, old);
  DeleteDC(dc);
  ReleaseDC(0, screen);
  return bitmap;
}

// A 32-bit top-down picture to draw into and read back pixel by pixel.
class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill = RGB(0x12, 0x34, 0x56)) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dc_ = CreateCompatibleDC(0);
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, 0, 0);
    old_ = SelectObject(dc_, bitmap_);
    Fill(RECT{0, 0, width, height}, fill);
  }
  ~Canvas() {
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  COLORREF At(int x, int y) const {
    const uint32_t p = static_cast<const uint32_t*>(bits_)[y * width_ + x];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }
  void Fill(RECT r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  void* bits_ = nullptr;
};

// The expected picture, painted pixel by pixel from the coordinates that
// define a look, and compared with a drawn one.
class Expected {
 public:
  Expected(int width, int height, COLORREF fill) : width_(width), pixels_(static_cast<size_t>(width) * height, fill) {}
  void Set(int x, int y, COLORREF c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }
  COLORREF At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  // A line as LineTo draws it: from the first point, not the last.
  void Line(int x0, int y0, int x1, int y1, COLORREF c) {
    if (y0 == y1) {
      for (int x = x0; x != x1; x += x1 > x0 ? 1 : -1) Set(x, y0, c);
    } else if (x0 == x1) {
      for (int y = y0; y != y1; y += y1 > y0 ? 1 : -1) Set(x0, y, c);
    } else {
      ADD_FAILURE() << "only straight lines";
    }
  }
  void Fill(RECT r, COLORREF c) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) Set(x, y, c);
  }
  // A one-pixel rectangle outline as Rectangle draws it with a hollow brush.
  void Frame(RECT r, COLORREF c) {
    Line(r.left, r.top, r.right - 1, r.top, c);
    Line(r.right - 1, r.top, r.right - 1, r.bottom - 1, c);
    Line(r.right - 1, r.bottom - 1, r.left, r.bottom - 1, c);
    Line(r.left, r.bottom - 1, r.left, r.top, c);
  }
  int width() const { return width_; }
  int height() const { return static_cast<int>(pixels_.size()) / width_; }

 private:
  int width_;
  std::vector<COLORREF> pixels_;
};

// The pixels where the drawn picture differs, listed for the failure text.
inline std::string Differences(const Canvas& drawn, const Expected& expected, RECT area) {
  std::string out;
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (drawn.At(x, y) == expected.At(x, y)) continue;
      if (++count <= 12) {
        char line[96];
        std::snprintf(line, sizeof line, " (%d,%d) %06lX not %06lX", x, y, static_cast<unsigned long>(drawn.At(x, y)),
                      static_cast<unsigned long>(expected.At(x, y)));
        out += line;
      }
    }
  }
  return count ? std::to_string(count) + " pixels differ:" + out : std::string();
}

}  // namespace controlstest

namespace controlstest {

// Messages pumped as a dialog's loop does, so Enter and Tab go through the
// dialog manager of `dialog`.
inline void DialogPump(HWND dialog) {
  MSG msg;
  while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
    if (IsDialogMessageA(dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

inline void Press(UINT key) {
  platform::display::InjectKey(key, true);
  platform::display::InjectKey(key, false);
}

}  // namespace controlstest
