// The ids of the option dialogs' and the Document Properties sheet's
// templates, controls and strings.
#pragma once

#define IDD_DOC_GENERAL_PAGE 665
#define IDD_DOC_SUMMARY_PAGE 667
#define IDD_DOC_PROPERTIES 753

// The icon of a presentation file on the General page.
#define IDI_DOCUMENT 2

// Document Properties: General page.
#define IDC_DOC_SIZE 1128
#define IDC_DOC_FILE_NAME 1610
#define IDC_DOC_TYPE_PRESENTATION 1611
#define IDC_DOC_LOCATION 1612
#define IDC_DOC_SHORT_NAME 1613
#define IDC_DOC_CREATED 1614
#define IDC_DOC_MODIFIED 1615
#define IDC_DOC_ACCESSED 1616
#define IDC_DOC_READ_ONLY 1617
#define IDC_DOC_ARCHIVE 1618
#define IDC_DOC_HIDDEN 1619
#define IDC_DOC_SYSTEM 1620
#define IDC_DOC_TYPE_TEMPLATE 1629

// Document Properties: Summary page.
#define IDC_DOC_TITLE 1622
#define IDC_DOC_SUBJECT 1623
#define IDC_DOC_AUTHOR 1624
#define IDC_DOC_KEYWORDS 1627
#define IDC_DOC_COMMENTS 1628

// The size texts (IDS_SIZE_*) are in app/resources/quendar_ids.h: their
// table block is the media dialogs' script's.

// The Options sheet and its pages.
#define IDD_OPTIONS_SHEET 752
#define IDD_SLIDESHOW_OPTIONS 640
#define IDD_SAVE_OPTIONS 653
#define IDD_PRINT_OPTIONS 642

// Slideshow page.
#define IDC_SHOW_PENS 1506
#define IDC_SHOW_CONTINUOUSLY 1507
#define IDC_SHOW_PLAY 1508
#define IDC_SHOW_OLE_ICONS 1521
#define IDC_SHOW_FIT_TO_SCREEN 1522
#define IDC_SHOW_CUSTOM_DURATION 1524
#define IDC_SHOW_DURATION 1525
#define IDC_SHOW_DURATION_LABEL 1604
#define IDC_SHOW_ADVANCE_ON_CLICK 1493
#define IDC_SHOW_ADVANCE_ON_ENTER 1494
#define IDC_SHOW_WAIT_FOR_INPUT 1495
#define IDC_SHOW_CURSOR_ALWAYS 1526
#define IDC_SHOW_CURSOR_NEVER 1489
#define IDC_SHOW_CURSOR_ON_MOVE 1490
#define IDC_SHOW_CURSOR_ON_INTERACTION 1491
#define IDC_SHOW_CONTROL_PANEL 1505
#define IDC_SHOW_NARRATION_FORMAT 2523

// Save page.
#define IDC_SAVE_COMPRESS 1509
#define IDC_SAVE_BACKUP 1510
#define IDC_SAVE_PROMPT_PROPERTIES 1511
#define IDC_SAVE_EMBED_RESOURCES 1512
#define IDC_SAVE_EMBED_FONTS 1513
#define IDC_SAVE_TEXTURE_BITMAPS 1514
#define IDC_SAVE_AUTO 1515
#define IDC_SAVE_PURGE_UNUSED 1516
#define IDC_SAVE_PREVIEW_FIRST 1517
#define IDC_SAVE_PREVIEW_ALL 1518
#define IDC_SAVE_AUTO_MINUTES 1519
#define IDC_SAVE_PREVIEW_NONE 1520
#define IDC_SAVE_AUTO_LABEL 1602
#define IDC_SAVE_TEXT_AS_BITMAPS 2530

// Print page.
#define IDC_PRINT_REVERSE 1823
#define IDC_PRINT_EXPAND_OUTLINE 1824
#define IDC_PRINT_NO_BACKGROUNDS 1825
#define IDC_PRINT_NO_BUTTONS 1826
#define IDC_PRINT_NO_OBJECTS 1827
#define IDC_PRINT_NO_GRADIENTS 1828
#define IDC_PRINT_NO_TEXTURES 1829
#define IDC_PRINT_TEXT_AS_SHOWN 1830
#define IDC_PRINT_TEXT_BLACK 1831
#define IDC_PRINT_TEXT_WHITE 1832

// The narration format's text ("Mono" and "Stereo" are the media names'
// QND_IDS_MONO and QND_IDS_STEREO): it shares a table block with the media
// strings of the program's script and lives there.
#define IDS_NARRATION_FORMAT 49179
