// The file a fuzz target hands to a reader that takes only a name. It lives
// in the target's own temporary folder (TMPDIR), which scripts/test and
// scripts/fuzz put on a memory file system where the machine has one, so
// rewriting it for every input writes nothing to disk.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz_scratch {

// TMPDIR/<stem>.<process id><suffix>: the process id keeps side-by-side runs apart.
inline std::string Path(std::string_view stem, std::string_view suffix = {}) {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) folder = "/tmp";
  return (folder / (std::string(stem) + "." + std::to_string(getpid()) + std::string(suffix))).string();
}

// Replaces the file's bytes with these; false when they could not all be written.
inline bool Write(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool whole = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && whole;
}

}  // namespace fuzz_scratch
