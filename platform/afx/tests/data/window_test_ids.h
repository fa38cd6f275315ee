// Ids of the resources of the window core tests, shared with the test code.
#pragma once

#define IDD_SETTINGS 300
#define IDD_PANEL 301
#define IDC_COUNT 1001
#define IDC_NAME 1002
#define IDC_SMALL 1003
#define IDC_LARGE 1004
#define IDC_HUGE 1005
#define IDC_MAYBE 1006
#define IDC_LEVEL 1007
#define IDC_AFTER 1008
#define IDD_AUTO 302
#define IDC_AUTO 1010
