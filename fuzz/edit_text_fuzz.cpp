// Texts typed into the unit and formatted edits and their template texts:
// parsing stays inside the text, and a format is only ever given a number
// when it holds exactly one numeric conversion.
#include "controls/edit_model.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t split = input.find('\n');
  const std::string format = input.substr(0, split);
  const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);

  LONG units = 1;
  qxMeasure measure{qxUnitInches, 0};
  ParseUnitText(text, units, measure);
  if (units != 1 && units != 3 && units != 4 && units != 5) std::abort();
  double value = 0;
  ParseFormattedText(text, value);

  std::string rest = text;
  double number = 0;
  for (int i = 0; i < 4 && ReadLeadingNumber(rest, true, number); ++i) {
    if (rest.size() > text.size()) std::abort();
  }

  if (IsNumericFormat(format)) {
    const CString shown = FormatNumber(format.c_str(), value);
    if (shown.GetLength() < 0) std::abort();
  }
  return 0;
}
