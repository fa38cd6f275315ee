// Pictures of the standard cursors (IDC_ARROW ... IDC_HELP, 32512 to 32651)
// and icons (IDI_APPLICATION ... IDI_WINLOGO, 32512 to 32517), drawn at the
// system's cursor and icon sizes, for the window manager's shared handles.
#pragma once

#include "user/images/icon_image.h"

namespace platform::user {

// nullopt for an id that names no standard picture.
std::optional<IconImage> StandardIconImage(WORD id, bool cursor);

}  // namespace platform::user
