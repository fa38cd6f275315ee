// The file-type detector of the kit: reads the start and the end of a
// file, knows its type by its bytes, and answers the index of the program's
// candidate entry of that type whose filter lies in the detector's own
// folder, or 0xFFFF.
#include <dirent.h>
#include <dlfcn.h>
#include <strings.h>

#include <cstdio>
#include <string>
#include <vector>

#include "file_type_sniff.h"
#include "filters/filter_records.h"
#include "images/host_files.h"

namespace fa = filter_abi;

namespace {

std::string OwnFolder() {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) || !info.dli_fname) return ".";
  const std::string path = info.dli_fname;
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// Filter file names are matched without regard to case, as other paths are.
bool Installed(const std::string& folder, const char* name) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  bool found = false;
  while (const dirent* entry = readdir(dir))
    if (strcasecmp(entry->d_name, name) == 0) found = true;
  closedir(dir);
  return found;
}

bool ReadEnds(const std::string& host, std::vector<uint8_t>& head, std::vector<uint8_t>& tail) {
  FILE* file = std::fopen(host.c_str(), "rb");
  if (!file) return false;
  head.resize(kSniffHead);
  head.resize(std::fread(head.data(), 1, head.size(), file));
  tail.clear();
  if (std::fseek(file, -static_cast<long>(kSniffTail), SEEK_END) == 0) {
    tail.resize(kSniffTail);
    tail.resize(std::fread(tail.data(), 1, tail.size(), file));
  } else {
    tail = head;
  }
  std::fclose(file);
  return true;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) uint16_t IMSGetFileTypeInstalled(
    int32_t, const char* path, const fa::FileTypeCandidate* table, uint32_t size, int32_t, int32_t) {
  if (!path || !table) return fa::kNoFileType;
  std::vector<uint8_t> head, tail;
  if (!ReadEnds(HostFileName(path), head, tail)) return fa::kNoFileType;
  const uint32_t type = SniffFileType(head, tail);
  if (type == file_type::kNone) return fa::kNoFileType;
  const std::string folder = OwnFolder();
  const uint32_t entries = size / sizeof(fa::FileTypeCandidate);
  for (uint32_t i = 0; i < entries && i < fa::kNoFileType; ++i)
    if (table[i].id >> 24 == type && table[i].filterName && Installed(folder, table[i].filterName))
      return static_cast<uint16_t>(i);
  return fa::kNoFileType;
}
