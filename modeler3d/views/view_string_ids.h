// The string ids of the base view's status texts (in the program's string
// table, `shell/app/torvex.rc`). 6075, 6076 and 6078 have no text: their
// messages empty the status bar.
#pragma once

#define IDS_RENDERING_FRAME 6026
#define IDS_OPTIMIZING_FRAME 6028
#define IDS_STRETCHING_BACKGROUND 6032
#define IDS_BEVELING_SELECTION 6034
#define IDS_ELAPSED_TIME 6035
#define IDS_OPTIMIZING_IMAGE 6037
#define IDS_COMPRESSING_HEADER 6040
#define IDS_COMPRESSING_TRAILER 6042
#define IDS_STATUS_STEP_1 6075
#define IDS_STATUS_STEP_2 6076
#define IDS_INITIALIZING_SHADED 6077
#define IDS_PROGRESS_STEP 6078
// The base name of the next created object that a filter import asks for.
#define IDS_IMPORTED_OBJECT_NAME 209
