// A top-level window showing a view surface on the headless screen, a
// recorder between the surface and GDI, and the scene services the surface
// asks for its background and output rectangle.
#pragma once

#include <gtest/gtest.h>
#include <platform/clock.h>
#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <memory>
#include <vector>

#include "geometry/tests/recording_services.h"
#include "views/view_surface.h"

namespace viewstest {

// What reached GDI, with the drawing itself passed on.
class RecordingGdi : public views::SurfaceGdi {
 public:
  struct Copy {
    int x, y, width, height;
  };
  BOOL PolyPolyline(HDC dc, const POINT* points, const DWORD* counts, DWORD polylines) override {
    polylineCalls.push_back(std::vector<DWORD>(counts, counts + polylines));
    return SurfaceGdi::PolyPolyline(dc, points, counts, polylines);
  }
  BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour) override {
    ++pixels;
    return SurfaceGdi::SetPixelV(dc, x, y, colour);
  }
  BOOL CopyToWindow(HDC window, int x, int y, int width, int height, HDC source, int sx, int sy) override {
    copies.push_back({x, y, width, height});
    if (onCopy) onCopy();
    return SurfaceGdi::CopyToWindow(window, x, y, width, height, source, sx, sy);
  }
  int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT first, UINT lines,
                        const void* bits, const BITMAPINFO* header) override {
    dibs.push_back({x, y, static_cast<int>(width), static_cast<int>(height)});
    lastHeader = header->bmiHeader;
    if (header->bmiHeader.biBitCount == 8) lastColours.assign(header->bmiColors, header->bmiColors + 256);
    return SurfaceGdi::SetDIBitsToDevice(dc, x, y, width, height, sx, sy, first, lines, bits, header);
  }

  std::vector<std::vector<DWORD>> polylineCalls;
  std::vector<Copy> copies;
  std::vector<Copy> dibs;
  BITMAPINFOHEADER lastHeader{};
  std::vector<RGBQUAD> lastColours;
  int pixels = 0;
  std::function<void()> onCopy;
};

class SurfaceTest : public ::testing::Test {
 protected:
  // A window of width x height client pixels on a screen of `depth` bits.
  void Open(int width, int height, int depth = 32) {
    ASSERT_TRUE(platform::display::SetHeadlessScreenFormat(1024, 768, depth));
    platform::SetClockSource(clock);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &::DefWindowProcA;
    wc.lpszClassName = "ViewSurfaceHost";
    RegisterClassA(&wc);
    window = CreateWindowExA(0, "ViewSurfaceHost", "", WS_POPUP | WS_VISIBLE, 0, 0, width, height, 0, 0, 0,
                             nullptr);
    ASSERT_NE(window, HWND{0});
    surface = std::make_unique<views::ViewSurface>(gdi);
    surface->SetWindow(window);
    InstallGeometryServices(&services);
  }
  void TearDown() override {
    surface.reset();
    if (window) DestroyWindow(window);
    window = 0;
    InstallGeometryServices(nullptr);
    platform::SetClockSource(nullptr);
    platform::display::SetHeadlessScreenSize(1024, 768);
  }

  COLORREF WindowPixel(int x, int y) {
    HDC dc = GetDC(window);
    const COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return c;
  }
  COLORREF BitmapPixel(int x, int y) {
    HDC dc = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(dc, surface->OffscreenBitmap());
    const COLORREF c = GetPixel(dc, x, y);
    SelectObject(dc, old);
    DeleteDC(dc);
    return c;
  }
  bool SavePng(const std::string& path) { return platform::display::SaveWindowPng(window, path); }

  std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>(1000);
  RecordingServices services;
  RecordingGdi gdi;
  HWND window = 0;
  std::unique_ptr<views::ViewSurface> surface;
};

}  // namespace viewstest
