/*
 * Turns file times into whole seconds since 1970 and formats such times as local text. Format
 * walks the picture once, sending the date and time conversions c, x and X through the user's
 * locale and the others through strftime one at a time. It fills both a tm and a SYSTEMTIME from
 * the same local time, so the two routes agree.
 */
#include <platform/afx/time.h>

#include <platform/clock.h>
#include <platform/date_format.h>

#include <string>
#include <string_view>

namespace {

// 100-ns intervals from 1601 to 1970.
constexpr unsigned long long kUnixEpochInFileTime = 116444736000000000ULL;

SYSTEMTIME ToSystemTime(const std::tm& t) {
  SYSTEMTIME s{};
  // tm counts years from 1900 and months from 0, SYSTEMTIME counts both as written: 124 and 0
  // become 2024 and 1. Weekdays start at Sunday as 0 in both.
  s.wYear = static_cast<WORD>(t.tm_year + 1900);
  s.wMonth = static_cast<WORD>(t.tm_mon + 1);
  s.wDayOfWeek = static_cast<WORD>(t.tm_wday);
  s.wDay = static_cast<WORD>(t.tm_mday);
  s.wHour = static_cast<WORD>(t.tm_hour);
  s.wMinute = static_cast<WORD>(t.tm_min);
  s.wSecond = static_cast<WORD>(t.tm_sec);
  return s;
}

std::string DatePart(const SYSTEMTIME& s, DWORD flags) {
  char text[128] = {};
  return GetDateFormatA(LOCALE_USER_DEFAULT, flags, &s, nullptr, text, sizeof text) > 0 ? text : "";
}

std::string TimePart(const SYSTEMTIME& s) {
  char text[64] = {};
  return GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &s, nullptr, text, sizeof text) > 0 ? text : "";
}

std::string Strftime(const std::tm& t, char conversion) {
  const char picture[3] = {'%', conversion, '\0'};
  char text[128] = {};
  return std::strftime(text, sizeof text, picture, &t) > 0 ? text : "";
}

// The numeric conversions whose leading zeros '#' drops.
bool IsNumeric(char conversion) {
  for (const char c : std::string_view("dHIjmMSUwWyY"))
    if (c == conversion) return true;
  return false;
}

}  // namespace

CTime::CTime(const FILETIME& fileTime) {
  const unsigned long long ticks =
      (static_cast<unsigned long long>(fileTime.dwHighDateTime) << 32) | fileTime.dwLowDateTime;
  // Times up to 1970 become 0 and fractions of a second are dropped: 15000000 ticks past the epoch
  // give 1.
  m_time = ticks > kUnixEpochInFileTime ? static_cast<std::time_t>((ticks - kUnixEpochInFileTime) / 10000000ULL) : 0;
}

CString CTime::Format(LPCSTR picture) const {
  std::tm local{};
  if (picture == nullptr || localtime_r(&m_time, &local) == nullptr) return CString();
  const SYSTEMTIME system = ToSystemTime(local);
  std::string out;
  for (const char* p = picture; *p != '\0'; ++p) {
    // A lone '%' at the end of the picture is copied as it stands, which also keeps the scan from
    // stepping past the terminator.
    if (*p != '%' || p[1] == '\0') {
      out += *p;
      continue;
    }
    ++p;
    const bool alternate = *p == '#' && p[1] != '\0';
    if (alternate) ++p;
    switch (*p) {
      case 'c':
        out += DatePart(system, alternate ? DATE_LONGDATE : DATE_SHORTDATE) + " " + TimePart(system);
        break;
      case 'x':
        out += DatePart(system, alternate ? DATE_LONGDATE : DATE_SHORTDATE);
        break;
      case 'X':
        out += TimePart(system);
        break;
      default: {
        std::string field = Strftime(local, *p);
        if (alternate && IsNumeric(*p)) {
          // "05" becomes "5", while "00" has no other digit and must still leave one "0".
          const size_t digits = field.find_first_not_of('0');
          field = digits == std::string::npos ? "0" : field.substr(digits);
        }
        out += field;
      }
    }
  }
  return CString(out.c_str());
}
