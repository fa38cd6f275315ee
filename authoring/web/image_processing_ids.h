// The Image Processing dialog's template and controls.
#pragma once

#define IDD_IMAGE_PROCESSING 844
#define IDC_IP_PREVIEW 28500
#define IDC_IP_EFFECTS 28506
#define IDC_IP_UPDATE_PREVIEW 28509
#define IDC_IP_PANEL_FRAME 28510
#define IDC_IP_LIVE_UPDATE 28511
#define IDC_IP_APPLY 1070
#define IDC_IP_COPY_TO_NEW 2856
