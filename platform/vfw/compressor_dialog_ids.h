// Control ids of the compressor-choice dialog, shared by its template and
// its code.
#pragma once

#define IDC_VFW_COMPRESSOR 880
#define IDC_VFW_QUALITY_LABEL 881
#define IDC_VFW_QUALITY 882
#define IDC_VFW_QUALITY_VALUE 883
#define IDC_VFW_KEY_CHECK 884
#define IDC_VFW_KEY_EDIT 885
#define IDC_VFW_KEY_UNITS 886
#define IDC_VFW_RATE_CHECK 887
#define IDC_VFW_RATE_EDIT 888
#define IDC_VFW_RATE_UNITS 889
