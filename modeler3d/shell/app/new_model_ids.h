// The New Model dialog's template and controls: the ways to begin a project.
#pragma once

#define IDD_NEW_MODEL 144
#define IDC_NEW_BLANK 5042
#define IDC_NEW_OPEN_EXISTING 5043
#define IDC_NEW_TEMPLATE_GALLERY 5044
#define IDC_NEW_TEXT_WIZARD 5045
#define IDC_NEW_TIP_LABEL 5345

