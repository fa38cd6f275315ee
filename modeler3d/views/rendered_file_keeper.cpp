#include "views/rendered_file_keeper.h"

#include <platform/files.h>

#include "images/host_files.h"

namespace views {

BOOL RenderedFileOps::Move(const char* from, const char* to) {
  return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH);
}

BOOL RenderedFileOps::Delete(const char* path) { return ::DeleteFileA(path); }

RenderedFileOps& PlatformFileOps() {
  static RenderedFileOps ops;
  return ops;
}

bool KeepRenderedFile(const std::string& temporary, const std::string& final, RenderedFileOps& ops) {
  if (temporary.empty() || final.empty()) return false;
  GiveCreatedFileMode(HostFileName(temporary.c_str()), HostFileName(final.c_str()));
  return ops.Move(temporary.c_str(), final.c_str()) != FALSE;
}

}  // namespace views
