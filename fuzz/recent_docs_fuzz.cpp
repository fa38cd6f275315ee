// The recent-documents file from outside: written into a private settings
// folder and read back through the list it feeds.
#include <platform/shell.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch_file.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static const std::string folder = fuzz_scratch::Path("settings");
  std::error_code error;
  if (std::filesystem::create_directory(folder, error)) setenv("QND_CONFIG_DIR", folder.c_str(), 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 16)) return 0;
  const char* folder = std::getenv("QND_CONFIG_DIR");
  if (!folder) return 0;
  {
    std::ofstream out(std::string(folder) + "/recent_documents.txt", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::vector<std::string> docs = platform::RecentDocs();
  if (docs.size() > platform::kMaxRecentDocs) std::abort();
  for (const std::string& doc : docs)
    if (doc.empty() || doc.size() >= MAX_PATH) std::abort();
  return 0;
}
