// The ids of the web area's resource script (resources/web.rc).
#pragma once

// Preview Browsers.
#define IDD_PREVIEW_BROWSERS 362
#define IDC_PB_FIND_TARGET 1070
#define IDC_PB_REMOVE 1162
#define IDC_PB_ADD 1851
#define IDC_PB_TARGET 2608
#define IDC_PB_BROWSERS 2822
#define IDC_PB_RENAME 2824

#define IDS_BROWSER_FILTER 49693
#define IDS_RENAME_BROWSER 49694
#define IDS_ADD_BROWSER 49695
#define IDS_BROWSER_NAME_PROMPT 49696
#define IDS_REMOVE_BROWSER 49697
#define IDS_SYSTEM_DEFAULT_BROWSER 49799

// Checking External Links.
#define IDD_LINK_CHECK 356
#define IDC_LC_URL 2769
#define IDC_LC_PROGRESS 2798

// Slide Links: the nodes' menus and commands, Replace Link.
#define IDR_PAGE_LINK_MENU 357
#define IDD_REPLACE_LINK 358
#define IDC_RL_ORIGINAL 2608
#define IDC_RL_NEW 2766
#define IDC_RL_REPLACE_ALL 2809
#define IDC_RL_FROM_BROWSER 2810
#define ID_LINK_GO_TO_SLIDE 42136
#define ID_LINK_CHECK 42137
#define ID_LINK_OPEN 42138
#define ID_LINK_REPLACE 42140
#define ID_LINKS_EXPAND_ALL 42415
#define ID_LINKS_COLLAPSE_ALL 42416
#define ID_LINKS_CHECK_ALL 42417
// The Slide Links view's toolbar: Expand All, Collapse All, Check Links.
#define IDB_PAGE_LINK_TOOLBAR 354
