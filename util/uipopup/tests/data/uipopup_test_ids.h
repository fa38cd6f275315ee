// Ids of the popup dialog tests' resources.
#pragma once

#define IDD_POPUP 100
#define IDC_ITEM_A 1001
#define IDC_ITEM_B 1002
#define IDC_LABEL 1003
#define IDC_OWNERDRAWN 1004
