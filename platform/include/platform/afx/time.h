// The framework's time: seconds since 1 January 1970 (UTC), made from a
// FILETIME or a time_t, shown in local time by Format's strftime-style
// pictures. %c, %x and %X follow the user's short date and time pictures;
// the '#' flag asks for the long date in %#c and %#x and drops leading
// zeros from the numeric fields (%#d, %#H, %#m ...).
#pragma once

#include <platform/afx/string.h>
#include <platform/types.h>

#include <ctime>

class PLATFORM_API CTime {
 public:
  CTime() = default;
  explicit CTime(std::time_t time) : m_time(time) {}
  // A UTC file time; one before 1970 gives the time 0.
  explicit CTime(const FILETIME& fileTime);

  std::time_t GetTime() const { return m_time; }
  // An empty text for a picture that cannot be shown (a time out of range).
  CString Format(LPCSTR picture) const;

 private:
  std::time_t m_time = 0;
};
