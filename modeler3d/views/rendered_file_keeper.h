// Keeping a rendered file: the temporary file the renderer wrote takes the
// final name only once it is complete there. The old final file is never
// deleted first: a rename replaces it in one step; across file systems a
// flushed copy is made beside the final name and renamed over it. A failed
// keep leaves the temporary file where it was.
#pragma once

#include <platform/types.h>

#include <string>

namespace views {

// The file operations a keep uses, over the platform's files; tests
// replace them to see the steps and to make one fail.
class RenderedFileOps {
 public:
  virtual ~RenderedFileOps() = default;
  // Renames within one file system, replacing an existing target; on
  // failure the platform's last error tells why (ERROR_NOT_SAME_DEVICE
  // across file systems).
  virtual BOOL Rename(const char* from, const char* to);
  // Copies `from` to a new file `to` and flushes it to the disk.
  virtual BOOL CopyFlushed(const char* from, const char* to);
  virtual BOOL Delete(const char* path);
};

// The platform's file operations.
RenderedFileOps& PlatformFileOps();

// true when `temporary` now is `final`. On false nothing under the final
// name changed and the temporary file is still there.
bool KeepRenderedFile(const std::string& temporary, const std::string& final, RenderedFileOps& ops);

}  // namespace views
