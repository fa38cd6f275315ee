// The events WM_DEVICECHANGE carries in its wParam: a device or a medium
// arrived, one went away, the machine's configuration changed.
#pragma once

#define DBT_CONFIGCHANGED 0x0018
#define DBT_DEVICEARRIVAL 0x8000
#define DBT_DEVICEREMOVECOMPLETE 0x8004
