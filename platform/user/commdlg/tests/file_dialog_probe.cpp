// Runs one open dialog on the real display for the keyboard test: argv[1]
// is the host folder it starts in; prints the chosen path. Exit 77 when
// the sdl backend is not the one in use.
#include <platform/display.h>
#include <platform/user.h>

#include "../../../internal/host_path.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  if (std::strcmp(platform::display::Current().name(), "sdl") != 0) {
    std::printf("backend=%s\n", platform::display::Current().name());
    return 77;
  }
  const std::string folder = platform::WindowsPath(argv[1]);
  char file[260] = {};
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.lpstrFile = file;
  ofn.nMaxFile = sizeof file;
  ofn.lpstrInitialDir = folder.c_str();
  ofn.lpstrTitle = "Probe Open";
  ofn.lpstrFilter = "Text files\0*.txt\0";
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (!GetOpenFileNameA(&ofn)) {
    std::printf("cancelled error=%u\n", static_cast<unsigned>(CommDlgExtendedError()));
    return 1;
  }
  std::printf("chosen=%s offset=%u extension=%u\n", file, ofn.nFileOffset, ofn.nFileExtension);
  return 0;
}
