// Excel number-format rendering.
#include "import/excel_format.h"

#include <platform/afx/file_exception.h>
#include <platform/resources.h>

#include <qndsh50/dshstrings.h>

#include "library/spread_app.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

// Writes an imported number as text by walking its format, where dates and times are the part
// rendered. RenderExcelNumber starts Walk, which appends literals and date parts and reports
// whether it met a date code; without one the text is dropped for ExcelPlainNumber's. A false from
// Walk or a NoDate also leads to the plain form, while CannotRender's exception passes through to
// the caller. SplitDate runs at most once per walk, at the first date code.
constexpr int kCannotRender = -99;

[[noreturn]] void CannotRender() { AfxThrowFileException(kCannotRender); }

// The text is cut at 29 characters; an id with no string gives an empty one.
std::string LibraryString(UINT id) {
  char text[30] = {};
  LoadStringA(dshLibraryInstance(), id, text, sizeof text);
  return text;
}

// The day count's parts, 1900 system with 1900 counted as a leap year.
struct DateParts {
  // month counts from 0, as it is added to the id of the first month string; weekday likewise,
  // with 0 for Sunday.
  int year = 1900;
  int month = 0;
  int day = 0;
  int weekday = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// A value that is no day count shows in the plain form.
struct NoDate {};

// Day 2958465 is the last day of the year 9999; later days are no date.
constexpr double kLastDay = 2958466.0;

DateParts SplitDate(double n) {
  DateParts p;
  const double whole = std::floor(n + 1e-10);
  auto days = static_cast<long>(whole);
  const long total = days;
  auto yearDays = [](int year) { return year % 4 == 0 ? 366 : 365; };
  // Days count from 1, hence > and not >=: day 366 stays 31 December 1900 and day 367 becomes 1
  // January 1901. Day 0 passes through as day 0 of January.
  while (days > yearDays(p.year)) {
    days -= yearDays(p.year);
    ++p.year;
  }
  static constexpr int kMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  auto monthDays = [&p](int month) { return month == 1 && p.year % 4 == 0 ? 29 : kMonthDays[month]; };
  while (p.month < 11 && days > monthDays(p.month)) {
    days -= monthDays(p.month);
    ++p.month;
  }
  p.day = static_cast<int>(days);
  // The counted 29 February 1900, day 60, repeats the weekday of day 59, both 3, so that from day
  // 61 (4, a Thursday) the weekdays follow the real calendar.
  p.weekday = static_cast<int>(total < 60 ? total % 7 : (total - 1) % 7);
  const double f = (n - whole) * 24;
  // The addend lifts a product that fell less than 1e-10 short of a whole number; seconds are cut,
  // not rounded.
  p.hour = static_cast<int>(std::floor(f + 1e-10));
  const double g = (f - p.hour) * 60;
  p.minute = static_cast<int>(std::floor(g + 1e-10));
  p.second = static_cast<int>(std::floor((g - p.minute) * 60 + 1e-10));
  return p;
}

std::string TwoDigits(int value) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

size_t RunLength(std::string_view format, size_t i, char c) {
  size_t n = 0;
  while (i + n < format.size() && format[i + n] == c) ++n;
  return n;
}

// Whether an AM/PM code appears outside brackets, quotes and escapes.
bool HasAmPm(std::string_view format) {
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '[') {
      const size_t close = format.find(']', i);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '"') {
      const size_t close = format.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      i = close;
    } else if (c == '\\' || c == '_') {
      ++i;
    } else if (c == 'A' || c == 'a') {
      return true;
    }
  }
  return false;
}

