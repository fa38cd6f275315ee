// The file a fuzz target hands to a reader that takes only a name. It lives
// in a folder of the process's own inside the temporary folder (TMPDIR),
// which scripts/test and scripts/fuzz put on a memory file system where the
// machine has one, so rewriting it for every input writes nothing to disk.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace fuzz_scratch {

// Made at the first use and removed at exit. Its name is random but always
// as long, so every run of a target hands its reader a name as long and the
// reader does the same work for the same input.
inline const std::string& Folder() {
  struct Made {
    std::string path;
    bool own = false;
    Made() {
      std::error_code error;
      std::filesystem::path base = std::filesystem::temp_directory_path(error);
      if (error) base = "/tmp";
      path = (base / "fuzz-XXXXXX").string();
      own = mkdtemp(path.data()) != nullptr;
      if (!own) path = base.string();
    }
    ~Made() {
      std::error_code ignored;
      if (own) std::filesystem::remove_all(path, ignored);
    }
  };
  static const Made folder;
  return folder.path;
}

// <Folder()>/<stem><suffix>.
inline std::string Path(std::string_view stem, std::string_view suffix = {}) {
  return Folder() + "/" + std::string(stem) + std::string(suffix);
}

// Replaces the file's bytes with these; false when they could not all be written.
inline bool Write(const std::string& path, const uint8_t* data, size_t size) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool whole = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && whole;
}

}  // namespace fuzz_scratch
