// The 3D program: its one application object and the program's start. The
// command line is the arguments joined, a single one with a blank quoted.
#include <platform/afx.h>
#include <platform/modules.h>
#include <platform/process.h>

#include <string>

#include "shell/app/modeler_app.h"

namespace {

ModelerApp theApp;

}  // namespace

int main(int argc, char** argv) {
  std::string line;
  for (const std::string& argument : platform::ProgramArguments(argc, argv)) {
    if (!line.empty()) line += ' ';
    line += argument;
  }
  if (argc == 2 && line.find(' ') != std::string::npos) line = "\"" + line + "\"";
  const HINSTANCE self = platform::ModuleForAddress(reinterpret_cast<const void*>(&theApp));
  return AfxWinMain(self, 0, line.data(), SW_SHOWNORMAL);
}
