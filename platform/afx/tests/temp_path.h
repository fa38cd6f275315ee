// Windows-form names under the run's scratch folder (drive C: is the host's root).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace afx_testing {

inline std::string ScratchName(const std::string& name) {
  const char* base = std::getenv("QND_TEST_TMP");
  std::filesystem::path dir = std::filesystem::path(base ? base : "/tmp") / "afx";
  std::filesystem::create_directories(dir);
  return "C:" + (dir / name).string();
}

}  // namespace afx_testing
