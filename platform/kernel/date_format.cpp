// GetDateFormatA and GetTimeFormatA over the [intl] pictures of WIN.INI.
#include <platform/clock.h>
#include <platform/core.h>
#include <platform/date_format.h>
#include <platform/profile.h>

#include <array>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::array<const char*, 7> kDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                              "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

// Reads one [intl] value, or the fallback when the key is missing; values are cut to 79
// characters.
std::string Setting(const char* key, const char* fallback) {
  std::array<char, 80> text{};
  GetProfileStringA("intl", key, fallback, text.data(), static_cast<DWORD>(text.size()));
  return text.data();
}

// One field of a picture (a run of one letter) or literal text.
struct Token {
  char letter = 0;  // 0 for literal text
  size_t count = 0;
  std::string text;
};

// Splits a picture into fields and literal text. Only characters in letters form fields, and case
// matters, so the date picture "d/M" gives d, "/", M, while an m there would be literal.
std::vector<Token> Tokens(const std::string& picture, const char* letters) {
  std::vector<Token> tokens;
  auto literal = [&](char c) {
    // Neighbouring literal characters, quoted or not, share one token. GetTimeFormatA relies on
    // this when it removes a whole separator by dropping one token.
    if (tokens.empty() || tokens.back().letter) tokens.push_back({});
    tokens.back().text += c;
  };
  for (size_t i = 0; i < picture.size();) {
    char c = picture[i];
    if (c == '\'') {
      // Quoted text, where '' stands for one quote.
      for (++i; i < picture.size(); ++i) {
        if (picture[i] != '\'') {
          literal(picture[i]);
        } else if (i + 1 < picture.size() && picture[i + 1] == '\'') {
          literal('\'');
          ++i;
        } else {
          break;
        }
      }
      // Steps over the closing quote; with an unclosed quote, the rest of the picture was taken as
      // literal text and the loop ends.
      ++i;
      continue;
    }
    if (!std::strchr(letters, c)) {
      literal(c);
      ++i;
      continue;
    }
    size_t run = i;
    while (run < picture.size() && picture[run] == c) ++run;
    tokens.push_back({c, run - i, {}});
    i = run;
  }
  return tokens;
}

// Pads with zeros to at least width digits and never cuts: 7 with width 2 gives "07", 12 with
// width 1 gives "12".
std::string Number(int value, size_t width) {
  std::string text = std::to_string(value);
  while (text.size() < width) text.insert(text.begin(), '0');
  return text;
}

// Copies `text` out by the Win32 buffer rule.
int Deliver(const std::string& text, LPSTR out, int size) {
  // The count includes the terminator, both in size and in the result. A size of 0 only asks for
  // the length, and a buffer that is too small is left untouched.
  int needed = static_cast<int>(text.size()) + 1;
  if (size == 0) return needed;
  if (!out || size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(out, text.c_str(), static_cast<size_t>(needed));
  return needed;
}

// Rejects a negative size, or a null buffer with a positive size, before any formatting. A null
// buffer with size 0 is a valid length query.
bool BadBuffer(LPSTR out, int size) {
  if (size < 0 || (size > 0 && !out)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return true;
  }
  return false;
}

}  // namespace

