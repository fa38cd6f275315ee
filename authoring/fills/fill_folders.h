// The folders of the fills' library files, from the program's directory
// settings ("ColorSchemes", "Textures"), read without making the folder.
#pragma once

#include <platform/afx/string.h>

// The folder with a trailing backslash; FALSE when the setting cannot be
// read, TRUE with an empty text when it is empty.
BOOL GetFillsFolder(LPCSTR setting, CString& folder);
// The colour-scheme folder followed by the file name.
BOOL GetSchemeFilePath(LPCSTR fileName, CString& path);
