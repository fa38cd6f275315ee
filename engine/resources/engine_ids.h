// Identifiers of the engine's own resources, shared by its resource script
// and its code.
#pragma once

#define ENG_IDS_UNTITLED 30
#define ENG_IDS_INSUFFICIENT_MEMORY 35
#define ENG_IDS_ABORT_QUESTION 63
#define ENG_IDS_NEW_PICTOGRAPH 100
#define ENG_IDS_DOCUMENT 101
#define ENG_IDS_SLIDE 102
#define ENG_IDS_PICTURE 103
#define ENG_IDS_ACTOR 104
#define ENG_IDS_MOVIE 105
#define ENG_IDS_SOUND 106
#define ENG_IDS_MCI_SCRIPT 109
#define ENG_IDS_IMAGE_MAP 112
// Placeholder words and the labels of items that cannot be shown.
#define ENG_IDS_TEXT 96
#define ENG_IDS_BODY_TEXT 97
#define ENG_IDS_TITLE 98
#define ENG_IDS_PLACEHOLDER 99
#define ENG_IDS_CHART 108
#define ENG_IDS_SPEAKER_NOTES 110
#define ENG_IDS_SUBTITLE 111
#define ENG_IDS_UNKNOWN_ITEM 140
#define ENG_IDS_CHART_NO_DATA 147
#define ENG_IDS_HANDOUT_RULE 246
#define ENG_IDS_OLE_OBJECT 247
#define ENG_IDS_3D_TEXT 2772
// Two rows of twelve 12 x 12 placeholder icons; the lower row for the edited item.
#define ENG_IDB_PLACEHOLDERS 14005
#define ENG_IDS_MASTER 132
#define ENG_IDS_HANDOUT_MASTER 148
#define ENG_IDS_NO_VISIBLE_SLIDE 135
#define ENG_IDS_NO_TRANSITION_MEMORY 300
#define ENG_IDS_NO_THIRD_BUFFER 302
#define ENG_IDS_MCI_LOG_LINE 355
#define ENG_IDS_LOADING 1920
#define ENG_IDS_SAVING 1933
#define ENG_IDS_SAVING_PREVIEWS 1935
#define ENG_IDS_MARKER 1940
#define ENG_IDS_INITIALIZING 1946
#define ENG_IDS_ITEM_KIND 2700
#define ENG_IDS_UNKNOWN 2857
#define ENG_IDS_MARKER_KIND 2900
#define ENG_IDS_TEXTURE 2901
#define ENG_IDS_COLOR_SCHEME 2902
#define ENG_IDS_MASTER_NAME 2903

// The engine's own cursors: waiting for a click (two frames), pen, hand, pointing hand.
#define ENG_IDC_CLICK1 12022
#define ENG_IDC_CLICK2 12023
#define ENG_IDC_PEN 12028
#define ENG_IDC_HAND 12029
#define ENG_IDC_POINT 12030

// The text engine: the name its clipboard format is registered under, and
// the edit window's bullet and edit menus with their commands.
#define ENG_IDS_TEXT_FORMAT 2222
#define ENG_IDM_TEXT_BULLET 10300
#define ENG_IDM_TEXT_EDIT 10301
#define ENG_ID_BULLET_NONE 10100
#define ENG_ID_BULLET_DASH 10101
#define ENG_ID_BULLET_DOT 10102
#define ENG_ID_BULLET_MORE 10104
#define ENG_ID_BULLET_PICTURE 10105  // to 10114: the pictures "A" to "J"
#define ENG_ID_TEXT_CUT 10120
#define ENG_ID_TEXT_COPY 10121
#define ENG_ID_TEXT_PASTE 10122
#define ENG_ID_TEXT_INTERACTION 10124
#define ENG_ID_TEXT_FONT 10125
#define ENG_ID_TEXT_CUT2 10132
#define ENG_ID_TEXT_COPY2 10133
#define ENG_ID_TEXT_FONT2 10135

// The show's pop-up menu.
#define ENG_IDS_SHOW_PANEL 12100
#define ENG_IDS_SHOW_PAUSE 12101
#define ENG_IDS_SHOW_CONTINUE 12102
#define ENG_IDS_SHOW_QUIT 12103
#define ENG_IDS_SHOW_MORE 12104
