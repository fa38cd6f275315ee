// The New Model dialog's template and controls: the ways to begin a project.
#pragma once

#define IDD_NEW_MODEL 144
#define IDC_NEW_BLANK 5042
#define IDC_NEW_OPEN_EXISTING 5043
#define IDC_NEW_TEMPLATE_GALLERY 5044
#define IDC_NEW_TEXT_WIZARD 5045
#define IDC_NEW_TIP_LABEL 5345

// The pictures beside the ways: the Text Wizard, a blank project, an
// existing project and the tip.
#define IDB_NEW_WIZARD 192
#define IDB_NEW_BLANK 194
#define IDB_NEW_OPEN 195
#define IDB_NEW_TIP 196

// The template gallery: its host dialog (also the id of the tab and cell it
// remembers), the embedded gallery with the category tabs and the
// keep-shadows box, and the strip of its twelve cell pictures.
#define IDD_TEMPLATE_GALLERY 4172
#define IDD_TEMPLATE_GALLERY_HOST 4173
#define IDC_TEMPLATE_TABS 5327
#define IDC_KEEP_SHADOWS 5116
#define IDB_TEMPLATE_STRIP 4113
