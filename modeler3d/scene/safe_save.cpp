/*
 * Writes new content to a temporary file beside the target and renames it over the target at the
 * end. SaveStreamSafely only wraps its writer in a stream and leaves the rest to SaveFileSafely.
 */
#include "scene/safe_save.h"

#include <platform/files.h>
#include <platform/paths.h>

#include "images/file_stream.h"
#include "images/host_files.h"

namespace {

constexpr int kPathSize = 512;

}  // namespace

int SaveFileSafely(const FilePath& target, const std::function<int(const char* temporaryPath)>& write) {
  char full[kPathSize], folder[kPathSize], temporary[kPathSize];
  if (target.GetFullPath(full, sizeof full) == nullptr || target.GetDirectoryPath(folder, sizeof folder) == nullptr)
    return 0;
  // Made and reserved under a name no other file has.
  if (GetTempFileNameA(folder, "tmp", 0, temporary) == 0) return 0;
  if (write(temporary) != 0) {
    DeleteFileA(temporary);
    return 0;
  }
  // The mode is set before the rename, so the target never appears under its own name with the
  // temporary file's mode.
  GiveCreatedFileMode(HostFileName(temporary), HostFileName(full));
  if (MoveFileExA(temporary, full, MOVEFILE_REPLACE_EXISTING) == FALSE) {
    DeleteFileA(temporary);
    return 0;
  }
  return 1;
}

int SaveStreamSafely(const FilePath& target, const std::function<int(ByteStream& stream)>& write) {
  return SaveFileSafely(target, [&write](const char* path) {
    FileStream stream;
    if (stream.Create(path) != 0) return 1;
    const int written = write(stream);
    // Closed even after a failed write, and a failed flush fails the save too.
    const int closed = stream.FlushClose();
    return written != 0 || closed != 0 ? 1 : 0;
  });
}
