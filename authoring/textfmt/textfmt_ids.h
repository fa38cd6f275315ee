// The ids of the text formatting dialogs' templates, controls and strings.
#pragma once

#define IDD_FONT_DLG 632
#define IDD_PARAGRAPH_DLG 635
#define IDD_FONT_PAGE 636
#define IDD_PARAGRAPH_PAGE 637
#define IDD_BULLET_PAGE 638
#define IDD_TEXT_FORMATS 639
#define IDD_BULLET_DLG 663
#define IDD_REPLACE_TEXT 684
#define IDD_FIND_TEXT 685
#define IDD_SPELLING 686
#define IDD_USER_DICTIONARIES 728
#define IDD_SWITCH_MASTER 687
#define IDD_TOOLBARS 810

// Switch Master: the placeholder the master list takes the place of.
#define IDC_MASTER_LIST 1607

// Toolbars.
#define IDC_TOOLBAR_LIST 2450
#define IDC_SHOW_TOOLTIPS 2451

// Find and Replace.
#define IDC_FIND_WHAT 1835
#define IDC_REPLACE_WITH 1836
#define IDC_FIND_SCOPE 1837
#define IDC_MATCH_CASE 1838
#define IDC_FIND_NEXT 1840
#define IDC_FIND_REPLACE 1841
#define IDC_REPLACE_ALL 1842
#define IDC_WHOLE_WORDS 1905
#define IDC_MAINTAIN_CASE 2091

// Spelling.
#define IDC_NOT_IN_DICTIONARY 1843
#define IDC_CHANGE_TO 1844
#define IDC_SUGGESTIONS 1845
#define IDC_ADD_WORDS_TO 1846
#define IDC_IGNORE 1847
#define IDC_IGNORE_ALL 1848
#define IDC_CHANGE 1849
#define IDC_CHANGE_ALL 1850
#define IDC_ADD_WORD 1851
#define IDC_SUGGEST 1968
#define IDC_CUSTOM 1063

// User dictionaries.
#define IDC_DICTIONARY_LIST 2009
#define IDC_NEW_ADD 2013
#define IDC_REMOVE_DICTIONARY 1162

#define IDS_SEARCH_DONE 52000
#define IDS_REPLACE_DONE 52001
#define IDS_SCOPE_FIRST 52050
#define IDS_DICTIONARY_TITLE 46110
#define IDS_INVALID_USER_DICTIONARY 46111
#define IDS_SPELLER_NOT_READY 46205
#define IDS_WORD_EXISTS 46206
#define IDS_NO_SUGGESTIONS 46207
#define IDS_SPELLING_DONE 46208
#define IDS_DICTIONARY_EXTENSION 46209
#define IDS_DICTIONARY_FILTER 46210
#define IDS_WORD_NOT_ADDED 46213
#define IDS_DICTIONARY_FULL 46214
#define IDS_FONT_STYLE_FIRST 49400
#define IDS_SAMPLE_TEXT 49404
#define IDS_ALIGNMENT_FIRST 49405
#define IDS_SAMPLE_PARAGRAPH 49410
#define IDS_DEFAULT_FONT 49415
#define IDS_APPLY_CHANGED_STYLES 49416

// The sample area of the Font and Text Formats dialogs.
#define IDC_SAMPLE_AREA 1033

// The colour button's notice after its colour changed.
#define QND_COLOR_CHANGED 0x197

// The settings sections and value prefixes of the search histories.
#define QND_FIND_SECTION "Text Find/Replace Dialog"
#define QND_FIND_VALUE "Find What "
#define QND_REPLACE_SECTION "Text Replace Dialog"
#define QND_REPLACE_VALUE "Replace With "
