// The slide editor's commands on the current page, its charts and its image
// maps, and their strings (resources/editor.rc).
#pragma once

// Add Placeholder: Title Text, Subtitle Text, Body Text, Actor, Chart,
// Movie, Picture, Sound on masters; Slide, Handout Rules, Speaker Notes on
// print masters.
#define ID_PLACEHOLDER_FIRST 40305
#define ID_PLACEHOLDER_PRINTED_FIRST 40313
#define ID_PLACEHOLDER_LAST 40315
// Slide commands.
#define ID_SLIDE_DUPLICATE 40303
#define ID_SLIDE_DELETE 40304
// The selected items' Properties, Transition and Interaction dialogs.
#define ID_OBJECT_PROPERTIES 40400
#define ID_OBJECT_TRANSITION 40401
#define ID_OBJECT_INTERACTION 40402
// Text commands: the Font, Paragraph and Bullet dialogs, and the anchors
// Top, Middle, Bottom, Top Center, Middle Center and Bottom Center.
#define ID_TEXT_FONT 40500
#define ID_TEXT_PARAGRAPH 40501
#define ID_TEXT_BULLET 40502
#define ID_TEXT_ANCHOR_FIRST 40510
#define ID_TEXT_ANCHOR_LAST 40515
// The presentation's text styles, and the selected texts' own formats taken away.
#define ID_TEXT_FORMATS 40550
#define ID_REMOVE_FORMAT_OVERRIDES 40551
// The current slide's master, next slide and sounds across slides.
#define ID_UNLINK_MASTER 40330
#define ID_SOUND_ACROSS_SLIDES 42100
#define ID_SLIDE_PLAY_NEXT 42104
// Plays the current slide alone (no menu entry: the media pickers ask for it).
#define ID_PLAY_THIS_SLIDE 42127
// Chart commands.
#define ID_CHART_PROPERTIES 40600
#define ID_CHART_NEW 40601
#define ID_CHART_GALLERY 40602
#define ID_EDIT_PICTOGRAPH 40604
#define ID_CREATE_PICTOGRAPH 40605
#define ID_CHART_DATASHEET 40606
// Create Image Map / Edit Image Map, and the two texts of its menu entry.
#define ID_CREATE_IMAGE_MAP 40425
#define IDS_CREATE_IMAGE_MAP 40426
#define IDS_EDIT_IMAGE_MAP 40427
// Internet components: the gallery and Add Internet Component, whose two
// menu texts are the lines of IDS_COMPONENT_MENU_TEXTS.
#define ID_COMPONENT_GALLERY 42124
#define ID_ADD_INTERNET_COMPONENT 42129
#define IDS_COMPONENT_MENU_TEXTS 42209
// Apply Styles, and the pick-up commands: Custom..., Drawing Attributes,
// Transition Effects, Interaction, Text Formatting, All Styles, General
// Properties.
#define ID_APPLY_STYLES 42155
#define ID_PICKUP_CUSTOM 42156
#define ID_PICKUP_DRAWING 42157
#define ID_PICKUP_TRANSITION 42158
#define ID_PICKUP_INTERACTION 42159
#define ID_PICKUP_TEXT 42160
#define ID_PICKUP_ALL 42161
#define ID_PICKUP_GENERAL 42162
// The question before a master is unlinked (in the media dialogs' script).
#define IDS_UNLINK_MASTER_QUESTION 51006
// The question before a double click opens an MCI item's shared script.
#define IDS_EDIT_SHARED_SCRIPT 49023
// The question before a slide is deleted.
#define IDS_SLIDE_DELETE_QUESTION 47007
// The title of the program's questions.
#define IDS_PROGRAM_TITLE 57344
// Commands the context menu offers that other parts of the program carry
// out: the selected texts' spelling (the Button Style dialog's command is
// the document's).
#define ID_SPELLING_SELECTION 40700
// The texts of the context menu's entries for the selection's kind.
#define IDS_MENU_CHART_PROPERTIES 45050
#define IDS_MENU_FONT 45051
#define IDS_MENU_SPELLING 45052
#define IDS_MENU_BUTTON_STYLE 45053
#define IDS_MENU_CHART_DATASHEET 45054
#define IDS_MENU_DUPLICATE_NODE 45055
#define IDS_MENU_REMOVE_NODE 45056
#define IDS_MENU_IMAGE_PROCESSING 45057
