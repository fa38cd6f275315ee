// Run by the sdl test of the gl area on a virtual X server: a window whose
// paint draws with OpenGL and shows it with SwapBuffers, saved as the layer
// sees it, then the real screen captured; writes the window's place.
//   gl_sdl_probe <output folder>
// Writes window.png, screen.png and place.txt ("x y w h"). Exit 0 on success.
#include "display/tests/probe_support.h"

#include <platform/display.h>
#include <platform/gdi.h>
#include <platform/gl.h>
#include <platform/user.h>

#include <GL/gl.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

HGLRC Context = 0;

// Green with a blue upper half, drawn and swapped on every paint.
LRESULT CALLBACK Painter(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_PAINT) return DefWindowProcA(hwnd, message, wParam, lParam);
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!Context) {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 32;
    SetPixelFormat(hdc, ChoosePixelFormat(hdc, &pfd), &pfd);
    Context = wglCreateContext(hdc);
  }
  if (Context && wglMakeCurrent(hdc, Context)) {
    glClearColor(0, 0.8f, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 0, 1);
    glBegin(GL_QUADS);
    glVertex2f(-1, 0);
    glVertex2f(1, 0);
    glVertex2f(1, 1);
    glVertex2f(-1, 1);
    glEnd();
    SwapBuffers(hdc);
    wglMakeCurrent(hdc, 0);
  }
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  if (std::string(platform::display::Current().name()) != "sdl") return 3;
  WNDCLASSA wc{};
  wc.lpfnWndProc = Painter;
  wc.lpszClassName = "GlSdlProbe";
  if (!RegisterClassA(&wc)) return 4;
  HWND window = CreateWindowExA(0, "GlSdlProbe", "", WS_POPUP | WS_VISIBLE, 50, 60, 120, 80, 0, 0, 0, nullptr);
  if (!window) return 5;
  sdlprobe::PumpFor(std::chrono::milliseconds(1500));
  if (!Context) return 6;
  if (!platform::display::SaveWindowPng(window, folder + "/window.png")) return 7;
  RECT r;
  GetWindowRect(window, &r);
  std::ofstream(folder + "/place.txt") << r.left << ' ' << r.top << ' ' << (r.right - r.left) << ' '
                                       << (r.bottom - r.top) << '\n';
  const std::string screen = folder + "/screen.png";
  if (!sdlprobe::Run("import", {"-window", "root", screen.c_str()})) return 8;
  wglDeleteContext(Context);
  DestroyWindow(window);
  return 0;
}
