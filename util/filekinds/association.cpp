#include "association.h"

#include <platform/core.h>
#include <platform/registry.h>

namespace qndul::filekinds {

namespace {

std::string DefaultValue(const std::string& subKey) {
  char value[1024] = {};
  LONG size = sizeof value;
  if (RegQueryValueA(HKEY_CLASSES_ROOT, subKey.c_str(), value, &size) != ERROR_SUCCESS) return {};
  value[sizeof value - 1] = '\0';
  return value;
}

// The command's program: a quoted first word, or the text up to the first blank.
std::string ProgramOf(std::string_view command) {
  size_t start = command.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  command.remove_prefix(start);
  if (command.front() == '"') {
    size_t close = command.find('"', 1);
    return close == std::string_view::npos ? std::string() : std::string(command.substr(1, close - 1));
  }
  return std::string(command.substr(0, command.find(' ')));
}

}  // namespace

std::string AssociatedProgram(std::string_view fileName) {
  size_t slash = fileName.find_last_of("\\/");
  size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) || dot + 1 == fileName.size())
    return {};
  std::string type = DefaultValue(std::string(fileName.substr(dot)));
  if (type.empty()) return {};
  return ProgramOf(DefaultValue(type + "\\shell\\open\\command"));
}

}  // namespace qndul::filekinds
