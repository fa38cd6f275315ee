// The size of a file as the Document Properties sheet shows it: bytes up to
// 1024, whole kilobytes up to 1048576, whole megabytes above, the exact
// number of bytes always in the text.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

// The text of `size` bytes from the size strings 45139 to 45141.
CString FormatFileSizeText(DWORD size);
