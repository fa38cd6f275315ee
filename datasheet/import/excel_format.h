// The text an imported number shows under its Excel number format: dates
// and times are written out, every other number in a plain decimal form.
#pragma once

#include <string>
#include <vector>

// formatNumber is a position in `formats`, or -1 for none. A date or time
// code that cannot be rendered raises CFileException with cause -99.
std::string RenderExcelNumber(const std::vector<std::string>& formats, int formatNumber, double value,
                              const char* text = nullptr);
// A BIFF2 INTEGER value: its decimal digits.
std::string RenderExcelInteger(unsigned value);
// The plain form: at most five decimals, an exponent outside 1e-5 to 1e8.
std::string ExcelPlainNumber(double value);