// The walk over a format; false when the format asks for the plain form.
bool Walk(std::string_view format, double value, const char* text, std::string& out, bool& sawDate) {
  // The hour comes before its AM/PM code, so the whole format is searched first. Any bare A or a
  // counts here, since Walk raises -99 on one that opens neither form.
  const bool twelveHour = HasAmPm(format);
  bool afterHour = false;
  bool haveParts = false;
  DateParts parts;
  auto date = [&]() -> const DateParts& {
    if (!haveParts) {
      // Negated so that NaN fails as well.
      if (!(value >= 0 && value < kLastDay)) throw NoDate{};
      parts = SplitDate(value);
      haveParts = true;
    }
    sawDate = true;
    return parts;
  };
  for (size_t i = 0; i < format.size();) {
    const char c = format[i];
    switch (c) {
      case 's': {
        const size_t n = RunLength(format, i, c);
        if (n > 2) CannotRender();
        const int second = date().second;
        out += n == 2 ? TwoDigits(second) : std::to_string(second);
        afterHour = false;
        i += n;
        break;
      }
      case 'y': {
        const size_t n = RunLength(format, i, c);
        if (n != 2 && n != 4) CannotRender();
        const int year = date().year;
        out += n == 2 ? TwoDigits(year % 100) : std::to_string(year);
        afterHour = false;
        i += n;
        break;
      }
      case 'm': {
        const size_t n = RunLength(format, i, c);
        const DateParts& p = date();
        // m means minutes after an hour code. Separators such as ':' leave afterHour set, so in
        // "h:mm" the mm is minutes, while in "d/mm" it is the month.
        if (afterHour) {
          if (n > 2) CannotRender();
          out += n == 2 ? TwoDigits(p.minute) : std::to_string(p.minute);
        } else {
          if (n > 4) CannotRender();
          if (n == 1) out += std::to_string(p.month + 1);
          else if (n == 2) out += TwoDigits(p.month + 1);
          else if (n == 3) out += LibraryString(DSH_IDS_MONTH_SHORT_FIRST + p.month);
          else out += LibraryString(DSH_IDS_MONTH_FIRST + p.month);
        }
        afterHour = false;
        i += n;
        break;
      }
      case 'h': {
        const size_t n = RunLength(format, i, c);
        if (n > 2) CannotRender();
        int hour = date().hour;
        if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
        out += n == 2 ? TwoDigits(hour) : std::to_string(hour);
        afterHour = true;
        i += n;
        break;
      }
      case 'd': {
        const size_t n = RunLength(format, i, c);
        if (n > 4) CannotRender();
        const DateParts& p = date();
        if (n == 1) out += std::to_string(p.day);
        else if (n == 2) out += TwoDigits(p.day);
        else if (n == 3) out += LibraryString(DSH_IDS_WEEKDAY_SHORT_FIRST + p.weekday);
        else out += LibraryString(DSH_IDS_WEEKDAY_FIRST + p.weekday);
        afterHour = false;
        i += n;
        break;
      }
      case 'A':
      case 'a': {
        const bool upper = c == 'A';
        const std::string_view rest = format.substr(i);
        const bool full = rest.starts_with(upper ? "AM/PM" : "am/pm");
        const bool brief = !full && rest.starts_with(upper ? "A/P" : "a/p");
        if (!full && !brief) CannotRender();
        const bool pm = date().hour >= 12;
        // Strings 2300-2307: AM, A, am, a, then PM, P, pm, p.
        const UINT id = (pm ? DSH_IDS_PM : DSH_IDS_AM) + (upper ? 0 : 2) + (full ? 0 : 1);
        out += LibraryString(id);
        afterHour = false;
        i += full ? 5 : 3;
        break;
      }
      case '[': {
        const size_t close = format.find(']', i);
        i = close == std::string_view::npos ? format.size() : close + 1;
        break;
      }
      case '\\':
        if (i + 1 >= format.size()) return false;
        out += format[i + 1];
        i += 2;
        break;
      // An underscore asks for a gap as wide as the next character; one space stands for it.
      case '_':
        if (i + 1 >= format.size()) return false;
        out += ' ';
        i += 2;
        break;
      case '"': {
        const size_t close = format.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        out.append(format.substr(i + 1, close - i - 1));
        i = close + 1;
        break;
      }
      case 'E':
      case 'e':
        if (i + 1 >= format.size() || (format[i + 1] != '+' && format[i + 1] != '-')) return false;
        i += 2;
        break;
      case '@':
        if (text) out += text;
        ++i;
        break;
      case '/':
      case ':':
      case '-':
      case ' ':
      case '(':
      case ')':
      case '+':
      case '$':
        out += c;
        ++i;
        break;
      case '.':
      case '0':
      case '#':
      case '?':
      case ',':
      case '%':
        // Digit places write nothing: a format with no date code falls back to the plain form,
        // which ignores them.
        afterHour = false;
        ++i;
        break;
      default:
        ++i;
        break;
    }
  }
  return true;
}

}  // namespace

