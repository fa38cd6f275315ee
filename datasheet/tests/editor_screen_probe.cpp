// Run by the editor's screen test on a virtual X server with the sdl
// backend: opens the editor on the golden 3x3 sheet, lets it paint, saves
// what the layer thinks the window shows, captures the real screen and
// writes where the window is.
//   editor_screen_probe <output folder>
// Writes window.png, screen.png and place.txt ("x y w h"). Exit 0 on success.
#include <platform/afx/win_app.h>
#include <platform/clipboard.h>
#include <platform/display.h>
#include <platform/user.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/wait.h>

#include "frame/spread_frame.h"
#include "golden_sheet.h"
#include "library/spread_app.h"

extern char** environ;

namespace {

void PumpFor(std::chrono::milliseconds span) {
  const auto end = std::chrono::steady_clock::now() + span;
  while (std::chrono::steady_clock::now() < end) {
    MSG msg;
    while (PeekMessageA(&msg, 0, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool CaptureScreen(const std::string& path) {
  char program[] = "import";
  char window[] = "-window";
  char root[] = "root";
  std::string out = path;
  char* argv[] = {program, window, root, out.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) return false;
  int status = 0;
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string folder = argv[1];
  if (std::string(platform::display::Current().name()) != "sdl") return 3;
  bxCSheetModuleState state;
  bxCSpreadsheetDoc sheet;
  sheet.m_layout.Reset(true);
  FillGoldenSheet(sheet);
  bxCSpreadFrame frame;
  if (!frame.CreateFrame(sheet, 0)) return 4;
  const RECT& place = kGoldenEditorPlace;
  frame.MoveWindow(place.left, place.top, place.right - place.left, place.bottom - place.top);
  // An empty clipboard leaves Paste disabled.
  if (OpenClipboard(frame.m_hWnd)) {
    EmptyClipboard();
    CloseClipboard();
  }
  frame.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE);
  PumpFor(std::chrono::milliseconds(1500));
  frame.RedrawWindow(nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(std::chrono::milliseconds(500));
  if (!platform::display::SaveWindowPng(frame.m_hWnd, folder + "/window.png")) return 5;
  RECT r{};
  GetWindowRect(frame.m_hWnd, &r);
  std::ofstream(folder + "/place.txt") << r.left << ' ' << r.top << ' ' << (r.right - r.left) << ' '
                                       << (r.bottom - r.top) << '\n';
  if (!CaptureScreen(folder + "/screen.png")) return 6;
  frame.DestroyWindow();
  return 0;
}
