// Ids of the resources of the dialog framework tests.
#pragma once

// Numbers the dialogs from 500 and the controls from 1001; the help tests rely on IDD_HELPDLG
// being 500, as they expect help ids of 500 * 65536 plus the control id.
#define IDD_HELPDLG 500
#define IDD_TOPICDLG 501
#define IDD_PAGE_A 510
#define IDD_PAGE_B 511
#define IDD_PAGE_C 512
#define IDD_PAGE_D 513
#define IDD_TABDLG 520
#define IDD_RADIODLG 521
#define IDD_NOTABDLG 522
#define IDD_HOSTPAGE 523
#define IDD_EXPAGE 524
#define IDD_NARROWTABDLG 525
#define IDD_FULLPAGE 526

#define IDC_NAME 1001
#define IDC_LABEL_NEXT 1002
#define IDC_OPTION 1003
#define IDC_GROUP 1004
#define IDC_TRISTATE 1005
#define IDC_LABEL_A 1006
#define IDC_LABEL_B 1007
#define IDC_PATHCHECK 1008
#define IDC_COMBO 1009
#define IDC_VALUE 1010
#define IDC_RADIO_FIRST 1020
#define IDC_RADIO_SECOND 1021
#define IDC_RADIO_THIRD 1022
