// The missing-resource prompts' templates and controls (`prompts.rc`).
#pragma once

#define IDD_MISSING_FONT 4144
#define IDD_REPLACE_IMAGE 4145

#define IDC_SUBSTITUTE_ALL 5333
#define IDC_MISSING_FONT_TEXT 5334
#define IDC_MISSING_FONT_ICON 5335
#define IDC_SUBSTITUTE_FONTS 5337
#define IDC_REPLACE_IMAGE_NAME 1033
#define IDC_REPLACE_IMAGE_BROWSE 5032
