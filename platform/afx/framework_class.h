// The window classes of the framework's own windows (frames, views,
// splitters, control bars): each one is registered the first time it is
// asked for.
#pragma once

#include <platform/user.h>

namespace platform::afx {

// The class `name`, registered now unless it already is: its windows go
// through AfxWndProc, with `style`, the system cursor `cursor` (none when
// null) and `background`. Returns `name`.
LPCSTR FrameworkClass(LPCSTR name, UINT style, LPCSTR cursor, HBRUSH background);

}  // namespace platform::afx
