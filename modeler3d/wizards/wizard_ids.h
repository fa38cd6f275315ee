// The text wizard's resources and messages: the page templates, the road
// map's controls, the Enter Text page's controls, the strings and bitmaps,
// and the messages a page posts to itself.
#pragma once

// The sheet's caption (also the setting that keeps the wizard's choices).
#define IDS_TEXT_WIZARD_CAPTION 40075

#define IDD_WIZARD_START 4168
#define IDD_WIZARD_ENTER_TEXT 4147
#define IDD_WIZARD_BEVEL 4150
#define IDD_WIZARD_MATERIAL 4158
#define IDD_WIZARD_MOTION 4159
#define IDD_WIZARD_FINISH 4193

// The road map, in every page.
#define IDC_ROAD_PANEL 5361
#define IDC_ROAD_PICTURE 5355
#define IDC_ROAD_START 5380
#define IDC_ROAD_ENTER_TEXT 5356
#define IDC_ROAD_BEVEL 5357
#define IDC_ROAD_MATERIAL 5358
#define IDC_ROAD_MOTION 5359
#define IDC_ROAD_FINISH 5381
#define IDC_START_PICTURE 5362
#define IDC_GALLERY_LINE 5345
#define IDC_FINISH_PREVIEW 5257

// The Enter Text page.
#define IDC_FACE_LIST 5340
#define IDC_SIZE_BOX 5341
#define IDC_BOLD 5342
#define IDC_ITALIC 5343
#define IDC_ALIGN_LEFT 5349
#define IDC_ALIGN_CENTRE 5353
#define IDC_ALIGN_RIGHT 5351
#define IDC_PLACE_TOP 5352
#define IDC_PLACE_MIDDLE 5350
#define IDC_PLACE_BOTTOM 5354
#define IDC_TEXT_LEFT 5385
#define IDC_TEXT_RIGHT 5346
#define IDC_TEXT_CENTRE 5347
#define IDC_AREA_WIDTH 5400
#define IDC_AREA_WIDTH_SPIN 5225
#define IDC_AREA_HEIGHT 5402
#define IDC_AREA_HEIGHT_SPIN 5226

#define IDB_BOLD 4148
#define IDB_ITALIC 4149
#define IDB_ALIGN_LEFT 4151
#define IDB_PLACE_MIDDLE 4152
#define IDB_ALIGN_RIGHT 4153
#define IDB_PLACE_TOP 4154
#define IDB_PLACE_BOTTOM 4155
#define IDB_ALIGN_CENTRE 4156
#define IDB_ROAD_MAP 4157
#define IDB_START_PICTURE 4169
#define IDB_HELP_MARK 4198

#define IDS_ROAD_BEVEL 261
#define IDS_ROAD_MATERIAL 262
#define IDS_ROAD_MOTION 263
#define IDS_ROAD_FINISH 264
#define IDS_ROAD_START 265
#define IDS_ROAD_ENTER_TEXT 266
#define IDS_START_LINE1 271
#define IDS_START_LINE2 272
#define IDS_START_LINE3 273

// Posted by a page to itself.
#define WM_WIZARD_FOCUS_TEXT 0x8002
#define WM_WIZARD_RESTART_PREVIEW 0x8003
#define WM_WIZARD_BUILD_RESULT 0x8004
#define WM_WIZARD_LEAVE_FINISH 0x8005
#define WM_WIZARD_RETRY_BEVEL 0x8006
#define WM_WIZARD_RETRY_MATERIAL 0x8007
#define WM_WIZARD_RETRY_MOTION 0x8008