extern "C" int GetDateFormatA(LCID, DWORD flags, const SYSTEMTIME* date, LPCSTR format, LPSTR out, int size) {
  if (BadBuffer(out, size)) return 0;
  // Only the two picture flags are accepted, not both together, and neither alongside an explicit
  // format, which would leave the choice of picture unclear.
  if ((flags & ~DWORD{DATE_SHORTDATE | DATE_LONGDATE}) || (format && flags) ||
      (flags & DATE_SHORTDATE && flags & DATE_LONGDATE)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  SYSTEMTIME now{};
  if (!date) GetLocalTime(&now);
  const SYSTEMTIME& t = date ? *date : now;
  using namespace std::chrono;
  year_month_day day{year{t.wYear}, month{t.wMonth}, std::chrono::day{t.wDay}};
  // ok() refuses dates that do not exist, such as 30 February. It also keeps wMonth within 1 to
  // 12, which the month name lookup below depends on.
  if (!day.ok() || t.wYear < 1601) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The weekday is worked out from the date, and the caller's wDayOfWeek is not used. c_encoding
  // counts from Sunday as 0, matching kDays.
  unsigned weekdayIndex = weekday{sys_days{day}}.c_encoding();
  std::string picture = format ? format
                        : flags & DATE_LONGDATE ? Setting("sLongDate", "dddd, MMMM d, yyyy")
                                                : Setting("sShortDate", "M/d/yyyy");
  std::string text;
  for (const Token& token : Tokens(picture, "dMyg")) {
    switch (token.letter) {
      case 0: text += token.text; break;
      case 'd':
        // One or two letters give the number, three the first three letters of the name, four or
        // more the full name: for Sunday the 5th, "5", "05", "Sun" and "Sunday".
        if (token.count <= 2) text += Number(t.wDay, token.count);
        else text += token.count == 3 ? std::string(kDays[weekdayIndex], 3) : kDays[weekdayIndex];
        break;
      case 'M':
        if (token.count <= 2) text += Number(t.wMonth, token.count);
        else text += token.count == 3 ? std::string(kMonths[t.wMonth - 1u], 3) : kMonths[t.wMonth - 1u];
        break;
      case 'y':
        // For 2005, y gives "5", yy gives "05", and three or more give "2005".
        text += token.count <= 2 ? Number(t.wYear % 100, token.count) : Number(t.wYear, 1);
        break;
      case 'g': text += "A.D."; break;
    }
  }
  return Deliver(text, out, size);
}

extern "C" int GetTimeFormatA(LCID, DWORD flags, const SYSTEMTIME* time, LPCSTR format, LPSTR out, int size) {
  if (BadBuffer(out, size)) return 0;
  constexpr DWORD kKnown = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT;
  if (flags & ~kKnown) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  SYSTEMTIME now{};
  if (!time) GetLocalTime(&now);
  const SYSTEMTIME& t = time ? *time : now;
  // Only the clock fields are checked, since the date part of the structure plays no role here.
  if (t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string picture = format ? format : Setting("sTimeFormat", "h:mm:ss tt");
  // The marker comes from the 24-hour value, so hour 0 is AM and hour 12 is PM whatever the
  // picture shows.
  std::string marker = t.wHour < 12 ? Setting("s1159", "AM") : Setting("s2359", "PM");
  std::vector<Token> tokens = Tokens(picture, "hHmst");
  // A dropped field takes the separator in front of it along.
  auto dropped = [&](const Token& token) {
    return (token.letter == 's' && flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) ||
           (token.letter == 'm' && flags & TIME_NOMINUTESORSECONDS) ||
           (token.letter == 't' && flags & TIME_NOTIMEMARKER);
  };
  std::vector<Token> kept;
  for (const Token& token : tokens) {
    if (!dropped(token)) {
      kept.push_back(token);
      continue;
    }
    // The size test keeps literal text that opens the picture. With "h:mm:ss tt" and
    // TIME_NOMINUTESORSECONDS, mm takes the first colon and ss the second, leaving "h tt", such as
    // "3 PM".
    if (kept.size() >= 2 && !kept.back().letter) kept.pop_back();
  }
  std::string text;
  for (const Token& token : kept) {
    switch (token.letter) {
      case 0: text += token.text; break;
      case 'h': {
        // Hours 0 and 12 both show as 12, and 13 shows as 1. TIME_FORCE24HOURFORMAT makes h count
        // like H.
        int hour = flags & TIME_FORCE24HOURFORMAT ? t.wHour : (t.wHour % 12 == 0 ? 12 : t.wHour % 12);
        // Longer runs count as two letters, so "hhhh" still pads to two digits.
        text += Number(hour, std::min<size_t>(token.count, 2));
        break;
      }
      case 'H': text += Number(t.wHour, std::min<size_t>(token.count, 2)); break;
      case 'm': text += Number(t.wMinute, std::min<size_t>(token.count, 2)); break;
      case 's': text += Number(t.wSecond, std::min<size_t>(token.count, 2)); break;
      // A single t gives only the first character of the marker, such as "P".
      case 't': text += token.count == 1 ? marker.substr(0, 1) : marker; break;
    }
  }
  while (flags & TIME_NOTIMEMARKER && !text.empty() && text.back() == ' ') text.pop_back();
  return Deliver(text, out, size);
}
