// Ids of the wizard tests' resources.
#pragma once

#define IDD_WPAGE_NAME 200
#define IDD_WPAGE_COUNT 201
#define IDD_WPAGE_DONE 202
#define IDB_SIDE 300
#define IDC_VALUE 1001
#define IDC_PICTURE 1002
#define IDS_WIZARD_CAPTION 400
