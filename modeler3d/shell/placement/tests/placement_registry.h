// The program's registry key for the placement tests, each test starting
// with the sections it uses empty.
#pragma once

#include <platform/afx/profile.h>

#include <initializer_list>

inline void UseFreshSections(std::initializer_list<std::pair<const char*, std::initializer_list<const char*>>> sections) {
  AfxSetRegistryKey("Zeltrano");
  AfxSetProfileApplication("Placement Test");
  for (const auto& [section, keys] : sections)
    for (const char* key : keys) AfxWriteProfileString(section, key, nullptr);
}

inline CString Stored(const char* section, const char* key) { return AfxGetProfileString(section, key, "(none)"); }
