// Saving a file without ever losing the old one: the content goes into a
// uniquely named temporary file in the target's folder, which replaces the
// target by one atomic rename only after the whole write succeeded, with the
// mode an ordinary create or overwrite of the target would leave.
#pragma once

#include <functional>

#include "images/byte_stream.h"
#include "images/file_path.h"

// The writer fills the file at the temporary path and answers 0 on success.
// 1 when the target now holds the new content; 0 with the target untouched
// and no temporary file left behind.
int SaveFileSafely(const FilePath& target, const std::function<int(const char* temporaryPath)>& write);
// The same through a FileStream created on the temporary file, whose writer
// answers 0 on success; the stream is flushed and closed before the rename.
int SaveStreamSafely(const FilePath& target, const std::function<int(ByteStream& stream)>& write);
