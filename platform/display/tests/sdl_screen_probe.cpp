// Run by the screen test on a virtual X server with the sdl backend: shows
// a painted window, a dialog and a window partly behind the painted one,
// saves what the layer thinks they show, captures the real screen, and
// writes where the windows are.
//   sdl_screen_probe <output folder>
// Writes <name>.png for the fully visible windows, composed.png (the
// layer's own screen), screen.png (the real one) and places.txt
// ("name x y w h" per line). Exit 0 on success.
#include "display/tests/probe_support.h"
#include "user/dialogs/tests/dialog_fixture.h"

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/user.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

LRESULT CALLBACK Painter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  const RECT band{10, 10, 120, 40};
  HBRUSH red = CreateSolidBrush(RGB(220, 30, 30));
  FillRect(hdc, &band, red);
  DeleteObject(red);
  HBRUSH blue = CreateSolidBrush(RGB(30, 60, 200));
  HGDIOBJ old_brush = SelectObject(hdc, blue);
  Ellipse(hdc, 140, 10, 240, 90);
  SelectObject(hdc, old_brush);
  DeleteObject(blue);
  HPEN green = CreatePen(PS_SOLID, 3, RGB(0, 160, 60));
  HGDIOBJ old_pen = SelectObject(hdc, green);
  MoveToEx(hdc, 10, 120, nullptr);
  LineTo(hdc, 250, 60);
  SelectObject(hdc, old_pen);
  DeleteObject(green);
  SetBkMode(hdc, TRANSPARENT);
  TextOutA(hdc, 12, 130, "Real windows, same pixels", 25);
  EndPaint(hwnd, &ps);
  return 0;
}

INT_PTR CALLBACK QuietDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

void WritePlace(std::ofstream& out, const char* name, HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  out << name << ' ' << r.left << ' ' << r.top << ' ' << (r.right - r.left) << ' ' << (r.bottom - r.top) << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  if (std::string(platform::display::Current().name()) != "sdl") {
    std::fprintf(stderr, "backend is %s\n", platform::display::Current().name());
    return 3;
  }

  WNDCLASSA wc{};
  wc.lpfnWndProc = Painter;
  wc.lpszClassName = "SdlProbePainter";
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
  if (!RegisterClassA(&wc)) return 4;
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "SdlProbeCover";
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_HIGHLIGHT + 1);
  if (!RegisterClassA(&wc)) return 4;
  HWND window = CreateWindowExA(0, "SdlProbePainter", "Probe", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                30, 40, 300, 220, 0, 0, 0, nullptr);
  if (!window) return 5;

  const std::vector<BYTE> bytes = dlgtest::TemplateBuilder(WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 160, 80,
                                                          "Probe dialog")
                                      .font(8, "MS Sans Serif")
                                      .at(240, 30)
                                      .item("Static", "Name:", 100, SS_LEFT, 8, 10, 40, 10)
                                      .item("Button", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 50, 55, 50, 14)
                                      .item("Button", "Option", 101, BS_AUTOCHECKBOX | WS_TABSTOP, 8, 30, 60, 12)
                                      .bytes();
  HWND dialog =
      CreateDialogIndirectParamA(0, reinterpret_cast<LPCDLGTEMPLATEA>(bytes.data()), 0, QuietDialog, 0);
  if (!dialog) return 6;

  // Created last, so on top until the painted window is brought back over it.
  HWND cover = CreateWindowExA(0, "SdlProbeCover", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 200, 150, 200, 150, 0, 0, 0,
                               nullptr);
  if (!cover) return 10;
  sdlprobe::PumpFor(std::chrono::milliseconds(500));
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);

  sdlprobe::PumpFor(std::chrono::milliseconds(1500));
  if (!platform::display::SaveWindowPng(window, folder + "/window.png")) return 7;
  if (!platform::display::SaveWindowPng(dialog, folder + "/dialog.png")) return 8;
  std::ofstream places(folder + "/places.txt");
  WritePlace(places, "window", window);
  WritePlace(places, "dialog", dialog);
  WritePlace(places, "cover", cover);
  places.close();
  if (!platform::display::SaveScreenPng(folder + "/composed.png")) return 11;
  const std::string screen = folder + "/screen.png";
  if (!sdlprobe::Run("import", {"-window", "root", screen.c_str()})) return 9;
  DestroyWindow(cover);
  DestroyWindow(dialog);
  DestroyWindow(window);
  return 0;
}
