// What the unit and formatted edits do with their text, apart from any
// window: reading numbers and unit suffixes, formatting, stepping.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>

#include <string>
#include <string_view>

// Step kinds of the spin edits.
enum bxStepKind : SHORT {
  bxStepUp = 1,
  bxStepDown = -1,
  bxStepPageUp = 2,
  bxStepPageDown = -2,
  bxStepToMaximum = 3,
  bxStepToMinimum = -3,
};

// The steps a kind moves by (0 for the extremes and unknown kinds).
int StepMultiple(int kind);

// Reads the number at the start of `text` (a leading '-', digits, any '.'
// switching to fractions) and leaves in `text` what follows it; with
// skipSeparators the characters up to the next '-', '.' or digit go too.
// FALSE for an empty text.
bool ReadLeadingNumber(std::string& text, bool skipSeparators, double& value);

// A unit edit's text: a number and an optional suffix that may change
// `units`; the length as a 16.16 inch measure. FALSE for an unknown suffix
// or no number.
bool ParseUnitText(std::string_view text, LONG& units, qxMeasure& out);
// x truncated toward zero and held to the 32-bit range (NaN gives 0).
LONG SaturatedLong(double x);
// An inch measure whose value is x in the units.
qxMeasure UnitsToInches(double x, LONG units);

// A formatted edit's text: surrounding non-numeric characters dropped, the
// rest read as a decimal number. FALSE when nothing numeric is left.
bool ParseFormattedText(std::string_view text, double& value);
// The conversion letter of the first '%' conversion of a format, or 0.
char FormatConversionLetter(std::string_view format);
// TRUE when the format holds exactly one numeric conversion (and only "%%"
// besides), with a width and precision of at most two digits, so that it
// can be given one number.
bool IsNumericFormat(std::string_view format);
// x in the format, truncated toward zero for an integer conversion; the
// argument always matches the format's own conversion.
CString FormatNumber(LPCSTR format, double x);
