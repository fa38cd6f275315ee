/*
 * Runs shell commands, looks programs up and compares pictures. CommandOutput is the base:
 * GoldenDifference starts the compare tool through it, and FirstMissingProgram asks HaveProgram
 * for one name after another.
 */
#include "qndtest/outside_tools.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string_view>

namespace qndtest {

std::string CommandOutput(const std::string& command) {
  std::string out;
  // The deleter is pclose, so leaving the function also waits for the command to end; its exit
  // status is dropped.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen((command + " 2>&1").c_str(), "r"), pclose);
  if (!pipe) return out;
  char buffer[512];
  while (fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
  return out;
}

bool HaveProgram(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  // An empty PATH entry is skipped, not taken as the current folder.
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

// The result is never empty, even for equal pictures, so a caller has to read the count.
std::string GoldenDifference(const std::string& snapshot, const std::string& golden) {
  if (std::getenv("QND_UPDATE_GOLDEN"))
    std::filesystem::copy_file(snapshot, golden, std::filesystem::copy_options::overwrite_existing);
  if (!std::filesystem::exists(golden)) return "no golden picture " + golden;
  // compare prints the count on stderr, and always prints something.
  const std::string out = CommandOutput("compare -metric AE '" + snapshot + "' '" + golden + "' null:");
  return out.empty() ? "compare did not start" : out;
}

}  // namespace qndtest
