#pragma once

#define IDB_SPLASH 101
#define IDD_AUTO_CONTROL 300
#define IDC_AUTO_CONTROL 301
