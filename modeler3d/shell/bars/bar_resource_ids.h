// The toolbars' bitmaps (shell/bars/bars.rc, drawn by
// tools/torvexbars/make_bar_bitmaps.py).
#pragma once

#define IDB_STANDARD_TOOLBAR 2
#define IDB_TEXT_RIBBON 44
#define IDB_BACKGROUND_BUTTON 4121
#define IDB_COLOR_BUTTON 4123
#define IDB_BACKGROUND_BUTTON_OFF 4130
#define IDB_COLOR_BUTTON_OFF 4131
#define IDB_PREVIEW_UP 4134
#define IDB_PREVIEW_DOWN 4135
#define IDB_PREVIEW_OFF 4136