std::string ExcelPlainNumber(double x) {
  if (!std::isfinite(x)) return "#NUM!";
  std::string out;
  if (x < 0) out += '-';
  const double a = std::fabs(x);
  int e = 0;
  double scale = 1;
  if (a > 1) {
    while (scale * 10 <= a) {
      scale *= 10;
      ++e;
    }
  } else if (a > 0) {
    double s = 0.1;
    e = -1;
    while (s > a) {
      s *= 0.1;
      --e;
    }
  }
  // Too small or too large for plain digits: m is brought to between 0.1 and 10 and rendered by
  // one more call, which does not come here again. 2.5e9 gives 2.5E9 and 2.5e-7 gives 0.25E-6.
  if (e < -5 || e > 8) {
    double m = a;
    int k = 0;
    while (m >= 10) {
      m *= 0.1;
      ++k;
    }
    while (m < 0.1) {
      m *= 10;
      --k;
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%d", k);
    return out + ExcelPlainNumber(m) + exponent;
  }
  std::string digits;
  double r = a;
  // Below 1 there is a single integer digit, with scale still 1; the value 1 itself also comes
  // here with e at -1 and yields 1.
  const int count = e < 0 ? 1 : e + 1;
  for (int i = 0; i < count; ++i) {
    int digit = static_cast<int>(std::floor(r / scale + 1e-10));
    // Clamped, since rounding in r can push the quotient out of 0 to 9.
    digit = digit < 0 ? 0 : (digit > 9 ? 9 : digit);
    digits += static_cast<char>('0' + digit);
    r -= digit * scale;
    scale *= 0.1;
  }
  if (r <= 5e-6) return out + digits;
  // Rounded to five decimals before the digits are taken. 9.999996 rounds up to t = 1, and the
  // carry turns the 9 into 0 and puts a 1 in front: 10.
  double t = std::floor(r * 100000 + 0.5000000001) / 100000;
  if (t >= 1) {
    // Carry one into the integer digits.
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) digits.insert(digits.begin(), '1');
    else ++digits[i - 1];
    return out + digits;
  }
  digits += '.';
  int written = 0;
  // Stops once nothing is left, so 2.5 shows no trailing zeros.
  while (t > 1e-6 && written < 5) {
    t *= 10;
    int digit = static_cast<int>(std::floor(t + 1e-10));
    digit = digit < 0 ? 0 : (digit > 9 ? 9 : digit);
    t -= digit;
    digits += static_cast<char>('0' + digit);
    ++written;
  }
  return out + digits;
}

std::string RenderExcelInteger(unsigned value) { return std::to_string(value); }

std::string RenderExcelNumber(const std::vector<std::string>& formats, int formatNumber, double value, const char* text) {
  if (formats.empty() || formatNumber < 0 || static_cast<size_t>(formatNumber) >= formats.size() ||
      formats[static_cast<size_t>(formatNumber)] == "General")
    return ExcelPlainNumber(value);
  std::string out;
  bool sawDate = false;
  try {
    // A format such as 0.00" kg" collects just the literal " kg" and no date, so the value shows
    // as a plain number.
    if (!Walk(formats[static_cast<size_t>(formatNumber)], value, text, out, sawDate) || !sawDate)
      return ExcelPlainNumber(value);
  } catch (const NoDate&) {
    return ExcelPlainNumber(value);
  }
  return out;
}
