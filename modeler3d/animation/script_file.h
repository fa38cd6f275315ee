// Animation script files on disk: which names are stored byte-complemented,
// and the save that replaces a project file only with a complete new text.
#pragma once

#include <string_view>

extern "C" {

// 1 when the file's bytes are stored complemented (every extension but
// "mtn", compared without regard to case), else 0.
int ScriptFileComplemented(const char* path);

// Writes the text to a new file created exclusively in the path's folder,
// complemented when the name asks for it, flushes it to the disk and renames
// it over the path. 1 saved; 0 when any step fails, and the old file stays.
int SaveScriptFile(const char* path, const char* text, long length);

}  // extern "C"
