// The object catalog bar's template, controls, cursor and strings.
#pragma once

#define IDD_CATALOG_BAR 4120
#define IDC_CATALOG_TABS 5327
#define IDC_CATALOG_LOCATE 5338
#define IDC_CATALOG_LIST 132
#define IDC_CATALOG_DROP 4122
#define IDS_OBJECT_CATALOG 260
#define IDS_NO_CATALOGS_FOUND 32907
#define IDS_LOCATE_CATALOG 32920
