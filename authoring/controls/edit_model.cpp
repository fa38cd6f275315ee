#include "controls/edit_model.h"

#include "controls/units.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdint>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

constexpr std::string_view kConversionLetters = "CcdEefGgiouXx";
constexpr std::string_view kIntegerLetters = "CXcdioux";

}  // namespace

int StepMultiple(int kind) {
  switch (kind) {
    case bxStepUp:
      return 1;
    case bxStepDown:
      return -1;
    case bxStepPageUp:
      return 5;
    case bxStepPageDown:
      return -5;
    default:
      return 0;
  }
}

bool ReadLeadingNumber(std::string& text, bool skipSeparators, double& value) {
  if (text.empty()) return false;
  bool negative = false, fraction = false;
  double result = 0, divisor = 10;
  size_t i = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '-' && i == 0) {
      negative = true;
    } else if (c == '.') {
      fraction = true;
    } else if (isDigit(c)) {
      if (fraction) {
        result += (c - '0') / divisor;
        divisor *= 10;
      } else {
        result = result * 10 + (c - '0');
      }
    } else {
      break;
    }
  }
  if (skipSeparators)
    while (i < text.size() && text[i] != '-' && text[i] != '.' && !isDigit(text[i])) ++i;
  text.erase(0, i);
  value = negative ? -result : result;
  return true;
}

bool ParseUnitText(std::string_view text, LONG& units, qxMeasure& out) {
  std::string rest(trimmed(text));
  double number = 0;
  if (!ReadLeadingNumber(rest, false, number)) return false;
  const std::string_view suffix = trimmed(rest);
  LONG chosen = units;
  if (suffix == "\"" || suffix == "in" || suffix == "in.")
    chosen = bxUnitInches;
  else if (suffix == "pels")
    chosen = bxUnitPixels;
  else if (suffix == "pt" || suffix == "pt.")
    chosen = bxUnitPoints;
  else if (suffix == "mm")
    chosen = bxUnitMillimetres;
  else if (!suffix.empty())
    return false;
  units = chosen;
  out = UnitsToInches(number, units);
  return true;
}

LONG SaturatedLong(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return static_cast<LONG>(std::trunc(x));
}

qxMeasure UnitsToInches(double x, LONG units) { return {qxUnitInches, SaturatedLong(x / GetUnitScale(units) * 65536.0)}; }

bool ParseFormattedText(std::string_view text, double& value) {
  while (!text.empty() && !isDigit(text.front()) && text.front() != '-' && text.front() != '.') text.remove_prefix(1);
  while (!text.empty() && !isDigit(text.back())) text.remove_suffix(1);
  const std::string number(text);
  value = number.empty() ? 0 : std::strtod(number.c_str(), nullptr);
  return !number.empty();
}

char FormatConversionLetter(std::string_view format) {
  const size_t percent = format.find('%');
  if (percent == std::string_view::npos) return 0;
  const size_t letter = format.find_first_of(kConversionLetters, percent + 1);
  return letter == std::string_view::npos ? 0 : format[letter];
}

bool IsNumericFormat(std::string_view format) {
  // The format is handed on as a C string: a NUL inside would cut it mid-conversion.
  if (format.find('\0') != std::string_view::npos) return false;
  constexpr std::string_view kFlags = "-+ #0";
  int conversions = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') continue;
    if (++i < format.size() && format[i] == '%') continue;
    while (i < format.size() && kFlags.find(format[i]) != std::string_view::npos) ++i;
    // Width and precision of at most two digits each keep the text short.
    for (int digits = 0; i < format.size() && isDigit(format[i]); ++i)
      if (++digits > 2) return false;
    if (i < format.size() && format[i] == '.')
      for (int digits = 0; ++i < format.size() && isDigit(format[i]);)
        if (++digits > 2) return false;
    if (i >= format.size() || kConversionLetters.find(format[i]) == std::string_view::npos) return false;
    ++conversions;
  }
  return conversions == 1;
}

CString FormatNumber(LPCSTR format, double x) {
  CString text;
  const char letter = FormatConversionLetter(format);
  if (letter != 0 && kIntegerLetters.find(letter) != std::string_view::npos) {
    text.Format(format, static_cast<int>(SaturatedLong(x)));
  } else {
    text.Format(format, x);
  }
  return text;
}
