// The Purge Unused Resources dialog's template and its check list.
#pragma once

#define IDD_PURGE_RESOURCES 630
#define IDC_PURGE_LIST 2739
