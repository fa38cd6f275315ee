// The folders of the fills' library files, from the program's directory
// settings ("ColorSchemes", "Textures"), read without making the folder.
#pragma once

#include <platform/afx/string.h>

// The folder with a trailing backslash (unset, the folder of the setting's
// name under the install folder); FALSE without the program's settings.
BOOL GetFillsFolder(LPCSTR setting, CString& folder);
// The colour-scheme folder followed by the file name; FALSE without a folder.
BOOL GetSchemeFilePath(LPCSTR fileName, CString& path);
