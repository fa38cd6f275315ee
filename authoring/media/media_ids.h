// Resource and control ids of the media dialogs, shared by their code and
// the folder's resource script.
#pragma once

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
#define IDS_OPEN_FILE_TITLE 48016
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
