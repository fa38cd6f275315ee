// Templates, controls and strings of the Select by Name and Change Name
// dialogs.
#pragma once

#define IDD_SELECT_BY_NAME 174
#define IDD_CHANGE_NAME 4012
#define IDC_NAME_LIST 1057
#define IDC_CHANGE_NAME 5030
#define IDC_EXPAND 5031
#define IDC_COLLAPSE 5032
#define IDC_EXPAND_ALL 5033
#define IDC_COLLAPSE_ALL 5034
#define IDC_MOVE_TO_ORIGIN 5035
#define IDC_NAME_EDIT 1028
#define IDS_NAME_IN_USE 32878
#define ID_TOOL_SELECTION 110
