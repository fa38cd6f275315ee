// Where the framework keeps the program's profile: the registry key
// "Software\<company>\<application>" under HKEY_CURRENT_USER once a company is
// set, else a profile (INI) file named after the application.
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

PLATFORM_API void AfxSetProfileApplication(LPCSTR applicationName);
PLATFORM_API void AfxSetRegistryKey(LPCSTR company);

PLATFORM_API CString AfxGetProfileString(LPCSTR section, LPCSTR entry, LPCSTR defaultText = nullptr);
PLATFORM_API BOOL AfxWriteProfileString(LPCSTR section, LPCSTR entry, LPCSTR text);
PLATFORM_API UINT AfxGetProfileInt(LPCSTR section, LPCSTR entry, int defaultValue);
PLATFORM_API BOOL AfxWriteProfileInt(LPCSTR section, LPCSTR entry, int value);
