// The fonts menus are drawn in: the GUI font, and a bold one for default
// items.
#pragma once

#include <platform/types.h>

namespace platform::user {

HFONT MenuFont(bool bold);

}  // namespace platform::user
