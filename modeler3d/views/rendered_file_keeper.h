// Keeping a rendered file: the temporary file the renderer wrote takes the
// final name (and the mode a file created under it gets) only once it is
// complete there. The old final file is never
// deleted first: the platform's move replaces it in one step (across file
// systems through a flushed copy beside the final name renamed over it). A
// failed keep leaves the temporary file where it was.
#pragma once

#include <platform/types.h>

#include <string>

namespace views {

// The file operations a keep uses, over the platform's files; tests
// replace them to see the steps and to make one fail.
class RenderedFileOps {
 public:
  virtual ~RenderedFileOps() = default;
  // Moves the file over an existing target, copying across file systems,
  // on the disk when it returns TRUE.
  virtual BOOL Move(const char* from, const char* to);
  virtual BOOL Delete(const char* path);
};

// The platform's file operations.
RenderedFileOps& PlatformFileOps();

// true when `temporary` now is `final`. On false the temporary file is still there.
bool KeepRenderedFile(const std::string& temporary, const std::string& final, RenderedFileOps& ops);

}  // namespace views
