// The ids of the Options sheet's General and Display pages: templates,
// controls and strings.
#pragma once

#define IDD_GENERAL_OPTIONS_PAGE 641
#define IDD_DISPLAY_OPTIONS_PAGE 813

// General page.
#define IDC_GEN_UPDATE_LINKS 2172
#define IDC_GEN_MAIN_DICTIONARY 2173
#define IDC_GEN_USER_DICTIONARIES 2174
#define IDC_GEN_REENABLE_CONFIRMATIONS 2179
#define IDC_GEN_DEFAULT_MASTER 2186
#define IDC_GEN_OLE_CONVERTED 2519
#define IDC_GEN_OLE_EMBEDDED 2520
#define IDC_GEN_IMPORT_HEADINGS 2521
#define IDC_GEN_IMPORT_ALL_TEXT 2522

// Display page.
#define IDC_DSP_OUTLINE_STYLE 2081
#define IDC_DSP_SPLASH 2170
#define IDC_DSP_TIP 2171
#define IDC_DSP_UNITS 2175
#define IDC_DSP_SHOW_GRID 2176
#define IDC_DSP_HORIZONTAL_LABEL 2177
#define IDC_DSP_VERTICAL_LABEL 2178
#define IDC_DSP_SNAP_GRID 2184
#define IDC_DSP_HORIZONTAL 2185
#define IDC_DSP_VERTICAL 1534
#define IDC_DSP_OUTLINE_ICONS 2518
#define IDC_DSP_GRID_CUSTOM 2533
#define IDC_DSP_GRID_WEB 2534
#define IDC_DSP_LINKS_UNDERLINED 2535
#define IDC_DSP_LINK_COLOR 2536
#define IDC_DSP_LINKS_USE_COLOR 2540
#define IDC_DSP_TIMELINE_SNAP 2862

// "This will re-enable all confirmation message boxes.\nDo you wish to continue?"
#define IDS_REENABLE_CONFIRMATIONS 49049
// The units offered: "Inches", "Millimeters", "Pixels".
#define IDS_UNITS_INCHES 49360
#define IDS_UNITS_MILLIMETERS 49361
#define IDS_UNITS_PIXELS 49362
// The six outline styles, in the order of their index.
#define IDS_OUTLINE_STYLE_FIRST 52100
