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
