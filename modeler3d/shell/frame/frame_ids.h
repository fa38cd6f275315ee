// Resource and control ids of the main frame, its bars and its small
// windows.
#pragma once

#define IDB_TOOL_PALETTE 4101
#define IDB_JUSTIFICATION 4116
#define IDB_SPLASH 190
#define IDD_ABOUT 100
#define IDD_GRID 4023
#define IDC_GRID_SPACING_X 5083
#define IDC_GRID_SPIN_X 5363
#define IDC_GRID_SPACING_Y 119
#define IDC_GRID_SPIN_Y 5364
#define IDC_GRID_SHOW 5082
#define IDC_GRID_SNAP 5081
#define IDC_ABOUT_RULE 1000
