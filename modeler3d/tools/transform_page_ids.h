// The transform sheet's caption, its pages' templates (each page keeps its
// values under its template id) and the controls the page base drives.
#pragma once

#define IDS_TRANSFORM_SHEET_CAPTION 2005
// The sheet's own setting: the page shown last.
#define IDS_TRANSFORM_LAST_PAGE 4044
#define IDD_TRANSFORM_ROTATE 4045
#define IDD_TRANSFORM_MOVE 4046
#define IDD_TRANSFORM_STRETCH 4047
#define IDD_TRANSFORM_SCALE 4048

// The numeric edits: scale percent, angle and the three offsets; 120 a
// second percent.
#define IDC_TRANSFORM_PERCENT 119
#define IDC_TRANSFORM_PERCENT2 120
#define IDC_TRANSFORM_ANGLE 5170
#define IDC_TRANSFORM_X 5173
#define IDC_TRANSFORM_Y 5174
#define IDC_TRANSFORM_Z 5175
// The axis and anchor choices of the Rotate and Stretch pages.
#define IDC_TRANSFORM_AXIS_X 5176
#define IDC_TRANSFORM_AXIS_Y 5177
#define IDC_TRANSFORM_AXIS_Z 5178
#define IDC_TRANSFORM_FROM_SIDE 5179
#define IDC_TRANSFORM_FROM_CENTRE 5180
#define IDC_TRANSFORM_FROM_OTHER_SIDE 5181
#define IDC_TRANSFORM_COPY 5184
#define IDC_TRANSFORM_UNDO 5185
