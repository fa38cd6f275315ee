// The tool option palettes' strings (in shell/app/torvex.rc), control ids
// and the tool commands they name.
#pragma once

#define IDS_SEGMENT_TYPE 9
#define IDS_SIDES 10
#define IDS_AREA_OUTPUT 46
#define IDS_LINES 250
#define IDS_ARCS 251
#define IDS_SPLINES 252
#define IDS_SAVE_TO_DISK 253
#define IDS_SAVE_TO_CLIPBOARD 254
#define IDS_UNDO_SEGMENT 255
#define IDS_TEXT_ENTRY 256
#define IDS_TEXT_WIZARD 257
#define IDS_TEXT_TOOLS 258
#define IDS_SELECTION_TOOLS 259

#define IDC_SEGMENT_LINES 6041
#define IDC_SEGMENT_ARCS 6043
#define IDC_SEGMENT_SPLINES 6045
#define IDC_SEGMENT_UNDO 6047
#define IDC_POLYGON_SIDES 6048
#define IDC_STAR_POINTS 6050
#define IDC_SAVE_TO_DISK 6058
#define IDC_SAVE_TO_CLIPBOARD 6060

#define ID_TOOL_SELECTION 110
#define ID_TOOL_TEXT 117
#define ID_TOOL_REGULAR_POLYGON 125
#define ID_TOOL_FREEFORM_POLYGON 127
#define ID_TOOL_STAR 140
#define ID_TOOL_TEXT_LAUNCHER 40077
#define ID_TOOL_TEXT_WIZARD 40078
#define ID_SELECT_BY_NAME_BUTTON 40110
// The document's "Select/Unselect objects by name".
#define ID_SELECT_BY_NAME 32822
