// Resource and control ids of the main frame, its bars and its small
// windows.
#pragma once

#define IDB_TOOL_PALETTE 4101
#define IDB_JUSTIFICATION 4116
#define IDB_SPLASH 190
#define IDD_ABOUT 100
#define IDD_GRID 4023
#define IDD_CATALOG_BAR 4120
#define IDC_CATALOG_TABS 5327
#define IDC_CATALOG_LOCATE 5338
#define IDC_GRID_SPACING_X 5083
#define IDC_GRID_SPIN_X 5363
#define IDC_GRID_SPACING_Y 119
#define IDC_GRID_SPIN_Y 5364
#define IDC_GRID_SHOW 5082
#define IDC_GRID_SNAP 5081
#define IDC_ABOUT_RULE 1000
#define IDS_AREA_OUTPUT 46
#define IDS_SELECTION_TOOLS 259
#define ID_SELECT_BY_NAME 40110
