#pragma once
#define IDB_CELLS 700
#define IDB_IMAGES 701
#define IDM_CONTEXT 710
#define IDS_FIRST 720
#define IDS_SECOND 721
#define ID_CUT 800
#define ID_COPY 801
#define ID_PASTE 802
