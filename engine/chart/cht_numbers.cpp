// Number text of axis labels, data labels and table cells, built from the
// chart's own number format record rather than the system's formatting.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "chart/chart.h"

namespace {

void NegativeCurrencyPrefix(std::string& t, const chtNumberFormat& f, const std::string& sym) {
  switch (f.negativeCurrencyFormat) {
    case 0: t += "(" + sym; break;
    case 1: t += "-" + sym; break;
    case 2: t += sym + "-"; break;
    case 3: t += sym; break;
    case 4: t += "("; break;
    case 5: t += "-"; break;
    case 8: t += "-"; break;
    case 9: t += "-" + sym + " "; break;
    case 10: t += sym + " "; break;
    default: break;
  }
}

void NegativeCurrencySuffix(std::string& t, const chtNumberFormat& f, const std::string& sym) {
  switch (f.negativeCurrencyFormat) {
    case 0: t += ")"; break;
    case 3: t += "-"; break;
    case 4: t += sym + ")"; break;
    case 5: t += sym; break;
    case 6: t += "-" + sym; break;
    case 7: t += sym + "-"; break;
    case 8: t += " " + sym; break;
    case 10: t += "-"; break;
    default: break;
  }
}

// Groups of three digits from the right; beyond 32 bits the leading groups
// are taken in floating point until the rest fits an unsigned integer.
std::string WholeText(double whole, char grouping) {
  std::string text;
  char group[16];
  auto put = [&](unsigned value, bool more) {
    if (!more) {
      std::snprintf(group, sizeof group, "%u", value);
    } else if (grouping != 0) {
      std::snprintf(group, sizeof group, "%c%03u", grouping, value);
    } else {
      std::snprintf(group, sizeof group, "%03u", value);
    }
    text.insert(0, group);
  };
  while (whole >= 2147483648.0) {
    unsigned g = static_cast<unsigned>(std::fmod(whole, 1000.0));
    whole *= 0.001;
    put(g, true);
  }
  auto rest = static_cast<uint32_t>(whole);
  while (rest >= 1000) {
    put(rest % 1000, true);
    rest /= 1000;
  }
  if (rest != 0 || !text.empty()) put(rest, false);
  return text;
}

}  // namespace

extern "C" LONG chtFormatNumber(const chtNumberFormat* format, double value, LPSTR out, LONG size, LONG* lengthOut) {
  if (out == nullptr || size < 2) return CHT_BAD_ARGUMENT;
  std::memset(out, 0, static_cast<size_t>(size));
  if (lengthOut != nullptr) *lengthOut = 0;
  // Infinities and NaN have no digits; the loops below would never end on them.
  if (format == nullptr || !std::isfinite(value)) return CHT_BAD_ARGUMENT;
  const chtNumberFormat& f = *format;
  const std::string sym(f.currencySymbol, strnlen(f.currencySymbol, sizeof f.currencySymbol));
  if (f.isPercent) value *= 100;
  int d = f.isCurrency ? f.currencyDecimals : f.decimals;
  bool negative = value < 0;
  if (negative) value = -value;

  std::string t;
  if (negative && f.isCurrency) {
    NegativeCurrencyPrefix(t, f, sym);
  } else if (negative) {
    if (f.negativeFormat == 0) t += "(";
    if (f.negativeFormat == 1) t += "-";
    if (f.negativeFormat == 2) t += "- ";
  } else if (f.isCurrency) {
    if (f.currencyPosition == 0) t += sym;
    if (f.currencyPosition == 2) t += sym + " ";
  }

  double r = 0.5;
  for (int i = 0; i < d; ++i) r *= 0.1;
  value += r;
  if (!std::isfinite(value)) return CHT_BAD_ARGUMENT;
  double whole = std::floor(value);
  std::string fraction;
  if (d > 0) {
    if (f.decimalSymbol[0] != 0) fraction += f.decimalSymbol[0];
    double frac = value - whole;
    for (int i = 0; i < d; ++i) {
      if (frac == 0) {
        fraction += '0';
        continue;
      }
      frac *= 10;
      int digit = static_cast<int>(frac);
      fraction += static_cast<char>('0' + digit);
      frac -= digit;
    }
  }
  if (whole != 0) {
    t += WholeText(whole, f.groupingSymbol[0]);
  } else if (f.leadingZero) {
    t += "0";
  }
  t += fraction;

  if (!negative) {
    if (f.currencyPosition == 1 && f.isCurrency) t += sym;
    if (f.currencyPosition == 3) t += " " + (f.isCurrency ? sym : std::string());
  } else if (f.isCurrency) {
    NegativeCurrencySuffix(t, f, sym);
  } else {
    if (f.negativeFormat == 0) t += ")";
    if (f.negativeFormat == 3) t += "-";
    if (f.negativeFormat == 4) t += " -";
  }
  if (f.isPercent) t += "%";

  // Keeping only the right end would show a different number: report the
  // shortfall and leave the text empty.
  if (static_cast<LONG>(t.size()) >= size) return CHT_TOO_LONG;
  std::memcpy(out, t.data(), t.size());
  if (lengthOut != nullptr) *lengthOut = static_cast<LONG>(t.size());
  return CHT_OK;
}
