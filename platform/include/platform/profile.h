// Profile (INI) files. A file name without a folder names a file of the
// settings folder, where the WIN.INI and SYSTEM.INI stand-ins live; other
// names are Windows-form paths. Changes are on disk when the call returns.
#pragma once

#include <platform/core.h>
#include <platform/types.h>

extern "C" {

// With a null section, the names of all sections; with a null key, the key
// names of the section: each name terminated, the list ending with a second
// NUL. A buffer too small receives as much as fits, terminated, and the
// result is size - 1 for a value, size - 2 for a list.
PLATFORM_API DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size,
                                            LPCSTR fileName);
PLATFORM_API UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName);
// A null text deletes the key; a null key deletes the section.
PLATFORM_API BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR text, LPCSTR fileName);

// "key=value" lines of a section, each terminated, the list ending with a second NUL.
PLATFORM_API DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR fileName);
PLATFORM_API BOOL WritePrivateProfileSectionA(LPCSTR section, LPCSTR lines, LPCSTR fileName);
PLATFORM_API DWORD GetPrivateProfileSectionNamesA(LPSTR buffer, DWORD size, LPCSTR fileName);

// Binary data as hexadecimal digits followed by a checksum byte (the sum of
// the data bytes); a value of another length or checksum is refused.
PLATFORM_API BOOL GetPrivateProfileStructA(LPCSTR section, LPCSTR key, LPVOID data, UINT size, LPCSTR fileName);
PLATFORM_API BOOL WritePrivateProfileStructA(LPCSTR section, LPCSTR key, LPVOID data, UINT size, LPCSTR fileName);

// The same on WIN.INI.
PLATFORM_API DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultText, LPSTR buffer, DWORD size);
PLATFORM_API UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue);
PLATFORM_API BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR text);

// The settings folder, where WIN.INI lives, created when missing, in Windows
// form without a trailing separator: its length, the size needed when the
// buffer is too small, 0 when the folder cannot be made or named.
PLATFORM_API UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);

}  // extern "C"

#define GetPrivateProfileString GetPrivateProfileStringA
#define GetPrivateProfileInt GetPrivateProfileIntA
#define WritePrivateProfileString WritePrivateProfileStringA
#define GetPrivateProfileSection GetPrivateProfileSectionA
#define WritePrivateProfileSection WritePrivateProfileSectionA
#define GetPrivateProfileSectionNames GetPrivateProfileSectionNamesA
#define GetPrivateProfileStruct GetPrivateProfileStructA
#define WritePrivateProfileStruct WritePrivateProfileStructA
#define GetProfileString GetProfileStringA
#define GetProfileInt GetProfileIntA
#define WriteProfileString WriteProfileStringA
#define GetWindowsDirectory GetWindowsDirectoryA
