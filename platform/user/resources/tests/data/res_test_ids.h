// Ids of the resources of the loader tests, shared with the test code.
#pragma once

#define IDB_RGB24 101
#define IDB_PAL8 102
#define IDI_TWO 110
#define IDC_DOT 111
#define IDD_CLASSIC 200
#define IDD_EXTENDED 201
#define IDC_NAME 1001
#define IDC_AGREE 1002
#define IDR_MAIN 300
#define IDR_MAINEX 301
#define ID_FILE_OPEN 0xE101
#define ID_HELP_INDEX 0xE143
#define IDS_LIBRARY_ONLY 500
#define IDS_BOTH 501
#define IDB_LIBRARY 120
