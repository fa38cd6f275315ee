// Ids of the rulers' dialog and strings.
#pragma once

#define IDD_EDIT_TABSTOP 778
#define IDC_TABSTOP_OFFSET 2175
#define IDC_TABSTOP_KIND 2176
#define IDC_TABSTOP_FILLER 2177
// "Left", "Right", "Center", "Decimal": the kinds 1 to 4.
#define IDS_TAB_KIND_FIRST 49650
