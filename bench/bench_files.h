// Scratch files of the 3D program's benchmarks: host paths under TMPDIR and
// their Windows-form names for the program's own file calls.
#pragma once

#include <cstdlib>
#include <string>

#include "images/host_files.h"

inline std::string BenchFile(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/" + name;
}

inline std::string WindowsName(const std::string& host) {
  const size_t cut = host.rfind('/');
  return WindowsFolderName(host.substr(0, cut + 1)) + host.substr(cut + 1);
}
