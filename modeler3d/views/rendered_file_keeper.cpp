#include "views/rendered_file_keeper.h"

#include <platform/files.h>
#include <platform/core.h>


namespace views {

BOOL RenderedFileOps::Rename(const char* from, const char* to) {
  return ::MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

BOOL RenderedFileOps::CopyFlushed(const char* from, const char* to) {
  if (!::CopyFileA(from, to, TRUE)) return FALSE;
  HANDLE file = ::CreateFileA(to, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, 0);
  if (file == INVALID_HANDLE_VALUE) return FALSE;
  const BOOL flushed = ::FlushFileBuffers(file);
  ::CloseHandle(file);
  return flushed;
}

BOOL RenderedFileOps::Delete(const char* path) { return ::DeleteFileA(path); }

RenderedFileOps& PlatformFileOps() {
  static RenderedFileOps ops;
  return ops;
}

bool KeepRenderedFile(const std::string& temporary, const std::string& final, RenderedFileOps& ops) {
  if (temporary.empty() || final.empty()) return false;
  if (ops.Rename(temporary.c_str(), final.c_str())) return true;
  if (::GetLastError() != ERROR_NOT_SAME_DEVICE) return false;
  // Another file system: a complete copy beside the final name first.
  const std::string beside = final + ".keep";
  ops.Delete(beside.c_str());
  if (!ops.CopyFlushed(temporary.c_str(), beside.c_str()) || !ops.Rename(beside.c_str(), final.c_str())) {
    ops.Delete(beside.c_str());
    return false;
  }
  ops.Delete(temporary.c_str());
  return true;
}

}  // namespace views
