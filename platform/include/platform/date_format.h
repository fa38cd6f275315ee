// Dates and times as text in the user's formats: the pictures of the [intl]
// section of WIN.INI (sShortDate, sLongDate, sTimeFormat, s1159, s2359),
// United States English when a setting is missing.
#pragma once

#include <platform/types.h>

typedef DWORD LCID;

#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_USER_DEFAULT 0x0400

#define DATE_SHORTDATE 0x00000001
#define DATE_LONGDATE 0x00000002
#define TIME_NOMINUTESORSECONDS 0x00000001
#define TIME_NOSECONDS 0x00000002
#define TIME_NOTIMEMARKER 0x00000004
#define TIME_FORCE24HOURFORMAT 0x00000008

extern "C" {

// Formats `date` (the local time now when null) by `format`, else by the
// user's short or long date picture. Pictures: d dd ddd dddd, M MM MMM MMMM,
// y yy yyyy, 'quoted text'. The characters written with the terminating
// zero; with `size` 0 the size needed; 0 on failure (too small a buffer,
// a bad date or flag).
PLATFORM_API int GetDateFormatA(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out,
                                int size);
// The same for times: h hh H HH, m mm, s ss, t tt, 'quoted text'.
// TIME_NOSECONDS drops the seconds with the separator before them.
PLATFORM_API int GetTimeFormatA(LCID locale, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out,
                                int size);

}  // extern "C"
