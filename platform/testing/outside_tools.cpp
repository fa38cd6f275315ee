#include "qndtest/outside_tools.h"

#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace qndtest {

bool HaveProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

std::string FirstMissingProgram(std::initializer_list<const char*> names) {
  for (const char* name : names)
    if (!HaveProgram(name)) return name;
  return {};
}

bool MissingProgramsFail() {
  const char* ci = std::getenv("CI");
  return ci && std::string_view(ci) == "true";
}

}  // namespace qndtest
