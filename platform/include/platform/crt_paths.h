// The C run-time's path functions over Windows-form paths: splitting a path
// into drive, directory, name and extension, joining them, and full paths.
#pragma once

#include <platform/types.h>

#include <cstddef>

#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256

extern "C" {

// Splits `path` into "X:", the directory with its leading and trailing
// separators, the name, and the extension with its dot. Any output may be
// null; each part is cut to its _MAX_ size.
PLATFORM_API void _splitpath(const char* path, char* drive, char* dir, char* fname, char* ext);
// Joins the parts into `path` (which must hold _MAX_PATH bytes): a drive
// letter gets its colon, a directory its trailing backslash, an extension its dot.
PLATFORM_API void _makepath(char* path, const char* drive, const char* dir, const char* fname, const char* ext);
// The absolute form of `relative` in `absolute` (maxLength bytes with the
// terminator); null when it does not fit or cannot be formed.
PLATFORM_API char* _fullpath(char* absolute, const char* relative, std::size_t maxLength);

}  // extern "C"
