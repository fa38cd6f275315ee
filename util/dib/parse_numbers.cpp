// Numbers read one after another from a text at a moving byte offset.
#include <qndul50/dcutil.h>

#include <platform/core.h>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Skips to the next character that can start a number.
LPCSTR SkipTo(LPCSTR p, bool allow_point) {
  while (*p && !IsDigit(*p) && *p != '+' && *p != '-' && !(allow_point && *p == '.')) p = CharNextA(p);
  return p;
}

}  // namespace

// Calls that share one offset walk through a list, because the text up to the next possible number
// is skipped before returning: from "12, -7" the first call gives 12 and leaves the offset at 4,
// on the minus.
extern "C" LONG bxParse_atoi(LPCSTR text, LONG* offset) {
  if (!text) return 0;
  LPCSTR p = text + (offset ? *offset : 0);
  // Unsigned, so too many digits wrap instead of overflowing a signed type.
  uint32_t value = 0;
  bool negative = false;
  for (bool first = true;; first = false) {
    if (IsDigit(*p)) {
      value = value * 10 + static_cast<uint32_t>(*p - '0');
      ++p;
    } else if (first && (*p == '-' || *p == '+')) {
      negative = *p == '-';
      ++p;
    } else {
      p = SkipTo(p, false);
      break;
    }
  }
  if (offset) *offset = static_cast<LONG>(p - text);
  return static_cast<LONG>(negative ? 0u - value : value);
}

extern "C" void bxParse_atof(LPCSTR text, LONG* offset, double* value) {
  if (!text || !value) return;
  LPCSTR p = text + (offset ? *offset : 0);
  double number = 0;
  int fraction_digits = 0;
  bool negative = false, in_fraction = false;
  for (bool first = true;; first = false) {
    if (IsDigit(*p)) {
      number = number * 10 + (*p - '0');
      if (in_fraction) ++fraction_digits;
      ++p;
    } else if (*p == '.' && !in_fraction) {
      // A second point ends the number: "1.2.3" gives 1.2 and leaves the offset on the second
      // point.
      in_fraction = true;
      ++p;
    } else if (first && (*p == '-' || *p == '+')) {
      negative = *p == '-';
      ++p;
    } else {
      p = SkipTo(p, true);
      break;
    }
  }
  // Fraction digits were gathered as whole ones, so ".5" is 5 with one digit to scale back.
  for (int i = 0; i < fraction_digits; ++i) number *= 0.1;
  *value = negative ? -number : number;
  if (offset) *offset = static_cast<LONG>(p - text);
}
