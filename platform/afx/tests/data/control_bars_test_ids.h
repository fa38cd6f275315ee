// Ids of the resources of the control bar tests, shared with the test code.
#pragma once

#define IDD_SEARCH_BAR 320
#define IDC_SEARCH_TEXT 321
#define IDC_SEARCH_GO 322
