// The authoring program: its command line is taken whole as a file name.
#include <platform/modules.h>

#include <string>

#include "qndapp.h"

namespace {

bxCQndApp theApp;

}  // namespace

int main(int argc, char** argv) {
  std::string line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += ' ';
    line += argv[i];
  }
  const HINSTANCE self = platform::ModuleForAddress(reinterpret_cast<const void*>(&theApp));
  return AfxWinMain(self, 0, line.data(), SW_SHOWNORMAL);
}
