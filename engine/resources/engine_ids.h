// Identifiers of the engine's own resources, shared by its resource script
// and its code.
#pragma once

#define ENG_IDS_UNTITLED 30
#define ENG_IDS_INSUFFICIENT_MEMORY 35
#define ENG_IDS_NEW_PICTOGRAPH 100
#define ENG_IDS_DOCUMENT 101
#define ENG_IDS_SLIDE 102
#define ENG_IDS_PICTURE 103
#define ENG_IDS_ACTOR 104
#define ENG_IDS_MOVIE 105
#define ENG_IDS_SOUND 106
#define ENG_IDS_MCI_SCRIPT 109
#define ENG_IDS_NO_VISIBLE_SLIDE 135
#define ENG_IDS_MCI_LOG_LINE 355
#define ENG_IDS_LOADING 1920
#define ENG_IDS_SAVING 1933
#define ENG_IDS_SAVING_PREVIEWS 1935
#define ENG_IDS_MARKER 1940
#define ENG_IDS_INITIALIZING 1946
#define ENG_IDS_ITEM_KIND 2700
