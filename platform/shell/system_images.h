// The system image list: a few icons drawn by the layer for the shell's
// items, in a small (16 pixels) and a large (32 pixels) size.
#pragma once

#include <platform/user/image_list.h>

namespace platform::shell {

enum SystemIcon : int { kDocumentIcon = 0, kFolderIcon = 1, kOpenFolderIcon = 2, kDriveIcon = 3 };

// Made on first use and kept while the process runs, as the system's is.
HIMAGELIST SystemImageList(bool small);

}  // namespace platform::shell
