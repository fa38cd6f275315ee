// Ids of the resources of the file dialog tests.
#pragma once

#define IDD_SHEET 700
#define IDD_PROPPAGE 710
#define IDD_PROPPAGE_2 711
#define IDD_MERGE_PLACE 720
#define IDD_MERGE_RIGHT 721
#define IDD_MERGE_BELOW 722

#define IDS_PAGE_TITLE 730
#define IDS_FILTER 731
#define IDS_HISTORY_NAME 732

#define IDC_PAGE_VALUE 1301
#define IDC_EXTRA_CHECK 1302
#define IDC_EXTRA_LABEL 1303
#define IDC_APPLY 12321
