// Measuring units of the lengths the program shows, and the one text form
// of a length every dialog uses.
#pragma once

#include <platform/afx/string.h>
#include <qnden50/objects.h>

// Unit codes of shown lengths; 0 stands for the user's Units preference.
enum bxUnitCode : LONG {
  bxUnitPreferred = 0,
  bxUnitInches = 1,
  bxUnitPixels = 3,
  bxUnitPoints = 4,
  bxUnitMillimetres = 5,
};

// The Units preference of the running program (1 without one).
LONG GetUnitsPreference();
// The screen's horizontal logical pixels per inch.
LONG GetScreenPixelsPerInch();
// Units per inch of a unit code (0 is the Units preference); 1 for codes
// without a scale.
double GetUnitScale(LONG unit);
// The measure in the unit with at most maxDecimals decimals and the unit's
// suffix; FALSE when the unit has no suffix (out still holds the number).
BOOL FormatMeasurement(LONG unit, const qxMeasure* measure, CString& out, int maxDecimals);
