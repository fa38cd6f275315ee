// The render output window's dialog bars and their controls (`views.rc`),
// its timers and the binary settings it keeps.
#pragma once

#define IDD_RENDER_BAR_PLAIN 4016
#define IDD_RENDER_BAR_COLORS 4017
#define IDD_RENDER_BAR_QUALITY 4018
#define IDD_RENDER_BAR_SEQUENCE 4219

#define IDC_RENDER_SAVE 1085
#define IDC_RENDER_DELETE 1086
#define IDC_RENDER_FIRST 5049
#define IDC_RENDER_COLORS_SPIN 5231
#define IDC_RENDER_QUALITY_SLIDER 5237
#define IDC_RENDER_COLORS_EDIT 5305
#define IDC_RENDER_QUALITY_LABEL 5323
#define IDC_RENDER_ESC_TEXT 5345
