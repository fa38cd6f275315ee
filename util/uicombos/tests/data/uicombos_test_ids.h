#pragma once
#define IDD_ENTERDLG 100
#define IDC_NUMBER 101
