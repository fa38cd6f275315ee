// A 3D text record's working directory is a fresh temporary name made into
// a directory; the table keeps it until the record is freed.
#include "model/text3d_dirs.h"

#include <platform/files.h>
#include <qndul50/dirs.h>
#include <qndul50/tempfiles.h>

#include <unordered_map>

namespace {

constexpr LONG kFileError = 11;
constexpr DWORD kSystemTemp = 0x80;

std::unordered_map<const qx3DText*, std::string>& Dirs() {
  static std::unordered_map<const qx3DText*, std::string> dirs;
  return dirs;
}

}  // namespace

LONG obj3DTextWorkDir(const qx3DText* record, std::string* dir) {
  auto& dirs = Dirs();
  if (auto it = dirs.find(record); it != dirs.end()) {
    *dir = it->second;
    return 0;
  }
  CHAR name[MAX_PATH] = {};
  if (bxGetTempFile(nullptr, name, "3d.txt", 0, kSystemTemp) != 0) return kFileError;
  DeleteFileA(name);
  if (!CreateDirectoryA(name, nullptr)) return kFileError;
  *dir = dirs.emplace(record, name).first->second;
  return 0;
}

void obj3DTextDropWorkDir(const qx3DText* record) {
  auto& dirs = Dirs();
  auto it = dirs.find(record);
  if (it == dirs.end()) return;
  bxCDirectory(it->second.c_str()).Remove(TRUE);
  dirs.erase(it);
}
