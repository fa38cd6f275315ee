// Templates and control ids of the program's dialogs in this folder.
#pragma once

#define IDD_MAGNIFICATION 615
#define IDC_ZOOM_GROUP 1035
#define IDC_ZOOM_FIT 1086
#define IDC_ZOOM_400 1087
#define IDC_ZOOM_200 1088
#define IDC_ZOOM_100 1089
#define IDC_ZOOM_66 1090
#define IDC_ZOOM_50 1091
#define IDC_ZOOM_33 1092
#define IDC_ZOOM_CUSTOM 1093
#define IDC_ZOOM_CUSTOM_EDIT 1094
