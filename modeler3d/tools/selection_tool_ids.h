// The Selection tool's resources: its prompts, status texts and cursors.
// Plain numbers so that tools.rc can read them too.
#pragma once

// Prompts.
#define IDS_SELECT_PROMPT 61205
#define IDS_SELECT_BAND_PROMPT 61206
#define IDS_SELECT_IN_GROUP_PROMPT 61237
#define IDS_ADD_TO_SELECTION_PROMPT 61238
#define IDS_MOVE_PROMPT 61239
#define IDS_SCALE_HANDLE_PROMPT 61240
#define IDS_MOVING_PROMPT 61241
#define IDS_SCALING_PROMPT 61242
#define IDS_WORKING_AREA_MARKER_PROMPT 59159
// Status texts.
#define IDS_SCALE_STATUS 59144
#define IDS_WORKING_AREA_STATUS 59158
// Cursors: inside the selection, over a scale handle, moving in depth.
#define IDC_SELECTION_MOVE 7002
#define IDC_SELECTION_SCALE 7003
#define IDC_SELECTION_DEPTH 4104
