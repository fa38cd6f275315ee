// The Stretch tool's prompts, status texts and cursors.
#pragma once

#define IDS_STRETCH_PROMPT 61207
#define IDS_STRETCH_DRAG_PROMPT 61208
// X, Y and Z in a row.
#define IDS_STRETCH_X_STATUS 59145
#define IDS_STRETCH_Y_STATUS 59146
#define IDS_STRETCH_Z_STATUS 59147

// Over an axis handle, and elsewhere.
#define IDC_STRETCH_HANDLE 7005
#define IDC_STRETCH 4106
