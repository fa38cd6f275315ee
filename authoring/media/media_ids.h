// Resource ids of the media dialogs: the file dialogs' templates, controls
// and strings, the picker templates and their controls, the play and stop
// bitmaps, and the strings the import shows. The load-error texts, which the
// main window's drops share, are the program's own (IDS_DROP_* of
// quendar_ids.h).
#pragma once

// Picker templates.
#define IDD_SELECT_PICTURE 655
#define IDD_SELECT_SOUND 656
#define IDD_SELECT_MOVIE 657
#define IDD_SELECT_ANIMATION 658

// Controls of the pickers.
#define IDC_MP_LIST 27900
#define IDC_MP_PREVIEW 27901
#define IDC_MP_DESCRIPTION 27902
#define IDC_MP_LOAD 27903
#define IDC_MP_EDIT 27904
#define IDC_MP_SLIDER 27905
#define IDC_MP_PLAY 27906
#define IDC_MP_STOP 27907
#define IDC_MP_AMBROLEX 27908
#define IDC_MP_NEW_DRAWING 27909
#define IDC_MP_NEW_IMAGE 27910
#define IDC_MP_SCAN 27911
#define IDC_MP_NEW_CD_CLIP 27912
#define IDC_MP_NEW_WAVE 27913
#define IDC_MP_NEW_NARRATION 27914
#define IDC_MP_NEW_VIDEO 27915
#define IDC_MP_NEW_ANIMATION 27916
#define IDC_MP_EDIT_MOVIE 27917
#define IDC_MP_TRANSFORM 27918
#define IDC_MP_FILL_KEY 27919
#define IDC_MP_KEY_COLOR 27920
#define IDC_MP_USE_URL 27921
#define IDC_MP_KEY_LABEL 27922
#define IDC_MP_NEW_ACTOR 27923
#define IDC_MP_EDIT_ACTOR 27924

// The play and stop buttons' pictures.
#define IDB_MP_PLAY 331
#define IDB_MP_STOP 332

// Open dialog titles.
#define IDS_OPEN_FILE 48016
#define IDS_OPEN_ANIMATION 49728
#define IDS_OPEN_MOVIE 49729
#define IDS_OPEN_SOUND 49730
#define IDS_OPEN_RESOURCE 49731
#define IDS_OPEN_MCI_SCRIPT 49732
#define IDS_OPEN_IMAGE 49733

// File filters.
#define IDS_FILTER_ANIMATION 49076
#define IDS_FILTER_BITMAPS 49077
#define IDS_FILTER_DRAWINGS 49078
#define IDS_FILTER_MCI 49079
#define IDS_FILTER_AVI 49080
#define IDS_FILTER_QUICKTIME 49081
#define IDS_FILTER_MPEG 49082
#define IDS_FILTER_QUENDAR_ANIMATION 49083
#define IDS_FILTER_AUTODESK 49084
#define IDS_FILTER_MIDI 49086
#define IDS_FILTER_WAVE 49087
#define IDS_FILTER_REALAUDIO 49193
#define IDS_FILTER_REALMEDIA 62843

// The open dialogs' folder keys.
#define IDS_KEY_ANIMATION 49220
#define IDS_KEY_MCI 49221
#define IDS_KEY_MOVIE 49222
#define IDS_KEY_IMAGE 49223
#define IDS_KEY_SOUND 49224
#define IDS_KEY_RESOURCE 49225

// The pickers' messages and prompts.
#define IDS_SCAN_FAILED 49026
#define IDS_USE_URL_CAPTION 52405
#define IDS_USE_URL_PROMPT 52406

// Templates merged into the file dialogs: the open family and the save family.
#define IDD_PREVIEW_FILE_DIALOG 609
#define IDD_SAVE_FILE_DIALOG 611
// The open dialog's toolbar images: Properties, then Preview.
#define IDB_PREVIEW_TOOLBAR 210

// Controls of the open family's extra area.
#define IDC_PREVIEW_LIST 1006
#define IDC_PROPERTIES_LIST 2619
#define IDC_PLAY_SOUND 2603
#define IDC_AMBROLEX 27908
#define IDC_PREVIEW_SPLITTER 9901
// Buttons the open dialog adds to the common dialog's toolbar.
#define ID_VIEW_PREVIEW_PANE 26787
#define ID_VIEW_PROPERTIES_PANE 26788
// Controls of the save family's extra area.
#define IDC_SAVE_OLDER_FORMAT 2187
#define IDC_SAVE_OPTIONS 1153
#define IDC_SELF_CONTAINED 2077

// Strings of the file dialogs.
#define IDS_PREVIEW_TIP 48002
#define IDS_PROPERTIES_TIP 48003
#define IDS_NO_PREVIEW 48005
#define IDS_SHARING_VIOLATION 48018
#define IDS_SAVE_TITLE 48070
#define IDS_SAVE_AS_TITLE 48071
#define IDS_PROP_TITLE 45130
#define IDS_PROP_DESCRIPTION 45131
#define IDS_PROP_MODIFIED 45135
#define IDS_PROP_FILE_SIZE 45136
#define IDS_PROP_BYTES 45137
#define IDS_NO_PROPERTIES 45138
#define IDS_ALL_FILES_FILTER 49195
#define IDS_PLAY_SOUND 51004
#define IDS_STOP_SOUND 51005

// The image effects' panels: the no-parameter template, the texture list
// and its Load Custom button, the texture dialog's title.
#define IDD_EFFECT_NO_PARAMETERS 845
#define IDC_EFFECT_PATTERNS 2650
#define IDC_EFFECT_LOAD_CUSTOM 2651
#define IDS_TEXTURE_MAP_TITLE 48072

// The template chooser's extra area: the category tabs, the Look In row,
// the slide preview, the File Type choice and the Springboard list.
#define IDD_TEMPLATE_FILE_DIALOG 612
#define IDC_TEMPLATE_TITLE 1631
#define IDC_TEMPLATE_PREVIEW 1245
#define IDC_TEMPLATE_PREVIEW_GROUP 1097
#define IDC_TEMPLATE_TABS 1246
#define IDC_TEMPLATE_LOOK_IN_LABEL 2086
#define IDC_TEMPLATE_LOOK_IN_PLACE 2085
#define IDC_TEMPLATE_LOOK_IN 2088
#define IDC_TEMPLATE_BROWSE 1070
#define IDC_TEMPLATE_PRESENTATION 1082
#define IDC_TEMPLATE_TEMPLATE 1083
#define IDC_TEMPLATE_FILE_TYPE 1248
#define IDC_TEMPLATE_SPRINGBOARD 1636
#define IDC_TEMPLATE_DESCRIPTION 2087
#define IDC_TEMPLATE_INSTRUCTION 2089
